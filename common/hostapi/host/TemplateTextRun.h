#pragma once

#include "Cmm/CmmString.h"

// One run of an app-template text as the back-end writes it: visible text,
// at most one target, and its formatting flags (non-zero: set).
struct TemplateTextRun {
    Cmm::CStringT<wchar_t> text;
    Cmm::CStringT<wchar_t> url;
    Cmm::CStringT<wchar_t> phone;
    Cmm::CStringT<wchar_t> email;
    Cmm::CStringT<wchar_t> mentionId;
    Cmm::CStringT<wchar_t> userId;
    Cmm::CStringT<wchar_t> imageUrl;
    Cmm::CStringT<wchar_t> imageText;  // the picture's text in the plain-text copy
    int italic = 0;
    int bold = 0;
    int strikethrough = 0;
    int code = 0;
    int quote = 0;         // the run belongs to a quote line
    int atAll = 0;         // a mention of everyone
    int continuation = 0;  // continues the previous link of the same kind
};

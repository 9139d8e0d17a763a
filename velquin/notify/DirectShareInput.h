#pragma once

#include "Cmm/CmmString.h"

// What the direct-share window takes as a room's sharing key or a meeting
// number. Spaces and "-" are separators and never count.

// The text without its spaces and dashes.
Cmm::CStringT<wchar_t> RemoveShareSeparators(const Cmm::CStringT<wchar_t>& text);

// Exactly six ASCII letters (either case) and digits; other characters are
// ignored, not rejected.
bool IsValidSharingKey(const Cmm::CStringT<wchar_t>& text);

// Without `letters`: digits only, more than eight of them (a number with
// anything else in it would be read only up to that character). With
// `letters` (a meeting-number edit that takes personal link names): not
// starting with ".", and more than four dots, digits and lower-case ASCII
// letters.
bool IsValidMeetingNumber(const Cmm::CStringT<wchar_t>& text, bool letters);

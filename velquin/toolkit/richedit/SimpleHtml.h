#pragma once

#include <vector>

#include "Cmm/CmmString.h"

// A small HTML body turned into plain text with its anchors, as message
// boxes show host texts: tags are dropped (the content of script and style
// elements too), runs of white space become one space, line and paragraph
// ends become "\r" (the rich edit's paragraph mark), "<li>" a bullet, and the
// common entities and numeric references their characters.
struct SimpleHtmlLink {
    long start = 0;  // character range in the text, end exclusive
    long end = 0;
    Cmm::CStringT<wchar_t> href;  // as written, possibly empty
};

struct SimpleHtmlText {
    Cmm::CStringT<wchar_t> text;
    std::vector<SimpleHtmlLink> links;
};

SimpleHtmlText ParseSimpleHtml(const Cmm::CStringT<wchar_t>& html);

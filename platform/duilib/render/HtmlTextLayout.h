#pragma once
#include <windows.h>
#include <string>
#include <vector>
#include "UIlib.h"

namespace DuiLib {

// One run of same-styled text after parsing the markup.
struct THtmlRun {
    std::wstring text;
    bool bold = false, italic = false, underline = false;
    int font = -1;          // manager font index, -1: the caller's default
    DWORD color = 0;        // 0: the caller's colour
    int link = -1;          // index into links, -1: not a link
    bool newline = false;   // a {n}: the run is a line break
};

struct THtmlText {
    std::vector<THtmlRun> runs;
    std::vector<std::wstring> links;
};

// Parses "{b}{i}{u}{c #AARRGGBB}{f n}{a target}{n}{r}" markup (closing forms
// {/b} and so on; {r}...{/r} is taken literally). Unknown tags stay as text.
THtmlText ParseHtmlText(LPCTSTR text);

} // namespace DuiLib

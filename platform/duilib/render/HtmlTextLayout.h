#pragma once
#include <windows.h>
#include <string>
#include <vector>
#include "UIlib.h"

namespace DuiLib {

// One piece of parsed markup text.
struct THtmlRun {
    enum Kind {
        Text,       // text in one style
        NewLine,    // {n}: a line break
        Paragraph,  // {p} or {/p}: a break unless the line is still empty
        Indent,     // {x N}: the pen moves N logical pixels on
        Image,      // {i name [frames] [index]} or {i file='name' restype='type'}:
                    // text holds the image name
    };
    Kind kind = Text;
    std::wstring text;
    bool bold = false, italic = false, underline = false;
    bool selected = false;  // {s}: drawn on the selection colour
    int font = -1;          // manager font index, -1: the caller's default
    DWORD color = 0;        // 0: the caller's colour
    int link = -1;          // index into links, -1: not a link
    int lineHeight = 0;     // {y N}: lines holding this run are at least N high
    int lineSpacing = 0;    // {p N}: N extra pixels below each line of the paragraph
    int indent = 0;         // Indent: logical pixels
    int frames = 1;         // Image: the image is that many frames side by side...
    int frame = 0;          // ...and this one is shown
    std::wstring resType;   // Image: the resource type it loads from (empty: a file or a named image)
};

struct THtmlText {
    std::vector<THtmlRun> runs;
    std::vector<std::wstring> links;
};

// Parses the markup of labels and texts with "showhtml", in braces or in
// angle brackets ({b} or <b>): {b} bold, {i} italic, {u} underline, {s}
// selected, {c #AARRGGBB} colour, {f n} font, {a target} link, {p [N]}
// paragraph, {y N} line height, each closed by its {/...}; {n} line break,
// {x N} indent, {i name [frames] [index]} inline image (or
// {i file='name' restype='type'}, a resource image); {r}...{/r} is taken
// literally. A closing tag ends the innermost open tag of its name. Unknown
// tags stay as text.
THtmlText ParseHtmlText(LPCTSTR text);

} // namespace DuiLib

#pragma once
// Content selection inside one line of text drawn by a control (a list's
// label row, a label of a message row's header): which characters a point
// or a content-selection request names. Kept apart from UIlib.h; include it
// where it is used.
#include <windows.h>

#include "CDuiString.h"

namespace DuiLib {

struct tagContentSelect;

// The left edge (pixels) of character `index` of `text` drawn in `font`
// from `textRect.left`, at most `textRect.right`.
int TextLineCharX(HFONT font, const CDuiString& text, int index, const RECT& textRect);
// The character boundary nearest a point, in reading order: 0 above `item`
// or left of the text on its line, the text's length below `item` or right
// of the text.
int TextLineCharIndexAt(HFONT font, const CDuiString& text, const RECT& item, const RECT& textRect, POINT pt);
// The characters [start, end) a request selects: all for a whole request,
// none for a clear one, the run of non-blank characters at the end point for
// a double-click, else those between the two points. (-1, -1) for none.
void SelectTextLine(HFONT font, const CDuiString& text, const RECT& item, const RECT& textRect,
                    const tagContentSelect& select, int& start, int& end);

}  // namespace DuiLib

#include "TextLineSelection.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cwctype>

#include "UIListInterfaces.h"

namespace DuiLib {

int TextLineCharX(HFONT font, const CDuiString& text, int index, const RECT& textRect) {
    if (index <= 0 || text.IsEmpty()) return textRect.left;
    index = std::min(index, text.GetLength());
    HDC dc = ::GetDC(nullptr);
    HGDIOBJ old = font ? ::SelectObject(dc, font) : nullptr;
    SIZE size = {0, 0};
    ::GetTextExtentPoint32W(dc, text, index, &size);
    if (old) ::SelectObject(dc, old);
    ::ReleaseDC(nullptr, dc);
    return std::min<LONG>(textRect.left + size.cx, textRect.right);
}

int TextLineCharIndexAt(HFONT font, const CDuiString& text, const RECT& item, const RECT& textRect, POINT pt) {
    const int length = text.GetLength();
    if (pt.y < item.top || (pt.y < item.bottom && pt.x <= textRect.left)) return 0;
    if (pt.y >= item.bottom || pt.x >= textRect.right) return length;
    int best = 0, bestDistance = INT_MAX;
    for (int i = 0; i <= length; ++i) {
        const int distance = std::abs(TextLineCharX(font, text, i, textRect) - pt.x);
        if (distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    return best;
}

void SelectTextLine(HFONT font, const CDuiString& text, const RECT& item, const RECT& textRect,
                    const tagContentSelect& select, int& start, int& end) {
    const int length = text.GetLength();
    start = end = -1;
    if (select.bWhole) {
        start = 0;
        end = length;
    } else if (select.bDoubleClick) {
        const int at = std::min(TextLineCharIndexAt(font, text, item, textRect, select.ptEnd), std::max(0, length - 1));
        if (length > 0 && !iswspace(text[at])) {
            start = end = at;
            while (start > 0 && !iswspace(text[start - 1])) --start;
            while (end < length && !iswspace(text[end])) ++end;
        }
    } else if (!select.bClear) {
        const int a = TextLineCharIndexAt(font, text, item, textRect, select.ptStart);
        const int b = TextLineCharIndexAt(font, text, item, textRect, select.ptEnd);
        start = std::min(a, b);
        end = std::max(a, b);
    }
    if (start == end) start = end = -1;
}

}  // namespace DuiLib

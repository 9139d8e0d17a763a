#pragma once
// A text row of a list or a combo's drop list. With columns (a list header)
// each column shows the owner's text callback for (row, column).
#include "CListItemCore.h"

namespace DuiLib {

class CListLabelElementUI : public CListElementBase<CControlUI> {
public:
    LPCTSTR GetClass() const override;
    LPVOID GetInterface(LPCTSTR pstrName) override;

    void DrawItemText(HDC hDC, const RECT& rcItem) override;
    // Content selection of the row's text (one line): the characters between
    // the two points, the word under a double-click, or all of it. The
    // selected characters get the window's selection colour behind them.
    void SelectContent(const tagContentSelect& select) override;
    // Appends the selected characters, after a line break when the record
    // already holds text.
    void GetSelectedContent(tagSelectedContent& content) override;
    // The selected characters [start, end); (-1, -1) for none.
    void GetContentSelection(int& start, int& end) const { start = m_nSelStart; end = m_nSelEnd; }

    SIZE EstimateSize(SIZE szAvailable, bool bScaled = true) override;
    void DoPaint(HDC hDC, const RECT& rcPaint) override;

protected:
    // The text's rectangle (padding applied) and the character boundary
    // nearest a point: 0 above or left of the text, the length below or right.
    RECT TextRect() const;
    int CharIndexAt(POINT pt) const;
    // Left edge (pixels) of character `index` of the text in its rectangle.
    int CharX(int index) const;
    int m_nSelStart = -1;
    int m_nSelEnd = -1;
};

}  // namespace DuiLib

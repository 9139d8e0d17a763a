#pragma once
// A text row of a list or a combo's drop list. With columns (a list header)
// each column shows the owner's text callback for (row, column).
#include "CListItemCore.h"

namespace DuiLib {

class CListLabelElementUI : public CControlUI, public IListItemUI {
public:
    CListLabelElementUI();

    LPCTSTR GetClass() const override;
    LPVOID GetInterface(LPCTSTR pstrName) override;
    UINT GetControlFlags() const override;

    int GetIndex() const override { return m_core.GetIndex(); }
    void SetIndex(int iIndex) override { m_core.SetIndex(iIndex); }
    IListOwnerUI* GetOwner() override { return m_core.GetOwner(); }
    void SetOwner(CControlUI* pOwner) override { m_core.SetOwner(pOwner); }
    bool IsSelected() const override { return m_core.IsSelected(); }
    bool Select(bool bSelect = true, bool bTriggerEvent = true) override;
    bool IsExpanded() const override { return m_core.IsExpanded(); }
    bool Expand(bool bExpand = true) override { return m_core.Expand(bExpand); }
    bool IsHot() const { return m_core.IsHot(); }
    // Hot look from the mouse or the keyboard; false clears it.
    void HoverItem(bool bHover) override { m_core.Hover(bHover); }
    bool Activate() override;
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

    void DoEvent(TEventUI& event) override;
    void SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue) override;
    SIZE EstimateSize(SIZE szAvailable, bool bScaled = true) override;
    void DoPaint(HDC hDC, const RECT& rcPaint) override;

protected:
    // The text's rectangle (padding applied) and the character boundary
    // nearest a point: 0 above or left of the text, the length below or right.
    RECT TextRect() const;
    int CharIndexAt(POINT pt) const;
    // Left edge (pixels) of character `index` of the text in its rectangle.
    int CharX(int index) const;
    CListItemCore m_core;
    int m_nSelStart = -1;
    int m_nSelEnd = -1;
};

}  // namespace DuiLib

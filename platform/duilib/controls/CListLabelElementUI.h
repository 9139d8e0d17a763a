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
    virtual void HoverItem(bool bHover) { m_core.Hover(bHover); }
    bool Activate() override;
    void DrawItemText(HDC hDC, const RECT& rcItem) override;

    void DoEvent(TEventUI& event) override;
    void SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue) override;
    SIZE EstimateSize(SIZE szAvailable, bool bScaled = true) override;
    void DoPaint(HDC hDC, const RECT& rcPaint) override;

protected:
    CListItemCore m_core;
};

}  // namespace DuiLib

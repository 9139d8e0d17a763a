#pragma once
// A list row that holds other controls (laid out side by side), with the
// selection, hover and activation of every list row.
#include "CListItemCore.h"

namespace DuiLib {

class CListContainerElementUI : public CHorizontalLayoutUI, public IListItemUI {
public:
    CListContainerElementUI();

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
    void HoverItem(bool bHover) override { m_core.Hover(bHover); }
    bool Activate() override;
    void DrawItemText(HDC hDC, const RECT& rcItem) override { (void)hDC; (void)rcItem; }

    void DoEvent(TEventUI& event) override;
    void SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue) override;
    void DoPaint(HDC hDC, const RECT& rcPaint) override;
    void PaintBkColor(HDC hDC) override;

protected:
    CListItemCore m_core;
};

}  // namespace DuiLib

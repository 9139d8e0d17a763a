#pragma once

#include "UIlib.h"

// A row of the customizable combo ("ComboListItem"): a label with the row's
// text and an optional select mark, built from its layout, highlighted
// while hovered or selected.
class TComboListItemUI : public DuiLib::CListContainerElementUI {
public:
    TComboListItemUI(DuiLib::CPaintManagerUI* manager, LPCTSTR text);

    LPCTSTR GetClass() const override { return L"TComboListItemUI"; }
    void DoInit() override;
    bool Select(bool bSelect = true, bool bTriggerEvent = true) override;
    void HoverItem(bool bHover) override;
    void SetPos(RECT rc, bool bNeedInvalidate = true) override;
    void DrawItemText(HDC hDC, const RECT& rcItem) override;
    void DoPaint(HDC hDC, const RECT& rcPaint) override;

    // The row's text and its label's.
    void SetItemText(LPCTSTR text);
    // Refreshes the label, mark and background from hover and selection.
    void UpdateLook();
    bool IsHotLook() const { return m_bHovered || IsSelected(); }

    DWORD m_dwHotTextColor = 0xFFFFFFFF;
    DWORD m_dwHotBkColor = 0xFF0E71EB;
    bool m_bShowSelectFlag = false;
    bool m_bBoldWhenNormal = true;

private:
    DuiLib::CHorizontalLayoutUI* m_pMain = nullptr;
    DuiLib::CLabelUI* m_pOption = nullptr;
    DuiLib::CControlUI* m_pSelectFlag = nullptr;
    bool m_bHovered = false;
};

#include "search/TComboListItemUI.h"

namespace {

constexpr int kRowHeight = 32;
constexpr DWORD kNormalText = 0xFF232333;

}  // namespace

TComboListItemUI::TComboListItemUI(DuiLib::CPaintManagerUI* manager, LPCTSTR text) {
    DuiLib::CDialogBuilder builder;
    builder.Create(388, L"XML", nullptr, manager, this);
    SetFixedHeight(kRowHeight);
    SetItemText(text);
}

void TComboListItemUI::SetItemText(LPCTSTR text) {
    SetText(text);
    if (!m_pOption) m_pOption = static_cast<DuiLib::CLabelUI*>(FindSubControl(L"lb_option"));
    if (!m_pOption && GetCount() > 0)
        if (auto* main = static_cast<DuiLib::CContainerUI*>(GetItemAt(0)->GetInterface(L"Container")))
            for (int i = 0; i < main->GetCount(); ++i)
                if (main->GetItemAt(i)->GetName() == L"lb_option")
                    m_pOption = static_cast<DuiLib::CLabelUI*>(main->GetItemAt(i));
    if (m_pOption) m_pOption->SetText(text);
}

void TComboListItemUI::DoInit() {
    CListContainerElementUI::DoInit();
    m_pMain = static_cast<DuiLib::CHorizontalLayoutUI*>(FindSubControl(L"hl_main"));
    m_pOption = static_cast<DuiLib::CLabelUI*>(FindSubControl(L"lb_option"));
    m_pSelectFlag = FindSubControl(L"lb_select_flag");
    if (m_bShowSelectFlag && m_pSelectFlag)
        m_pSelectFlag->SetBkImage(L"restype='QPIMGRES' res='search_combo_select_flag.svg|#FF0E72ED' valign='center'");
    UpdateLook();
}

void TComboListItemUI::UpdateLook() {
    const bool hot = IsHotLook();
    if (m_pSelectFlag) m_pSelectFlag->SetVisible(IsSelected());
    if (m_pOption) {
        m_pOption->SetTextColor(hot ? m_dwHotTextColor : kNormalText);
        if (m_bBoldWhenNormal) m_pOption->SetFont(hot ? 0 : 1);
    }
    if (m_pMain) m_pMain->SetBkColor(hot ? m_dwHotBkColor : 0xFFFFFFFF);
}

bool TComboListItemUI::Select(bool bSelect, bool bTriggerEvent) {
    const bool done = CListContainerElementUI::Select(bSelect, bTriggerEvent);
    UpdateLook();
    return done;
}

void TComboListItemUI::HoverItem(bool bHover) {
    CListContainerElementUI::HoverItem(bHover);
    m_bHovered = bHover;
    UpdateLook();
}

void TComboListItemUI::SetPos(RECT rc, bool bNeedInvalidate) {
    CListContainerElementUI::SetPos(rc, bNeedInvalidate);
    if (!m_pOption || !m_pManager) return;
    m_pOption->SetText(GetText());
    const SIZE text = m_pOption->GetFitContentSize();
    DuiLib::CScalable measure;
    const int dots = measure.GetTextSizeGDI(L"...", m_pManager->GetFont(m_pOption->GetFont()), DT_SINGLELINE).cx;
    const int width = m_pOption->GetPos().right - m_pOption->GetPos().left;
    m_pOption->SetToolTip(width > 0 && width < text.cx + dots ? GetText().GetData() : L"");
}

void TComboListItemUI::DrawItemText(HDC hDC, const RECT& rcItem) {
    if (!m_pManager) return;
    RECT rc = rcItem;
    DuiLib::CRenderEngine::DrawText(hDC, m_pManager, rc, GetText(), IsHotLook() ? m_dwHotTextColor : kNormalText, 1,
                                    DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS);
}

void TComboListItemUI::DoPaint(HDC hDC, const RECT& rcPaint) {
    // The row paints opaque even in a drop-down with a see-through background.
    const bool transparent = m_pManager && m_pManager->IsBackgroundTransparent();
    if (transparent) m_pManager->SetBackgroundTransparent(false);
    CListContainerElementUI::DoPaint(hDC, rcPaint);
    if (transparent) m_pManager->SetBackgroundTransparent(true);
}

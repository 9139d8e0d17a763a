#include "notify/CNotificationSettingsWndBase.h"

#include "utils/UIWindowUtils.h"

LRESULT CNotificationSettingsWndBase::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CREATE) {
        const LRESULT result = CQUIWindowBaseImpl::HandleMessage(message, wParam, lParam);
        MakeLayered();
        MarkInvisibleLayeredWindow(GetHWND());
        return result;
    }
    return CQUIWindowBaseImpl::HandleMessage(message, wParam, lParam);
}

void CNotificationSettingsWndBase::OnDialogCancel() {
    if (IsWindow()) PostMessage(WM_CLOSE);
}

DuiLib::CControlUI* CNotificationSettingsWndBase::ResetPanel() const {
    return GetPaintManager() ? GetPaintManager()->FindControl(L"win_reset") : nullptr;
}

void CNotificationSettingsWndBase::ShowResetPanel(bool shown) {
    DuiLib::CControlUI* panel = ResetPanel();
    if (panel && panel->IsVisible() != shown) panel->SetVisible(shown);
}

bool CNotificationSettingsWndBase::HandleCommonClick(DuiLib::CControlUI* sender) {
    if (!sender) return false;
    const DuiLib::CDuiString& name = sender->GetName();
    if (name == L"btn_cancel") PostMessage(WM_CLOSE);
    else if (name == L"btn_reset") ShowResetPanel(true);
    else if (name == L"btn_cancel_reset") ShowResetPanel(false);
    else return false;
    return true;
}

void CNotificationSettingsWndBase::HideRowsFrom(DuiLib::CListUI* list, int used) {
    for (int i = used; list && i < list->GetCount(); ++i)
        if (DuiLib::CControlUI* row = list->GetItemAt(i)) row->SetVisible(false);
}

#include "dialogs/CAddContactByJidConfirmWnd.h"

#include "chat/page/FindNamedControl.h"
#include "chat/services/ChatTextFormat.h"
#include "chat/services/ISessionService.h"
#include "host/IHostChat.h"
#include "registry/PTUIAccessors.h"
#include "strings/ResourceStrings.h"

HWND CAddContactByJidConfirmWnd::CreateOwnWindow(HWND) {
    return Create(nullptr, L"", WS_POPUP | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_CAPTION | WS_SYSMENU,
                  WS_EX_TOPMOST | WS_EX_WINDOWEDGE, 0, 0, 0, 0);
}

void CAddContactByJidConfirmWnd::InitControls() {
    if (FindNamedControl(this, hint_, L"lb_confirm_hint")) hint_->SetText(LoadResString(33126).GetString());
    FindNamedControl(this, name_, L"lb_user_name");
    if (FindNamedControl(this, ok_, L"btn_ok")) ok_->SetText(LoadResString(6016).GetString());
}

void CAddContactByJidConfirmWnd::OnNotify(DuiLib::TNotifyUI& msg) {
    if (msg.sType == L"click" && msg.pSender && msg.pSender == ok_) CloseShown();
}

void CAddContactByJidConfirmWnd::CloseShown() {
    if (IsWindow() && IsWindowVisible()) PostMessage(WM_CLOSE);
}

void CAddContactByJidConfirmWnd::SetContactId(const Cmm::CStringT<wchar_t>& jid) {
    contactId = jid;
    // Showing a shown window again sends no WM_SHOWWINDOW.
    if (IsWindow() && IsWindowVisible()) OnShown();
}

void CAddContactByJidConfirmWnd::OnShown() {
    ISessionService* service = GetChatSubManager2();
    IHostBuddy* buddy = service ? service->GetBuddyByJid(contactId) : nullptr;
    if (!buddy) return;
    if (name_) {
        Cmm::CStringT<wchar_t> name = buddy->GetDisplayName();
        TruncateWithEllipsis(name);
        name_->SetText(name.GetString());
    }
    UpdateAccessibleTitle();
}

void CAddContactByJidConfirmWnd::UpdateAccessibleTitle() {
    wchar_t caption[256] = {};
    ::GetWindowTextW(m_hWnd, caption, 256);
    Cmm::CStringT<wchar_t> title = caption;
    if (!title.IsEmpty()) title += L",";
    if (hint_ && !hint_->GetText().IsEmpty()) title += Cmm::CStringT<wchar_t>(hint_->GetText().GetData()) + L",";
    if (name_ && !name_->GetText().IsEmpty()) title += name_->GetText().GetData();
    if (!title.IsEmpty()) SetAccessibleTitle(title.GetString());
}

LRESULT CAddContactByJidConfirmWnd::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_SHOWWINDOW && wParam) {
        OnShown();
        return 0;
    }
    if (message == WM_DESTROY) hint_ = name_ = nullptr, ok_ = nullptr;
    return CPTUIWinPopupBase::HandleMessage(message, wParam, lParam);
}

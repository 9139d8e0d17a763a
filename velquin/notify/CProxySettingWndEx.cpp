#include "notify/CProxySettingWndEx.h"

#include <richedit.h>

#include <array>

#include "CRichEditUI.h"
#include "chat/page/FindNamedControl.h"
#include "host/IHVPTAppAPI.h"
#include "registry/PTUIAccessors.h"
#include "strings/ResourceStrings.h"

namespace {
using Text = CProxySettingWndEx::Text;
}  // namespace

void CProxySettingWndEx::InitControls() {
    const std::array<NamedControlSlot, 8> slots = {{{hostInfo_, L"lb_hostinfo"},
                                                    {userNameLabel_, L"lb_username"},
                                                    {userName_, L"edit_username"},
                                                    {passwordLabel_, L"lb_password"},
                                                    {password_, L"edit_password"},
                                                    {settingInfo_, L"lb_settinginfo"},
                                                    {ok_, L"btn_ok"},
                                                    {cancel_, L"btn_cancel"}}};
    FindNamedControls(this, slots);
    if (userNameLabel_) userNameLabel_->SetText(LoadResString(2554).GetString());
    if (passwordLabel_) passwordLabel_->SetText(LoadResString(2555).GetString());
    if (ok_) ok_->SetText(LoadResString(6016).GetString());
    if (cancel_) cancel_->SetText(LoadResString(6017).GetString());
    for (DuiLib::CRichEditUI* edit : {userName_, password_})
        if (edit) edit->SetEventMask(edit->GetEventMask() | ENM_CHANGE);
    Validate();
    if (userName_) userName_->SetFocus();
    SetTimer(kKeepOnTopTimer, kKeepOnTopMs);
}

void CProxySettingWndEx::ForgetControls() {
    hostInfo_ = nullptr, userNameLabel_ = nullptr, userName_ = nullptr, passwordLabel_ = nullptr;
    password_ = nullptr, settingInfo_ = nullptr, ok_ = nullptr, cancel_ = nullptr;
}

void CProxySettingWndEx::SetProxyInfo(const Text& host, const Text& message, int port) {
    if (!IsWindow()) return;
    host_ = host;
    message_ = message;
    port_ = port;
    if (hostInfo_) {
        Text info;
        info.Format(LoadResString(5105).GetString(), host.GetString());
        if (port != 0) {
            Text suffix;
            suffix.Format(L":%d", port);
            info += suffix;
        }
        hostInfo_->SetText(info.GetString());
    }
    if (settingInfo_) settingInfo_->SetText(message.GetString());
}

void CProxySettingWndEx::Validate() {
    if (!userName_ || !password_) return;
    if (ok_) ok_->SetEnabled(!userName_->GetText().IsEmpty() && !password_->GetText().IsEmpty());
}

void CProxySettingWndEx::SubmitCredentials() {
    IHVPTAppAPI* host = GetHostAppAPI();
    if (!IsWindow() || !host || !userName_ || !password_) return;
    host->SetProxyCredentials(host_, port_, Text(userName_->GetText().GetData()),
                              Text(password_->GetText().GetData()), cancelled_);
}

void CProxySettingWndEx::KeepOnTop() {
    RECT r = {};
    if (!IsWindow() || !GetWindowRect(&r)) return;
    const POINT centre = {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    const HWND there = ::WindowFromPoint(centre);
    if (there == GetHWND() || ::GetAncestor(there, GA_ROOT) == GetHWND()) return;
    ::SetWindowPos(GetHWND(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE);
}

LRESULT CProxySettingWndEx::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CLOSE:
        // Every close answers the request; only OK's carries wParam 1.
        cancelled_ = wParam != 1;
        SubmitCredentials();
        break;
    case WM_TIMER:
        if (wParam == kKeepOnTopTimer) {
            KeepOnTop();
            return 0;
        }
        break;
    case WM_DESTROY: {
        KillTimer(kKeepOnTopTimer);
        const LRESULT result = CQUIWindowBaseImpl::HandleMessage(message, wParam, lParam);
        ForgetControls();
        return result;
    }
    default: break;
    }
    return CQUIWindowBaseImpl::HandleMessage(message, wParam, lParam);
}

void CProxySettingWndEx::OnNotify(DuiLib::TNotifyUI& msg) {
    if (msg.sType == DUI_MSGTYPE_CLICK) {
        if (msg.pSender == ok_ && ok_) PostMessage(WM_CLOSE, 1);
        else if (msg.pSender == cancel_ && cancel_) PostMessage(WM_CLOSE, 0);
    } else if (msg.sType == DUI_MSGTYPE_TEXTCHANGED && (msg.pSender == userName_ || msg.pSender == password_)) {
        Validate();
    }
}

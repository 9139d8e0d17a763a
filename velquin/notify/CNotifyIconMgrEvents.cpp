// What reaches the tray window: clicks on the icon, messages other processes
// post, the shell's broadcasts and the module's notifications.
#include "notify/CNotifyIconMgr.h"

#include "container/CHVWndContainer.h"
#include "host/IHVPTAppAPI.h"
#include "host/HostServices.h"
#include "host/ICmmConfMgrAPI.h"
#include "host/IQumoMessenger.h"
#include "invoke/CMethodInvokeManager.h"
#include "invoke/MethodInvoke.h"
#include "mainframe/main/CMainFrameController.h"
#include "managers/IPTUIAccountManager.h"
#include "menu/CMenuMgr.h"
#include "notification/CNotificationCenter.h"
#include "ptui/CHVPTUI.h"
#include "registry/PTUIAccessors.h"
#include "services/MainUIServices.h"
#include "strings/ResourceStrings.h"

namespace {
constexpr int kLeftClickEvent = 12;
constexpr int kRightClickEvent = 13;
constexpr int kJumpListEntry = 9;
constexpr int kQuitFromJumpList = 3;
constexpr int kChatOff = 2;  // the messenger state of a client without chat
constexpr int kMainWindowType = 1;

IHVPTAppAPI* HostApi() {
    CHVPTUI* ui = GetHVPTUI();
    return ui ? ui->GetHostAPI() : nullptr;
}

}  // namespace

void ShowMainWindowFromTray() {
    CHVWndContainer& container = CHVWndContainer::GetInstance();
    container.SetHiddenToTray(0);
    if (CMainFrameController* controller = GetMainFrameController()) controller->SetStayHidden(0);
    container.ShowCurrentTopWindow();
}

void CNotifyIconMgr::RegisterNotifications() {
    CNotificationCenter& centre = CNotificationCenter::GetInstance();
    for (NotifyCode code : {NotifyCode::UserDataLoaded, NotifyCode::SignInBrowserReload, NotifyCode::SignInStateChanged,
                            NotifyCode::SignedOut, NotifyCode::MainWindowHidden, NotifyCode::NewMessageNotice,
                            NotifyCode::TrayIconReset})
        centre.Subscribe(code, this);
}

void CNotifyIconMgr::OnNotification(NotifyCode code, UINT_PTR data, INT_PTR) {
    if (!GetHwnd()) return;
    switch (code) {
    case NotifyCode::SignInStateChanged: OnSignInResult(data); break;
    case NotifyCode::SignInBrowserReload: ResetIcon(); break;
    case NotifyCode::SignedOut: OnSignedOut(data); break;
    case NotifyCode::MainWindowHidden: OnMainFrameHidden(); break;
    case NotifyCode::NewMessageNotice: OnChatMessageArrived(); break;
    case NotifyCode::TrayIconReset:
        StopFlash();
        SetIcon(kTrayIconNormal);
        break;
    default: break;
    }
}

void CNotifyIconMgr::ShowNormalIcon(int tooltipString) {
    tooltip_ = LoadResString(tooltipString);
    SetIcon(kTrayIconNormal);
}

void CNotifyIconMgr::OnSignInResult(UINT_PTR result) {
    StopFlash();
    ShowNormalIcon(result != 0 ? kNotSignedInTipString : kProductNameTipString);
}

void CNotifyIconMgr::ResetIcon() {
    StopFlash();
    ShowNormalIcon(kNotSignedInTipString);
}

void CNotifyIconMgr::OnSignedOut(UINT_PTR reason) {
    if (reason != 0) ShowNormalIcon(kNotSignedInTipString);
}

void CNotifyIconMgr::OnMainFrameHidden() {
    IHVPTAppAPI* host = HostApi();
    if (host && host->GetCurrentUserProfile() && host->IsSignedIn()) ShowNormalIcon(kProductNameTipString);
}

void CNotifyIconMgr::OnChatMessageArrived() {
    IHVPTAppAPI* host = HostApi();
    auto* options = dynamic_cast<IHostMainFrameOptions*>(host);
    ns_qumo_messager::IQumoMessenger* messenger = host ? host->GetMessenger() : nullptr;
    if (!options || !messenger) return;
    // The icon only calls for attention while the window is out of sight.
    if (!options->IsHideOnCloseEnabled()) return;
    if (CHVWndContainer::GetInstance().IsTopWindowVisible(kMainWindowType)) return;
    if (messenger->GetMode() == kChatOff) return;
    StartFlash({kTrayIconAlert, kTrayIconNormal});
}

void CNotifyIconMgr::OnTrayMouse(UINT, WPARAM, LPARAM lParam) {
    IHVPTAppAPI* host = HostApi();
    switch (static_cast<UINT>(lParam)) {
    case WM_LBUTTONUP:
        StopFlash();
        SetIcon(kTrayIconNormal);
        if (host) host->ReportUiAction(kLeftClickEvent, Cmm::CStringT<wchar_t>());
        ShowMainWindowFromTray();
        if (host && host->IsInMeeting() != 0) {
            // The meeting's toolbar comes up with the main window.
            CHVPTUI* ui = GetHVPTUI();
            if (ICmmConfMgrAPI* conf = ui ? ui->GetConfMgrAPI() : nullptr)
                conf->SendToConfProcess(Cmm::CStringT<char>(), L"BringToolbarToTopFromSystmeTray");
        }
        break;
    case WM_RBUTTONUP:
        if (host) host->ReportUiAction(kRightClickEvent, Cmm::CStringT<wchar_t>());
        GetMenuMgr().ShowTrayMenu();
        break;
    default: break;
    }
}

LRESULT CNotifyIconMgr::OnDestroy(UINT, WPARAM, LPARAM, BOOL& handled) {
    StopFlash();
    KillRetryTimer();
    handled = FALSE;
    return 0;
}

// The tray window lives as long as the module: nothing closes it.
LRESULT CNotifyIconMgr::OnClose(UINT, WPARAM, LPARAM, BOOL&) { return 0; }

// Menus and windows open after the shell's own call has returned.
LRESULT CNotifyIconMgr::OnTrayCallback(UINT message, WPARAM wParam, LPARAM lParam, BOOL&) {
    PostMethodInvoke(GetMethodInvokeWnd(), NewMethodInvoke(this, &CNotifyIconMgr::OnTrayMouse, message, wParam, lParam));
    return 0;
}

// Other processes post the next four; a posted message names no sender, and
// each asks only for what the user could do from the tray menu.
LRESULT CNotifyIconMgr::OnShowMainWindow(UINT, WPARAM, LPARAM, BOOL&) {
    ShowMainWindowFromTray();
    return 0;
}

LRESULT CNotifyIconMgr::OnSignOutRequest(UINT, WPARAM, LPARAM, BOOL&) {
    if (IPTUIAccountManager* account = GetAccountUIManager()) account->SignOut(Cmm::CStringT<wchar_t>());
    return 0;
}

LRESULT CNotifyIconMgr::OnJumpListTask(UINT, WPARAM, LPARAM, BOOL&) {
    IHVPTAppAPI* host = HostApi();
    if (auto* signIn = dynamic_cast<IHostSignIn*>(host)) signIn->ReportEntryPoint(kJumpListEntry, L"From Jump List");
    if (host) {
        if (CHVPTUI* ui = GetHVPTUI()) ui->RequestQuit(kQuitFromJumpList);
    }
    return 0;
}

LRESULT CNotifyIconMgr::OnShowUpdate(UINT, WPARAM, LPARAM, BOOL&) {
    if (CHVPTUI* ui = GetHVPTUI()) ui->ShowUpdateWindowFromHost();
    return 0;
}

LRESULT CNotifyIconMgr::OnQueryEndSession(UINT, WPARAM, LPARAM, BOOL& handled) {
    if (CHVPTUI* ui = GetHVPTUI()) ui->TryExit();
    handled = FALSE;
    return 1;
}

LRESULT CNotifyIconMgr::OnEndSession(UINT, WPARAM, LPARAM, BOOL& handled) {
    handled = FALSE;
    return 1;
}

// Explorer started again: the icon it knew is gone. An icon still waiting
// for its retry is added now.
LRESULT CNotifyIconMgr::OnTaskbarCreated(UINT, WPARAM, LPARAM, BOOL&) {
    SetIcon(currentId_ ? currentId_ : pendingId_);
    return 0;
}

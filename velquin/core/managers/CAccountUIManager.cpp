#include "managers/CAccountUIManager.h"

#include <new>

#include "bases/DeleteField.h"
#include "chat/services/IPTUIIMPresenceManager.h"
#include "container/CHVWndContainer.h"
#include "custom/CustomizationHooks.h"
#include "host/IHVPTAppAPI.h"
#include "mainframe/firstrun/CFTEWindowEx.h"
#include "managers/CDeviceListManager.h"
#include "notification/CNotificationCenter.h"
#include "ptui/CHVPTUI.h"
#include "registry/PTUIAccessors.h"
#include "sinks/ClientDataKinds.h"
#include "strings/ResourceStrings.h"
#include "utils/UIWindowUtils.h"

using WideText = Cmm::CStringT<wchar_t>;

namespace {

void SendThree(NotifyCode first, NotifyCode second, NotifyCode third, int32_t value) {
    CNotificationCenter& centre = CNotificationCenter::GetInstance();
    for (NotifyCode code : {first, second, third}) centre.Send(code, static_cast<UINT_PTR>(value), 0);
}

constexpr int kSignOutReason = 102;

// The first-run window with the account text in its sign-in input.
void OpenSignInWindow(const WideText& text) {
    CHVWndContainer& container = CHVWndContainer::GetInstance();
    container.ShowFirstRunWindow(1);
    if (CFTEWindowEx* firstRun = container.GetFirstRunWindow()) firstRun->SetInputPanelId(text);
}

bool FirstRunWindowVisible() {
    const HWND window = CHVWndContainer::GetInstance().GetTopWindowHandle(2);
    return window && IsWindow(window) && IsWindowVisible(window);
}

}  // namespace

void NotifySignInResult(int32_t result) { SendThree(NotifyCode::SignInResultFirst, NotifyCode::SignInStateChanged,
                                                    NotifyCode::SignInResultLast, result); }
void NotifySignedOut(int32_t reason) { SendThree(NotifyCode::SignOutFirst, NotifyCode::SignedOut,
                                                 NotifyCode::SignOutLast, reason); }

CAccountUIManager::CAccountUIManager() : devices_(new (std::nothrow) CDeviceListManager()) {}
CAccountUIManager::~CAccountUIManager() { DeleteField(devices_); }

int CAccountUIManager::PostPresenceState() {
    IHVPTAppAPI* host = GetHostAppAPI();
    if (!host) return 0;
    int32_t state = -1;
    ns_qumo_messager::IQumoMessenger* messenger = GetHostMessenger();
    ns_qumo_messager::qBuddyInfo me;
    IPTUIIMPresenceManager* presence = GetChatSubManager1();
    if (messenger && presence && messenger->GetMyContact(me)) state = presence->GetPresenceState(me.presenceKey);
    return host->PostClientData(ClientDataKind::PresenceState, &state, sizeof(state));
}

int CAccountUIManager::ShowSignInAgain() {
    IHVPTAppAPI* host = GetHostAppAPI();
    if (!host) return 0;
    OpenSignInWindow(host->GetAccountText(1));
    return 1;
}

int CAccountUIManager::OnSignInExpired() {
    IHVPTAppAPI* host = GetHostAppAPI();
    if (!host) return 0;
    if (host->NeedsAccountConfirmation()) {
        tagSimpleDlgParams params;
        params.parent = GetMainFrameHwnd();
        params.caption = LoadResString(33141);
        params.title = LoadResString(33142);
        params.description = LoadResString(33143);
        params.firstButton = LoadResString(6029);
        CHVWndContainer::GetInstance().ShowSimpleDialog(params);
    } else if (!FirstRunWindowVisible()) {
        OpenSignInWindow(host->GetAccountText(0));
    }
    return 1;
}

int CAccountUIManager::SignOut(const WideText& reason) {
    IHVPTAppAPI* host = GetHostAppAPI();
    if (!host) return 0;
    CNotificationCenter::GetInstance().Send(NotifyCode::ApplicationExit, 0, 0);
    bool handled = false;
    RunHook(Hooks::SignOut, &handled);
    if (handled) return 1;
    host->SignOut(0, kSignOutReason);
    CHVWndContainer& container = CHVWndContainer::GetInstance();
    container.HideConsentWindow();
    if (reason.IsEmpty()) container.ShowFirstRunWindow(0);
    else container.ShowFirstRunWindowWithText(reason);
    return 1;
}

int CAccountUIManager::BringFirstRunWindowForward() {
    IHVPTAppAPI* host = GetHostAppAPI();
    CHVWndContainer& container = CHVWndContainer::GetInstance();
    CFTEWindowEx* firstRun = container.GetFirstRunWindow();
    if (!host || !firstRun) return 0;
    const HWND window = container.GetTopWindowHandle(2);
    if (window && IsWindowVisible(window)) ForceForegroundWindow(window, false);
    if (host->IsFirstRunRequested()) {
        firstRun->ShowWindowCommand(SW_SHOW);
        if (window) ForceForegroundWindow(window, false);
    }
    container.HideMainFrame();
    return 1;
}

int CAccountUIManager::SignOutQuietly() {
    IHVPTAppAPI* host = GetHostAppAPI();
    if (!host) return 0;
    CNotificationCenter::GetInstance().Send(NotifyCode::ApplicationExit, 0, 0);
    bool handled = false;
    RunHook(Hooks::QuietSignOut, &handled);
    if (!handled) {
        host->SignOut(1, kSignOutReason);
        CHVWndContainer::GetInstance().ShowFirstRunWindow(0);
    }
    return 1;
}

int CAccountUIManager::IsSignedIn() {
    IHVPTAppAPI* host = GetHostAppAPI();
    return host ? host->IsSignedIn() : 0;
}

int CAccountUIManager::ShowFirstRunWindow() {
    CHVWndContainer& container = CHVWndContainer::GetInstance();
    if (!GetMainFrameController() || IsSignedIn()) return 0;
    container.HideMainFrame();
    CFTEWindowEx* firstRun = container.GetFirstRunWindow();
    if (!firstRun) return 0;
    firstRun->ShowWindowCommand(SW_SHOW);
    if (const HWND window = container.GetTopWindowHandle(2)) {
        ForceForegroundWindow(window, true);
        PostMessageW(window, 0x8006, 4, 0);
    }
    return 1;
}

int CAccountUIManager::OnMessengerAccountState() {
    ns_qumo_messager::IQumoMessenger* messenger = GetHostMessenger();
    if (!GetHostAppAPI() || !messenger) return 0;
    CHVWndContainer& container = CHVWndContainer::GetInstance();
    if (messenger->HasAccountCondition(1)) {
        SignOutQuietly();
        container.ShowStatusDialog(messenger->GetAccountDetail() == 1 ? 2 : 0);
    } else if (messenger->HasAccountCondition(2)) {
        SignOut(WideText());
        container.ShowStatusDialog(1);
    }
    return 1;
}

int CAccountUIManager::RequestAccountTextWithFlag() {
    IHVPTAppAPI* host = GetHostAppAPI();
    return host && host->RequestAccountText(1) == 0 ? 1 : 0;
}

int CAccountUIManager::RequestAccountTextPlain() {
    IHVPTAppAPI* host = GetHostAppAPI();
    return host && host->RequestAccountText(0) == 0 ? 1 : 0;
}

int CAccountUIManager::QueryAccountOption() {
    IHVPTAppAPI* host = GetHostAppAPI();
    return host ? host->QueryAccountOption(0) : 0;
}

int CAccountUIManager::QueryAccountOptionEx() {
    IHVPTAppAPI* host = GetHostAppAPI();
    return host ? host->QueryAccountOptionEx() : 0;
}

int CAccountUIManager::CheckMessengerState() {
    ns_qumo_messager::IQumoMessenger* messenger = GetHostMessenger();
    return messenger && messenger->GetConnectionState() != 2 ? 1 : 0;
}

bool CAccountUIManager::IsCustomGroupsEnabled() {
    ns_qumo_messager::IQumoMessenger* messenger = GetHostMessenger();
    return messenger && messenger->GetCustomGroupsState() != 2;
}

// ---- The avatar menu's commands ---------------------------------------------

namespace {
// Host web pages the account commands open.
constexpr int kMyProfilePage = 6;
constexpr int kHelpCenterPage = 7;
}  // namespace

int CAccountUIManager::CheckForUpdates() {
    CHVPTUI* ui = GetHVPTUI();
    if (!GetHostAppAPI() || !ui) return 0;
    ui->StartUpdateFlow();
    return 1;
}

int CAccountUIManager::SwitchAccount() { return SignOut(WideText()); }

int CAccountUIManager::ShowMyProfile() {
    IHVPTAppAPI* host = GetHostAppAPI();
    return host ? host->OpenWebPage(kMyProfilePage, WideText()) : 0;
}

int CAccountUIManager::OpenHelpCenter() {
    IHVPTAppAPI* host = GetHostAppAPI();
    return host ? host->OpenWebPage(kHelpCenterPage, WideText()) : 0;
}

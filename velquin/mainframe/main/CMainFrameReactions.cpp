// The main frame's reactions to sign-in, presence and unread counts, and
// what its timers watch.
#include "CTabBarUI.h"
#include "chat/services/IPTUIChatManager.h"
#include "chat/services/IPTUIIMPresenceManager.h"
#include "controls/CNewAvatarUI.h"
#include "custom/CustomizationHooks.h"
#include "host/HostServices.h"
#include "host/IHVPTAppAPI.h"
#include "mainframe/main/CMainFrameController.h"
#include "mainframe/main/CMainFrameDataModel.h"
#include "mainframe/main/MainFramePages.h"
#include "mainframe/main/MainFrameSystem.h"
#include "Cmm/QumoAppPropData.h"
#include "managers/IOutlookPluginUIManager.h"
#include "managers/IPTUIAccountManager.h"
#include "managers/IPTUIContactsManager.h"
#include "managers/ptui_sipcall_plugin_manager.h"
#include "ptui/DialogCommands.h"
#include "registry/PTUIAccessors.h"
#include "strings/ResourceStrings.h"
#include "utils/UITextUtils.h"
#include "utils/WindowsVersion.h"
#include "chat/services/CChatDataManager.h"
#include "controls/AccessibilityNames.h"
#include "container/CHVWndContainer.h"
#include "notify/CToasterManager.h"
#include "Cmm/CmmTime.h"
#include "container/tagSimpleDlgParams.h"
#include "invoke/CMethodInvokeManager.h"
#include "invoke/MethodInvoke.h"
#include "managers/IRecordControlUIManager.h"
#include "managers/IPTUICallInvitationManager.h"
#include "ptui/CHVPTUI.h"
#include "registry/CPTUIManager.h"

namespace {

using Text = Cmm::CStringT<wchar_t>;

// The session errors with which the server ends the session.
constexpr UINT_PTR kSessionEnded = 1001;
constexpr UINT_PTR kSessionEndedB = 1134;

constexpr UINT kIdleCheckMs = 30000;
constexpr UINT kLockCheckMs = 3000;
constexpr UINT kSecondMs = 1000;
constexpr UINT kUnreadRefreshMs = 1000;

bool IsChatEnabled(IHVPTAppAPI* api) {
    auto* query = dynamic_cast<IHVFeatureQuery*>(api);
    IHVFeatureOptions* options = query ? query->GetFeatureOptions() : nullptr;
    return options && options->IsChatEnabled() != 0;
}

bool IsPhoneFeatureAvailable() {
    ptui_sipcall_plugin_manager* plugin = GetSipcallPluginManager();
    return plugin && plugin->IsSipPhoneUsable() != 0;
}

int MeetingState(IHVPTAppAPI* api) {
    IHVMeetingInterface* meeting = api ? api->GetMeetingInterface() : nullptr;
    return meeting ? meeting->GetMeetingState() : 0;
}

// The launch action the Outlook add-in left for the next sign-in ("PT"
// property "com.qumo.client.launchAction"); a known one is consumed once.
void RunLaunchAction() {
    const Text key(L"com.qumo.client.launchAction");
    const Text section(L"PT");
    IQumoAppPropData* properties = Cmm::GetQumoAppPropData();
    IOutlookPluginUIManager* outlook = GetOutlookPluginUIManager();
    Text action;
    if (!properties || !outlook || !properties->ReadValue(key, action, section) || action.IsEmpty()) return;
    if (action == Text(L"schdule-no-login")) {
        properties->WriteValue(key, Text(), section, 0);
        outlook->HandleScheduleRequest();
    } else if (action == Text(L"get-user-profile")) {
        properties->WriteValue(key, Text(), section, 0);
        outlook->SendScheduleParameters();
    }
}

}  // namespace

void CMainFrameController::OnSignedIn() {
    UpdateTabs();
    RefreshAvatar();
    RunLaunchAction();
    RestartIdleCheck();
    KillTimer(lockTimer_);
    if (IsWindows10OrGreater()) lockTimer_ = Cmm::SetThreadTimer(kLockCheckMs, this);
    if (window_ && window_->IsWindow()) {
        window_->SetBubbleButtonText(L"tbtn_chats", Text());
        window_->SetCheckDiskFlag(1);
        window_->CheckDiskSpace();
    }
    CHVWndContainer::GetInstance().CloseStatusDialog();
    KillTimer(secondTimer_);
    secondTimer_ = Cmm::SetThreadTimer(kSecondMs, this);
    if (!stayHidden_) ShowMainFrame();
    RefreshTitle();
    ShowOutdatedMessagesNotice();
}

void CMainFrameController::ShowOutdatedMessagesNotice() {
    ns_qumo_messager::IQumoMessenger* messenger = GetHostMessenger();
    auto* data = dynamic_cast<CChatDataManager*>(GetChatSubManager3());
    if (!messenger || messenger->GetChatMode() == 2 || !data || data->noticeSuppressed) return;
    Text text;
    int count = 0;
    data->BuildOutdatedMessagesNotice(text, count);
    if (count != 0 && window_ && window_->IsWindow()) window_->SetTopNotification(3, true, text);
}

void CMainFrameController::OnMeetingStateChanged() {
    CloseReminderToasts(GetToasterList());
    IHVPTAppAPI* api = GetHostAppAPI();
    IPTUIAccountManager* account = GetAccountUIManager();
    IPTUICallInvitationManager* invitations = g_ptuiManager ? g_ptuiManager->GetCallInvitationManager() : nullptr;
    if (api && account && invitations) {
        CHVWndContainer& container = CHVWndContainer::GetInstance();
        switch (MeetingState(api)) {
        case 0:
            if (!container.IsUpdateWindowBusy()) container.RestoreTopWindows();
            break;
        case 1:
            invitations->ReportPendingInvitation();
            if (!account->IsSignedIn()) container.MinimizeTopWindows();
            break;
        case 2: invitations->ReportPendingInvitation(); break;
        default: break;
        }
    }
    ApplyMeetingLayeredStyle();
}

void CMainFrameController::OnSignedOut() {
    ShowSearchDetail(false, -1, Text());
    KillTimer(idleTimer_);
    sessionStartMs_ = 0;
    KillTimer(lockTimer_);
    RefreshTitle();
    if (window_ && window_->IsWindow()) window_->ClearTopNotifications();
    KillTimer(secondTimer_);
    KillTimer(unreadTimer_);
    if (window_ && window_->IsWindow()) {
        window_->ClearSearchBox();
        window_->SetPhoneTabBadge(Text(), Text(), false);
        window_->SetContactsTabBadge(Text());
    }
}

void CMainFrameController::OnChatReset() {
    UpdateTabs();
    RefreshAvatar();
    RefreshTitle();
    if (window_ && window_->IsWindow()) window_->SetBubbleButtonText(L"tbtn_chats", Text());
}

void CMainFrameController::RefreshAccountView() {
    UpdateTabs();
    RefreshAvatar();
    RefreshTitle();
}

void CMainFrameController::UpdateTabs() {
    CMainFrameDataModel* model = GetDataModel2();
    IHVPTAppAPI* api = GetHostAppAPI();
    if (!model || !window_ || !window_->IsWindow() || !api) return;
    const bool chatOn = IsChatEnabled(api);
    int chatMode = 3;
    if (chatOn) {
        IPTUIChatManager* chat = GetChatUIManager();
        chatMode = chat ? chat->GetChatAvailability() : 3;
    }
    const bool phone = IsPhoneFeatureAvailable();
    window_->SetTabVisible(chatOn, 5);
    window_->SetTabVisible(chatMode != 3, 2);
    window_->SetSearchBoxVisible(chatOn);
    window_->SetTabVisible(phone, 3);
    int page = model->GetCurrentPage();
    if ((page == MainFramePage::Contacts && !chatOn) || (page == MainFramePage::Chat && chatMode != 1) ||
        (page == MainFramePage::Phone && !phone))
        page = MainFramePage::Home;
    if (page != MainFramePage::None) {
        window_->SelectPageContainer(page);
        window_->SelectPageTab(page);
    }
    if (page == MainFramePage::Phone) UpdatePhoneTip(page);
}

void CMainFrameController::RefreshAvatar() {
    CNewAvatarUI* avatar = window_ ? window_->GetAvatar() : nullptr;
    IHVPTAppAPI* api = GetHostAppAPI();
    if (avatar && api) avatar->SetDisplayName(api->GetMyDisplayName());
    RefreshAvatarPicture();
    RefreshPresence();
}

void CMainFrameController::RefreshAvatarPicture() {
    CNewAvatarUI* avatar = window_ ? window_->GetAvatar() : nullptr;
    IHVPTAppAPI* api = GetHostAppAPI();
    if (!avatar || !api) return;
    IHVUserProfile* account = api->GetCurrentUserProfile();
    Text name = account ? account->GetUserId() : Text();
    if (account) avatar->SetImagePath(account->GetAccountPicturePath(0));
    ns_qumo_messager::IQumoMessenger* messenger = GetHostMessenger();
    if (IHostBuddy* myself = messenger ? messenger->GetMyself() : nullptr) {
        const Text jid(myself->GetJid().c_str());
        if (!jid.IsEmpty()) name = jid;
    }
    avatar->SetBkColor(GetColorForName(name));
}

void CMainFrameController::RefreshPresence() {
    if (!window_ || !window_->IsWindow() || !GetHostAppAPI()) return;
    ns_qumo_messager::IQumoMessenger* messenger = GetHostMessenger();
    // The host hears the user's presence first.
    if (messenger) {
        if (IPTUIAccountManager* account = GetAccountUIManager()) account->PostPresenceState();
    }
    IPTUIIMPresenceManager* presence = GetChatSubManager1();
    if (!presence) return;
    int state = -1;
    Text text;
    if (messenger) {
        if (reconnecting_ || !messenger->IsOnline()) {
            state = 0;
        } else {
            IHostBuddy* myself = messenger->GetMyself();
            state = myself ? presence->GetBuddyPresence(myself) : -1;
        }
        text = presence->GetPresenceText(state);
    }
    window_->SetAvatarPresence(state);
    window_->SetAvatarTooltip(text);
    UpdateAvatarAccessibleName(text);
}

// "Qumo, <name>, <you>, <presence>, <status>" for screen readers.
void CMainFrameController::UpdateAvatarAccessibleName(const Text& presence) {
    IHVPTAppAPI* api = GetHostAppAPI();
    CNewAvatarUI* avatar = window_ ? window_->GetAvatar() : nullptr;
    if (!api || !avatar) return;
    Text name(L"Qumo, ");
    name += api->GetMyDisplayName();
    name += L", ";
    name += LoadResString(2814);
    name += L", ";
    name += presence;
    name += L", ";
    name += LoadResString(AccountStatusString());
    SetAccDisplayName(avatar, name);
}

// The account status text of the title and the avatar: 6131, 6132 with the
// first status flag, 6215 with both.
int CMainFrameController::AccountStatusString() {
    IPTUIAccountManager* account = GetAccountUIManager();
    if (!account || !account->GetStatusFlag()) return 6131;
    return account->GetSecondStatusFlag() ? 6215 : 6132;
}

void CMainFrameController::RefreshTitle() {
    if (!window_ || !window_->IsWindow()) return;
    IPTUIAccountManager* account = GetAccountUIManager();
    if (!account) return;
    Text title = LoadResString(8015);
    Text status;
    if (!account->IsSignedIn() || reconnecting_) status = LoadResString(5002);
    else if (messengerUnavailable_) status = LoadResString(33067);
    else status = LoadResString(AccountStatusString());
    if (!status.IsEmpty()) {
        title += L" - ";
        title += status;
        Text suffix;
        RunHook(Hooks::TitleSuffix, &suffix);
        title += suffix;
    }
    window_->SetWindowText(title.c_str());
}

void CMainFrameController::OnMessengerDisconnected() {
    messengerUnavailable_ = 0;
    if (GetMainFrameSystem().IsNetworkAlive()) {
        reconnecting_ = 1;
        RefreshTitle();
    }
}

void CMainFrameController::OnMessengerConnected(UINT_PTR flag) {
    reconnecting_ = 0;
    RefreshPresence();
    RefreshUnreadCounts();
    if (flag) {
        if (IPTUIAccountManager* account = GetAccountUIManager()) account->OnMessengerAccountState();
        ns_qumo_messager::IQumoMessenger* messenger = GetHostMessenger();
        if (!messenger) return;
        if (!messenger->IsOnline()) messengerUnavailable_ = 1;
    } else if (!messengerUnavailable_) {
        IHVPTAppAPI* api = GetHostAppAPI();
        if (IHostConnection* connection = api ? api->GetConnectionObject() : nullptr) connection->Resume();
    }
    RefreshTitle();
}

void CMainFrameController::ScheduleUnreadRefresh() {
    if (!unreadTimer_) unreadTimer_ = Cmm::SetThreadTimer(kUnreadRefreshMs, this);
}

void CMainFrameController::RefreshUnreadCounts() {
    IPTUIChatManager* chat = GetChatUIManager();
    if (!window_ || !window_->IsWindow() || !GetHostMessenger() || !GetHostAppAPI() || !chat) return;
    int phoneTotal = 0;
    if (IsPhoneFeatureAvailable()) phoneTotal = UpdatePhoneBadge();
    const bool unavailable = chat->IsChatUnavailable();
    const int requests = chat->GetSystemNotificationBadgeCount(unavailable ? 1 : 0);
    int total = 0;
    int dotTotal = 0;
    Text text;
    if (unavailable) {
        total = chat->FormatBadgeCount(requests, text) + phoneTotal;
        window_->SetContactsTabBadge(text);
    } else {
        const int numbered = chat->GetTotalUnreadCount(0, 1);
        const int dots = chat->GetTotalUnreadCount(1, 1);
        chat->FormatBadgeCount(numbered + requests, text);
        window_->SetChatTabBadge(text, text.IsEmpty() && dots > 0);
        total = requests + chat->GetTotalUnreadCount(0, 0) + phoneTotal;
        dotTotal = chat->GetTotalUnreadCount(1, 0);
    }
    if (total == lastUnreadTotal_ && dotTotal != 0 && !(total == 0 && dotTotal > 0)) return;
    lastUnreadTotal_ = total;
    HWND hwnd = window_->GetHWND();
    IMainFrameSystem& system = GetMainFrameSystem();
    if (total > 0 && ::IsWindowVisible(hwnd) && (::IsIconic(hwnd) || ::GetActiveWindow() != hwnd)) {
        system.FlashTaskbar(hwnd, FLASHW_STOP, 0);
        system.FlashTaskbar(hwnd, FLASHW_TRAY, 4);
    } else if (total == 0) {
        system.FlashTaskbar(hwnd, FLASHW_STOP, 0);
    }
    if (IsWindows7OrGreater()) window_->SetTaskbarOverlay(lastUnreadTotal_, dotTotal);
}

// The phone tab's badge from the plug-in's counts; returns the plug-in's
// total (0 without the phone feature).
int CMainFrameController::UpdatePhoneBadge() {
    ptui_sipcall_plugin_manager* plugin = GetSipcallPluginManager();
    IPTUIChatManager* chat = GetChatUIManager();
    if (!plugin || !IsPhoneFeatureAvailable() || !chat) return 0;
    int flag = 0;
    int counts[3] = {};
    const int total = plugin->GetPhoneCounts(flag, counts[0], counts[1], counts[2]);
    Text text;
    chat->FormatBadgeCount(total, text);
    // Each count above 0 names itself: one string for 1, another for more.
    const int strings[3][2] = {{70221, 70220}, {70223, 70509}, {72366, 72367}};
    Text suffix;
    for (int i = 0; i < 3; ++i) {
        if (counts[i] <= 0) continue;
        Text part;
        if (counts[i] == 1) part = LoadResString(strings[i][0]);
        else part.Format(LoadResString(strings[i][1]).c_str(), counts[i]);
        suffix += part;
        suffix += L" ";
    }
    if (window_ && window_->IsWindow()) window_->SetPhoneTabBadge(text, suffix, total == 0 && flag == 1);
    return total;
}

void CMainFrameController::UpdateTaskbarBadge() {
    IPTUIChatManager* chat = GetChatUIManager();
    if (!IsWindows7OrGreater() || !window_ || !window_->IsWindow() || !GetHostMessenger()) return;
    window_->SetTaskbarOverlay(lastUnreadTotal_, chat ? chat->GetTotalUnreadCount(1, 0) : 0);
}

// The check runs while the account has a session time limit or the
// messenger an inactivity limit.
void CMainFrameController::RestartIdleCheck() {
    IHVUserProfile* account = GetHostAppAPISlot37();
    if (account && account->GetSessionTimeoutMinutes() != 0) {
        sessionStartMs_ = account->GetSessionStartTime();
        KillTimer(idleTimer_);
        idleTimer_ = Cmm::SetThreadTimer(kIdleCheckMs, this);
    }
    ns_qumo_messager::IQumoMessenger* messenger = GetHostMessenger();
    if (messenger && messenger->GetIdleSignOutMinutes() != 0) {
        KillTimer(idleTimer_);
        idleTimer_ = Cmm::SetThreadTimer(kIdleCheckMs, this);
    }
}

// Signs out when the session reached its time limit or the user has been
// idle too long; never during a meeting or a phone call.
void CMainFrameController::RunIdleCheck() {
    IHVPTAppAPI* api = GetHostAppAPI();
    if (!api) return;
    const int state = MeetingState(api);
    CHVPTUI* ui = GetHVPTUI();
    ns_qumo_messager::IQumoMessenger* messenger = GetHostMessenger();
    IPTUIAccountManager* account = GetAccountUIManager();
    if (state == 1 || state == 2 || (ui && ui->IsSipPluginBusy()) || !account) return;
    if (messenger && messenger->IsIdleSignOutExempt()) return;
    const DWORD idleMs = GetMainFrameSystem().GetIdleMilliseconds();
    IHVUserProfile* profile = GetHostAppAPISlot37();
    const int64_t limit = profile ? profile->GetSessionTimeoutMinutes() : 0;
    const int64_t nowMs = Cmm::Time::Now().ToTimeT() * 1000;
    if (limit != 0 && sessionStartMs_ > 0 && nowMs - sessionStartMs_ >= limit * 60000) {
        account->SignOut(LoadResString(2850));
    }
    const int idleMinutes = messenger ? messenger->GetIdleSignOutMinutes() : 0;
    if (idleMinutes != 0 && static_cast<int64_t>(idleMs) >= static_cast<int64_t>(idleMinutes) * 60000) {
        Text message;
        message.Format(LoadResString(2849).c_str(), idleMinutes);
        account->SignOut(message);
    }
}

// Signs out for the two session errors that end the session on the
// server, and says so.
void CMainFrameController::OnSessionError(UINT_PTR code) {
    if (code != kSessionEnded && code != kSessionEndedB) return;
    IPTUIAccountManager* account = GetAccountUIManager();
    if (!account) return;
    account->SignOut(Text());
    CHVWndContainer::GetInstance().ShowStatusDialog(1);
}

// Away while the workstation is locked: only a user who was available is
// switched, and only that switch is undone on unlock.
void CMainFrameController::RunLockCheck() {
    auto* signIn = dynamic_cast<IHostSignIn*>(GetHostAppAPI());
    const HostSignInOptions* options = signIn ? signIn->GetSignInOptions() : nullptr;
    if (options && options->GetLockAwayOption() == -1) return;
    const bool locked = GetMainFrameSystem().IsSessionLocked();
    ns_qumo_messager::IQumoMessenger* messenger = GetHostMessenger();
    IPTUIIMPresenceManager* presence = GetChatSubManager1();
    if (locked && !awayByLock_) {
        IHostBuddy* myself = messenger && presence ? messenger->GetMyself() : nullptr;
        if (myself && presence->GetBuddyPresence(myself) == 4) {
            awayByLock_ = true;
            presence->PrepareManualPresence();
            presence->SetMyPresence(1);
        }
    } else if (!locked && awayByLock_) {
        if (presence) presence->SetMyPresence(3);
        awayByLock_ = false;
    }
}

// A recording the user left unconverted is offered once the main window
// shows: convert it (dialog command 44) or forget it (45).
void CMainFrameController::CheckPendingRecordingPrompt() {
    IRecordControlUIManager* recording = GetRecordingControlUIManager();
    Text pending;
    if (!recording || !recording->GetLastRecordItemId(pending)) return;
    const int64_t id = _wcstoi64(pending.c_str(), nullptr, 10);
    Text path;
    recording->GetRecordingPath(path, id);
    if (path.IsEmpty() || !recording->IsUnconvertedRecording(id)) {
        recording->SetLastRecordItemId(Text());
        return;
    }
    tagSimpleDlgParams params;
    params.parent = GetMainFrameHwnd();
    params.caption = LoadResString(8015);
    params.title = LoadResString(64053);
    params.description = LoadResString(64054);
    params.firstButton = LoadResString(64055);
    params.secondButton = LoadResString(6017);
    params.iconImage = L"res='NPT_CHAT_ICON_WARNING.SVG|x3.5' restype='QPIMGRES' valign='center' halign='center'";
    params.commandText = pending;
    params.firstCommand = DlgCmd::LaunchTranscoder;
    params.secondCommand = DlgCmd::ForgetRecording;
    PostMethodInvoke(GetMethodInvokeWnd(),
                     NewMethodInvoke(&CHVWndContainer::GetInstance(), &CHVWndContainer::ShowSimpleDialog, params));
}

void CMainFrameController::ApplyMeetingLayeredStyle() {
    IHVPTAppAPI* api = GetHostAppAPI();
    if (!api || !window_ || !window_->IsWindow()) return;
    const int state = MeetingState(api);
    if (state == 1 || state == 2) {
        if (window_->ModifyExStyle(0, WS_EX_LAYERED))
            ::SetLayeredWindowAttributes(window_->GetHWND(), 0, 255, LWA_ALPHA);
    } else {
        window_->ModifyExStyle(WS_EX_LAYERED, 0);
    }
}

void CMainFrameController::OnTimer(HWND, UINT, UINT_PTR timerId, DWORD) {
    if (timerId == unreadTimer_) {
        KillTimer(unreadTimer_);
        RefreshUnreadCounts();
    } else if (timerId == idleTimer_) {
        RunIdleCheck();
    } else if (timerId == lockTimer_) {
        RunLockCheck();
    } else if (timerId == secondTimer_) {
        CHVWndContainer::GetInstance().HideFirstRunWindowIfHostAsks();
    }
}

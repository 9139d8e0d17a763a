// Host commands: the host's OnHostCommand arrives here. Each type raises its
// notifications or asks the window container for a window; every command
// but a refresh without a meeting list ends with hook 1, point 21.
#include "Cmm/CmmAppContext.h"
#include "Cmm/CmmConvert.h"
#include "container/CHVWndContainer.h"
#include "custom/CustomizationHooks.h"
#include "host/IHVPTAppAPI.h"
#include "invoke/CMethodInvokeManager.h"
#include "invoke/MethodInvoke.h"
#include "mainframe/firstrun/CFTEWindowEx.h"
#include "managers/IDirectShareUIManager.h"
#include "managers/IMeetingListUIManager.h"
#include "notification/ThreadTimers.h"
#include "notify/CToasterManager.h"
#include "ptui/CHVPTUI.h"
#include "ptui/DialogCommands.h"
#include "notification/SinkPayloads.h"
#include "ptui/SinkNotify.h"
#include "registry/PTUIAccessors.h"
#include "services/MainUIServices.h"
#include "sinks/HostCommands.h"
#include "sinks/SignInCodes.h"
#include "strings/ResourceStrings.h"

using namespace sinknotify;

namespace {

// The simple dialog telling the user direct sharing is restricted.
tagSimpleDlgParams DirectShareRestrictedDialog(HWND parent) {
    tagSimpleDlgParams params;
    params.parent = parent;
    params.caption = LoadResString(8015);
    params.title = LoadResString(64124);
    params.description = LoadResString(64125);
    params.firstButton = LoadResString(6016);
    params.iconImage = L"res='NPT_CHAT_ICON_WARNING.SVG|x3.5' restype='QPIMGRES' valign='center' halign='center'";
    return params;
}

// The number a host command's text carries; false for a null or a text
// that is not a number.
bool TextNumber(UINT_PTR value, int& out) {
    const auto* text = reinterpret_cast<const wchar_t*>(value);
    return text && Cmm::StringToInt(Cmm::CStringT<wchar_t>(text), out);
}

}  // namespace

void CHVPTUI::OnHostCommand(int32_t type, UINT_PTR value) { DispatchHostCommand(type, value); }

int CHVPTUI::DispatchHostCommand(int32_t type, UINT_PTR value) {
    if (!RunHostCommand(type, value)) return 0;
    return RunHook(Hooks::HostCommandDone, type, value);
}

bool CHVPTUI::RunHostCommand(int32_t type, UINT_PTR value) {
    CHVWndContainer& container = CHVWndContainer::GetInstance();
    const auto v = static_cast<int32_t>(value);
    switch (type) {
    case HostCommand::SignStateChanged: OnSignStateChanged(v); break;
    case HostCommand::SignedOut: OnSignedOut(v); break;
    case HostCommand::WebSignInPageShown: Send(NotifyCode::SignInBrowserRelayout); break;
    case HostCommand::UserDataLoaded:
        Send(NotifyCode::SettingsLoaded, value);
        Send(NotifyCode::UserDataLoaded, value);
        break;
    case HostCommand::SessionValue: OnSessionValue(v); break;
    case HostCommand::AccountData: OnConnectionData(value); break;
    case HostCommand::ConnectionLost: OnConnectionLost(v); break;
    case HostCommand::ConnectionValue: OnConnectionValue(v); break;
    case HostCommand::AvatarChanged: Post(NotifyCode::MyAvatarChanged); break;
    case HostCommand::ConnectionRestored: {
        KillTimerOf(connectionTimer_);
        GetToasterList().SetReminderEnabled(false);
        SendRecord<NotifyCode::ConnectionRestored>(static_cast<UINT_PTR>(value));
        break;
    }
    case HostCommand::WebSignInPageLoaded: Send(NotifyCode::SignInBrowserResult, value); break;
    case HostCommand::WebSignInRestarted: Send(NotifyCode::SignInBrowserReload); break;
    case HostCommand::HostValueNotice: Post(NotifyCode::HostValueNotice, value); break;
    case HostCommand::ShowNotificationSettings: ShowNotificationWindowCommand(v); break;
    case HostCommand::HostNotice: Send(NotifyCode::HostNotice); break;
    case HostCommand::MeetingStatusChanged: CloseMeetingWaitWindows(v); break;
    case HostCommand::MeetingViewsChanged: Post(NotifyCode::MeetingViewsRefresh); break;
    case HostCommand::WaitingForPromotion:
        if (v == 0) container.HideWaitingPromoteWindow();
        else if (v == 1 || v == 2) container.ShowWaitingPromoteWindow();
        break;
    case HostCommand::UpdateFlag: OnUpdateFlagCommand(v); break;
    case HostCommand::UpdateDownloadFailed:
    case HostCommand::UpdateDownloadProgress:
    case HostCommand::UpdateDownloadDone: UpdateProgressCommand(type, v); break;
    case HostCommand::UpgradeNotice: Post(NotifyCode::UpgradeNoticeChanged, value); break;
    case HostCommand::UpdateDownloadPaused: Post(NotifyCode::UpdateDownloadPaused); break;
    case HostCommand::UpdateDownloadResumed: Post(NotifyCode::UpdateDownloadResumed); break;
    case HostCommand::ShowHostMessage:
        if (const auto* message = reinterpret_cast<const tagHVHostMessage*>(value)) {
            ShowMessageForKind(HostMessageKindRecord{reinterpret_cast<UINT_PTR>(message->text), message->kind});
        }
        break;
    case HostCommand::GoogleSignInWaiting: Send(NotifyCode::BrowserSignInWaiting); break;
    case HostCommand::SignInPageRestored: Send(NotifyCode::SignInPageRestore); break;
    case HostCommand::SignInFailed: Send(NotifyCode::SignInErrorPage); break;
    case HostCommand::ShowTopWindow: container.ShowCurrentTopWindow(); break;
    case HostCommand::AskToExit:
        container.ShowMessageBox(nullptr, 8015, 1039, 6028, 0, DlgCmd::Exit, DlgCmd::Exit, 0, 1, 0);
        break;
    case HostCommand::AccountPlanChanged: Post(NotifyCode::AccountTypeChanged); break;
    case HostCommand::SignInErrorText: {
        int number = 0;
        CFTEWindowEx* firstRun = container.GetFirstRunWindow();
        if (TextNumber(value, number) && number == SignInResult::WrongCredentials && firstRun)
            firstRun->SwitchToPage(FirstRunPage::SignIn);
        break;
    }
    case HostCommand::BreakoutWaiting: container.ShowBOAnimationWindow(v == 1); break;
    case HostCommand::ShowConnecting: container.ShowCommonConnectingWindow(LoadResString(5002)); break;
    case HostCommand::ReturnToSignIn:
        if (hostApi_) {
            hostApi_->SetLoginState(SignInType::None, 0);
            container.ShowFirstRunWindow(1);
        }
        break;
    case HostCommand::RefreshMeetings: {
        IMeetingListUIManager* meetings = GetMeetingListUIManager();
        if (!meetings) return false;
        meetings->RefreshUpcomingMeetings();
        break;
    }
    case HostCommand::AccountFeaturesChanged: Post(NotifyCode::ScheduleForListArrived); break;
    case HostCommand::IntegrationChanged: Post(NotifyCode::ContactsIntegrationChanged); break;
    case HostCommand::DirectShare: DirectShareCommand(); break;
    case HostCommand::CheckRunning: SignalRunningEvent(0); break;
    case HostCommand::VerificationCodeResult: Send(NotifyCode::VerificationCodeResult, value); break;
    default: break;
    }
    return true;
}

void CHVPTUI::ShowNotificationWindowCommand(int32_t which) {
    CHVWndContainer& container = CHVWndContainer::GetInstance();
    switch (which) {
    case NotificationSettingsWindow::BlockedUsers: container.ShowBlockedUsersWindow(); break;
    case NotificationSettingsWindow::Groups: container.ShowGroupNotificationSettings(); break;
    case NotificationSettingsWindow::Contacts: container.ShowContactNotificationSettings(); break;
    case NotificationSettingsWindow::Keywords: container.ShowKeywordNotificationSettings(); break;
    default: break;
    }
}

// The meeting ended (0) or moved on (2): its waiting windows go; at the end
// also the invite dialog.
void CHVPTUI::CloseMeetingWaitWindows(int32_t state) {
    CHVWndContainer& container = CHVWndContainer::GetInstance();
    Post(NotifyCode::MeetingStateChanged, static_cast<UINT_PTR>(state));
    if (state == 0 || state == 2) {
        container.HideWaitingPromoteWindow();
        container.HideBOAnimationWindow();
        container.CloseDirectShareWindow();
        container.CloseCommonConnectingWindow();
    }
    if (state == 0) {
        Post(NotifyCode::MeetingWindowsClosed);
        container.CloseInviteDialog();
    }
    SignalRunningEvent(0);
}

void CHVPTUI::UpdateProgressCommand(int32_t type, int32_t value) {
    CHVWndContainer& container = CHVWndContainer::GetInstance();
    if (type == HostCommand::UpdateDownloadFailed) {
        container.SetUpdateProgress(0, 0);
    } else if (type == HostCommand::UpdateDownloadProgress) {
        container.SetUpdateProgress(value, 1);
    } else {
        CHVWndContainer::SetUpdateProgressValue(0);
        Post(NotifyCode::UpdateProgressReset);
    }
}

// Direct sharing: refused with a notice when restricted (the manager's
// permission query answers non-zero), else started after the current
// message, asking first when a meeting runs.
void CHVPTUI::DirectShareCommand() {
    if (!hostApi_) return;
    IDirectShareUIManager* share = GetDirectShareUIManager();
    CHVWndContainer& container = CHVWndContainer::GetInstance();
    if (!share || share->IsDirectShareAllowed() != 0) {
        container.ShowSimpleDialog(DirectShareRestrictedDialog(container.GetCurrentTopWindowHandle()));
        return;
    }
    PostMethodInvoke(GetMethodInvokeWnd(), NewMethodInvoke(this, &CHVPTUI::PromptDirectShare));
}

void CHVPTUI::PromptDirectShare() {
    IDirectShareUIManager* share = GetDirectShareUIManager();
    if (!share || !hostApi_) return;
    if (hostApi_->IsInMeeting()) {
        CHVWndContainer& container = CHVWndContainer::GetInstance();
        container.ShowMessageBox(container.GetCurrentTopWindowHandle(), 5023, 4018, 6014, 6015,
                                 DlgCmd::StartDirectShare, DlgCmd::CancelDirectShare, 0, 0, 0);
        return;
    }
    share->ToggleDirectShare(1);
}

// Only the languages the module ships are switched to; the new language
// takes effect at the next start.
void CHVPTUI::SwitchUILanguage(int language) {
    if (language != 1033 && language != 2052 && language != 3076) return;
    if (language == uiLanguage_ || !hostApi_) return;
    Cmm::ISHVAppContext* context = Cmm::GetAppContext();
    if (!context) return;
    context->WriteInt(L"com.client.langid", language, L"KovranoChat");
    if (hostApi_->IsInMeeting()) {
        if (hostApi_->RequestLeaveMeeting(Cmm::CStringT<wchar_t>(), L"44")) TryExit();
        return;
    }
    hostApi_->InstallAndRestart(0, Cmm::CStringT<wchar_t>());
    TryExit();
}

void CHVPTUI::StartInstantMeeting() {
    if (hostApi_) hostApi_->StartMeeting(tagHVStartMeetingParams());
}

int CHVPTUI::QueryPendingUpdate(int& out) {
    return hostApi_ ? hostApi_->QueryPendingUpdate(out, 1, 0) : 0;
}

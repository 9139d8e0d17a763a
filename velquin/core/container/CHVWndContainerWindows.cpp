// The standalone dialogs and meeting windows of the container: about,
// update, report, invitation, scheduling, proxy, contact, screenshot,
// feedback, notification-settings, consent, disclaimer and SIP windows.
#include "Cmm/CmmPolicy.h"
#include "container/CHVWndContainer.h"
#include "container/ContainerWindowOps.h"
#include "container/WindowFactory.h"
#include "container/WindowSlot.h"
#include "container/SipPromptRequest.h"
#include "chat/popups/CScreenCaptureWnd.h"
#include "notify/CAddContactByEmailWnd.h"
#include "services/PolicyIds.h"
#include "toolkit/dialogs/CAddContactByJidConfirmWnd.h"
#include "notify/CBlockedUserManageWnd.h"
#include "contacts/invite/CInviteToJoinDlgEx.h"
#include "host/IHostInvite.h"
#include "custom/CustomizationHooks.h"
#include "host/IHVPTAppAPI.h"
#include "mainframe/firstrun/CFTEWindowEx.h"
#include "mainframe/firstrun/CGDPRWnd.h"
#include "toolkit/dialogs/CLoginDisclaimerWnd.h"
#include "toolkit/dialogs/CCallSipWnd.h"
#include "meetings/schedule/CEditPMIWndEx.h"
#include "toolkit/dialogs/CExtendedGroupMeetingWnd.h"
#include "notify/CGroupMeetingConfirmWnd.h"
#include "meetings/schedule/CSchedulerWndEx.h"
#include "notify/CStartMeetingInSIPWnd.h"
#include "notify/CAboutDlgEx.h"
#include "notify/CBadExperienceWnd.h"
#include "notify/CContactNotificationSettingsWnd.h"
#include "notify/CErrorMessageWnd.h"
#include "notify/CFeedbackWnd.h"
#include "notify/CForceUpdateWnd.h"
#include "notify/CGroupNotificationSettingsWnd.h"
#include "notify/CKeywordNotificationSessingWnd.h"
#include "notify/CProxySettingWndEx.h"
#include "toolkit/dialogs/CReportCrashWnd.h"
#include "notify/CReportProblemWnd.h"
#include "notify/CSmsWarningWnd.h"
#include "notify/CUpdateWndEx.h"
#include "toolkit/dialogs/CleaveMsgWnd.h"
#include "ptui/CHVPTUI.h"
#include "registry/PTUIAccessors.h"
#include "services/MainUIServices.h"
#include "strings/ResourceStrings.h"
#include "toolkit/dialogs/CJoinOptionWindow.h"

using namespace containerwnd;
using WideText = Cmm::CStringT<wchar_t>;

namespace {

int g_updateProgress = 0;


WideText S(int id) {
    return LoadResString(id);
}

}  // namespace

void CHVWndContainer::ShowAboutDialog(HWND parent) {
    if (closed_) return;
    if (parent && !::IsWindow(parent) && !aboutDialog_) return;
    if (!aboutDialog_ && !(aboutDialog_ = NewWindowObject<CAboutDlgEx>())) return;
    if (HasWindow(aboutDialog_)) {
        ForceForegroundWindow(aboutDialog_->GetHWND(), false);
        return;
    }
    if (!CreateIn(*aboutDialog_, parent, S(6033).GetString(), kPopupDialog, WS_EX_WINDOWEDGE)) return;
    CentreShowFront(*aboutDialog_, parent, false);
}

// --- update windows --------------------------------------------------------

void CHVWndContainer::SetUpdateProgressValue(int percent) {
    g_updateProgress = percent;
}

int CHVWndContainer::GetUpdateProgressValue() {
    return g_updateProgress;
}

// A new-version prompt (mode 1) that was not requested stays away while the
// user asked not to be reminded; nothing opens over the forced update or the
// first-run window's untouched input.
bool CHVWndContainer::MayShowUpdateWindow(int mode, int forced) {
    bool policy = false, locked = false, recommended = false;
    Cmm::QueryBooleanPolicyValueFromMemory(PolicyId::NoUpdateReminder, policy, locked, recommended);
    if (mode == 1 && policy && !forced) return false;
    if (IsForceUpdateWindowVisible()) return false;
    return !(firstRun_ && firstRun_->IsInputTextDefault() && !firstRun_->busy);
}

CUpdateWndEx* CHVWndContainer::EnsureUpdateWindow(int mode) {
    if (!updateWindow_ && !(updateWindow_ = NewWindowObject<CUpdateWndEx>())) return nullptr;
    if (!HasWindow(updateWindow_)) {
        const DWORD exStyle = mode == 1 ? WS_EX_TOPMOST | WS_EX_WINDOWEDGE : WS_EX_WINDOWEDGE;
        CreateIn(*updateWindow_, GetMainFrameHwnd(), S(mode == 1 ? 5009 : 8008).GetString(), kPopupDialog, exStyle);
    }
    return HasWindow(updateWindow_) ? updateWindow_ : nullptr;
}

void CHVWndContainer::ShowUpdateWindow(const WideText& text, int forced, int mode, const WideText& notes,
                                       int notesHtml, const wchar_t* detail) {
    if (closed_ || !MayShowUpdateWindow(mode, forced)) return;
    CUpdateWndEx* window = EnsureUpdateWindow(mode);
    if (!window) return;
    window->SetState(mode, forced, text);
    window->OnCheckResult();
    if (mode == 1) {
        window->SetNotice(notes, notesHtml);
        window->SetNoticeLink(detail ? detail : L"");
    }
    CentreShowFront(*window, GetMainFrameHwnd(), false, SW_SHOW, window->TakePendingSize());
}

// The meeting-end message in place of a message box with exit buttons: a
// new-version prompt, whose close runs the same exit check.
void CHVWndContainer::ShowUpdateResultMessage(int messageId, int value) {
    if (closed_ || IsUpdateWindowVisible() || !MayShowUpdateWindow(1, 0)) return;
    CUpdateWndEx* window = EnsureUpdateWindow(1);
    if (!window) return;
    WideText message;
    message.Format(S(messageId).GetString(), value);
    IHVPTAppAPI* host = GetHostAppAPIFromUI();
    window->SetState(1, 0, host ? host->GetUpdateText(1) : WideText());
    window->OnCheckResult();
    window->SetNotice(message, 0);
    CentreShowFront(*window, window->GetParent(), false, SW_SHOW, window->TakePendingSize());
}

// A percent outside 0-100 from the host is no progress: nothing changes.
void CHVWndContainer::SetUpdateProgress(int percent, int active) {
    if (active && !CUpdateWndEx::IsDownloadPercent(percent)) return;
    g_updateProgress = active ? percent : 0;
    if (HasWindow(updateWindow_)) updateWindow_->SetDownloadProgress(percent, active);
}

bool CHVWndContainer::IsUpdateWindowVisible() {
    return IsShown(updateWindow_);
}

bool CHVWndContainer::IsUpdateWindowBusy() {
    return updateWindow_ && updateWindow_->GetMode() != 0 && IsShown(updateWindow_);
}

void CHVWndContainer::ShowForceUpdateWindow(const ForceUpdateInfo& info) {
    if (closed_) return;
    HWND parent = GetMainFrameHwnd();
    if (!parent || !::IsWindow(parent)) parent = GetCurrentTopWindowHandle();
    if (!parent || !::IsWindow(parent)) return;
    CloseSlot(forceUpdate_);
    if (!(forceUpdate_ = NewWindowObject<CForceUpdateWnd>())) return;
    if (!CreateIn(*forceUpdate_, parent, L"", kPopupDialog, WS_EX_WINDOWEDGE)) return;
    forceUpdate_->ShowWindowCmd(SW_HIDE);
    if (IsUpdateWindowVisible()) updateWindow_->ShowWindowCmd(SW_HIDE);
    forceUpdate_->SetUpdateInfo(info);
    CentreShowFront(*forceUpdate_, parent, false);
}

bool CHVWndContainer::IsForceUpdateWindowVisible() {
    return IsShown(forceUpdate_);
}

void CHVWndContainer::BringForceUpdateWindowToFront() {
    if (IsForceUpdateWindowVisible()) ForceForegroundWindow(forceUpdate_->GetHWND(), false);
}

// --- reports -----------------------------------------------------------------

void CHVWndContainer::ShowReportProblemWindow(int source, const WideText& text) {
    if (closed_) return;
    if (!reportProblem_ && !(reportProblem_ = NewWindowObject<CReportProblemWnd>())) return;
    reportProblem_->source = source;
    reportProblem_->text = text;
    if (HasWindow(reportProblem_)) {
        reportProblem_->SetWindowText(S(70134).GetString());
    } else {
        const HWND parent = GetParentWindowForSource(source);
        if (!parent || !::IsWindow(parent)) return;
        reportProblem_->CreateOwnWindow(parent);
    }
    if (!HasWindow(reportProblem_)) return;
    reportProblem_->CenterWindow();
    reportProblem_->ShowWindowCmd(SW_SHOWNORMAL);
}

void CHVWndContainer::ShowReportCrashWindow() {
    if (closed_) return;
    if (!reportCrash_ && !(reportCrash_ = NewWindowObject<CReportCrashWnd>())) return;
    if (!HasWindow(reportCrash_) &&
        !CreateIn(*reportCrash_, nullptr, S(8015).GetString(), kPopupDialog, WS_EX_TOPMOST | WS_EX_WINDOWEDGE))
        return;
    reportCrash_->CenterWindow();
    reportCrash_->ShowWindowCmd(SW_SHOWNORMAL);
}

// --- invitation, scheduling, personal meeting ID, proxy ----------------------

void CHVWndContainer::ShowInviteDialog(HWND parent, const WideText& text, int32_t meetingA, int32_t meetingB,
                                       int tab) {
    if (closed_) return;
    if (!inviteDialog_) RunHook(Hooks::NewInviteDialog, &inviteDialog_);
    if (!inviteDialog_) return;
    CInviteToJoinDlgEx& dialog = *inviteDialog_;
    if (!HasWindow(&dialog)) {
        const HWND tray = GetTrayOwnerHwnd();
        CreateIn(dialog, tray, S(5006).GetString(), kPopupDialog, WS_EX_TOPMOST | WS_EX_WINDOWEDGE);
        if (tab == 100) tab = 0;
    }
    if (!HasWindow(&dialog)) return;
    dialog.text = text;
    dialog.SetMeetingValues(meetingA, meetingB);
    IHVPTAppAPI* host = GetHostAppAPIFromUI();
    // The host says whether chat may carry invitations; a host without the
    // invite services answers with its messenger switch.
    auto* provider = dynamic_cast<IHostInviteProvider*>(host);
    IHostInvite* invite = provider ? provider->GetInviteServices() : nullptr;
    const bool chat = invite ? invite->IsChatAvailableForInvite() != 0 : host && host->IsMessengerEnabled();
    dialog.sessions = chat ? GetChatSubManager2() : nullptr;
    dialog.PrepareBeforePlacement();
    dialog.CenterWindowFromParent(CheckedParent(parent) ? parent : GetMainFrameHwnd());
    ::SetWindowPos(dialog.GetHWND(), HWND_TOPMOST, 0, 0, 0, 0,
                   SWP_NOSIZE | SWP_NOMOVE | SWP_SHOWWINDOW | SWP_NOOWNERZORDER);
    dialog.PrepareAfterPlacement();
    if (tab != 100) dialog.SelectTab(tab);
    dialog.PrepareAfterTab();
    ForceForegroundWindow(dialog.GetHWND(), true);
}

void CHVWndContainer::CloseInviteDialog() {
    DestroySlotWindow(inviteDialog_);
}

HWND CHVWndContainer::GetInviteDialogHwnd() const {
    return HasWindow(inviteDialog_) ? inviteDialog_->GetHWND() : nullptr;
}

void CHVWndContainer::BringInviteDialogToFront() {
    if (inviteDialog_) inviteDialog_->BringToFront();
}

void CHVWndContainer::ShowScheduler(HWND parent) {
    if (closed_) return;
    if (!scheduler_) RunHook(Hooks::NewSchedulerWindow, &scheduler_);
    if (!scheduler_) return;
    const WideText caption = S(2498);
    if (HasWindow(scheduler_)) scheduler_->SetWindowText(caption.GetString());
    else if (!CreateIn(*scheduler_, parent, caption.GetString(), kPopupDialog, WS_EX_WINDOWEDGE)) return;
    scheduler_->CenterWindow();
    scheduler_->ResetForm();
    scheduler_->ShowAndActivate();
    scheduler_->UpdateDependentOptions();
}

void CHVWndContainer::ShowSchedulerForEdit(HWND parent, int64_t meetingA, int64_t meetingB) {
    if (closed_) return;
    if (!scheduler_) RunHook(Hooks::NewSchedulerWindow, &scheduler_);
    if (!scheduler_) return;
    const WideText caption = S(2499);
    if (HasWindow(scheduler_)) scheduler_->SetWindowText(caption.GetString());
    else if (!CreateIn(*scheduler_, parent, caption.GetString(), kPopupDialog, WS_EX_WINDOWEDGE)) return;
    scheduler_->CenterWindow();
    scheduler_->ResetForm();
    scheduler_->LoadMeeting(meetingA, meetingB);
    scheduler_->ShowAndActivate();
    scheduler_->UpdateDependentOptions();
}

void CHVWndContainer::ShowEditPMIWindow(HWND parent, int64_t valueA, int64_t valueB) {
    if (closed_) return;
    if (!editPmi_) RunHook(Hooks::NewPmiWindow, &editPmi_);
    if (!editPmi_) return;
    if (!HasWindow(editPmi_) && !CreateIn(*editPmi_, parent, S(2548).GetString(), kPopupDialog, WS_EX_WINDOWEDGE))
        return;
    editPmi_->CenterWindow();
    editPmi_->SetValues(valueA, valueB);
    editPmi_->Refresh();
    editPmi_->ShowWindowCmd(SW_SHOW);
    ::SetForegroundWindow(editPmi_->GetHWND());
}

bool CHVWndContainer::ShowProxySettingsWindow(HWND parent, const WideText& host, int32_t port, const WideText& message) {
    if (closed_) return false;
    if (!proxySettings_ && !(proxySettings_ = NewWindowObject<CProxySettingWndEx>())) return false;
    if (!HasWindow(proxySettings_) &&
        !CreateIn(*proxySettings_, parent, S(2553).GetString(), kPopupDialog, WS_EX_TOPMOST | WS_EX_WINDOWEDGE))
        return false;
    proxySettings_->CenterWindowFromParent(CheckedParent(parent));
    proxySettings_->SetProxyInfo(host, message, port);
    proxySettings_->ShowWindowCmd(SW_SHOW);
    return ForceForegroundWindow(proxySettings_->GetHWND(), true) != FALSE;
}

// --- contacts and screenshots ----------------------------------------------

void CHVWndContainer::ShowAddContactByEmail() {
    if (closed_) return;
    const HWND mainFrame = GetMainFrameHwnd();
    if (!mainFrame || !::IsWindow(mainFrame)) return;
    if (!addContactByEmail_ && !(addContactByEmail_ = NewWindowObject<CAddContactByEmailWnd>(GetChatSubManager2())))
        return;
    if (!HasWindow(addContactByEmail_)) addContactByEmail_->CreateOwnWindow(mainFrame);
    if (!HasWindow(addContactByEmail_)) return;
    addContactByEmail_->SetWindowText(S(2755).GetString());
    CentreShowFront(*addContactByEmail_, mainFrame, false);
}

void CHVWndContainer::ShowAddContactConfirm(const WideText& contactId) {
    if (closed_) return;
    if (!addContactConfirm_ && !(addContactConfirm_ = NewWindowObject<CAddContactByJidConfirmWnd>())) return;
    if (!HasWindow(addContactConfirm_)) addContactConfirm_->CreateOwnWindow(GetMainFrameHwnd());
    if (!HasWindow(addContactConfirm_)) return;
    addContactConfirm_->SetContactId(contactId);
    CentreShowFront(*addContactConfirm_, addContactConfirm_->GetParent(), true);
}

void CHVWndContainer::StartScreenCapture(int mode) {
    if (closed_) return;
    if (!screenCapture_ && !(screenCapture_ = NewWindowObject<CScreenCaptureWnd>(mode))) return;
    if (!HasWindow(screenCapture_) &&
        !CreateIn(*screenCapture_, nullptr, L"", kBarePopup, WS_EX_TOPMOST | WS_EX_TOOLWINDOW))
        return;
    screenCapture_->mode = mode;
    screenCapture_->StartCapture();
    screenCapture_->ShowWindowCmd(SW_SHOW);
    ForceForegroundWindow(screenCapture_->GetHWND(), true);
}

// --- feedback -------------------------------------------------------------------

void CHVWndContainer::ShowFeedbackWindow(const WideText& text) {
    if (closed_) return;
    CloseSlot(feedback_);
    if (!(feedback_ = NewWindowObject<CFeedbackWnd>())) return;
    feedback_->text = text;
    if (!CreateIn(*feedback_, nullptr, L"", kBarePopup, WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_WINDOWEDGE)) return;
    CentreShowFront(*feedback_, GetMainFrameHwnd(), false);
}

void CHVWndContainer::ShowBadExperienceWindow(POINT position, const WideText& text, HWND window) {
    if (closed_) return;
    CloseSlot(badExperience_);
    if (!(badExperience_ = NewWindowObject<CBadExperienceWnd>())) return;
    badExperience_->text = text;
    if (!CreateIn(*badExperience_, nullptr, L"", kBarePopup, WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_WINDOWEDGE))
        return;
    badExperience_->ShowWindowCmd(SW_SHOW);
    // The position is in the logical units of `window`'s DPI.
    const UINT dpi = window && ::IsWindow(window) ? DuiLib::CHighDpi::GetDpiFromWindow(window) : 96;
    const int x = MulDiv(position.x, static_cast<int>(dpi), 96);
    const int y = MulDiv(position.y, static_cast<int>(dpi), 96);
    ::SetWindowPos(badExperience_->GetHWND(), HWND_TOPMOST, x, y, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW);
    ForceForegroundWindow(badExperience_->GetHWND(), false);
}

bool CHVWndContainer::IsFeedbackOrBadExperienceVisible() {
    return IsShown(feedback_) || IsShown(badExperience_);
}

void CHVWndContainer::ShowLeaveMessageWindow(const WideText& text) {
    if (closed_) return;
    if (!leaveMessage_ && !(leaveMessage_ = NewWindowObject<CleaveMsgWnd>())) return;
    if (!HasWindow(leaveMessage_) &&
        !CreateIn(*leaveMessage_, nullptr, S(8015).GetString(), kPopupDialog, WS_EX_TOPMOST | WS_EX_WINDOWEDGE))
        return;
    leaveMessage_->extraText = text;
    leaveMessage_->CenterWindowFromParent(GetMainFrameHwnd());
    leaveMessage_->ShowWindowCmd(SW_SHOW);
    leaveMessage_->FocusInput();
    leaveMessage_->AdjustTitleHeight();
    ForceForegroundWindow(leaveMessage_->GetHWND(), false);
}

bool CHVWndContainer::IsLeaveMessageWindowVisible() {
    return IsShown(leaveMessage_);
}

void CHVWndContainer::BringFeedbackOrLeaveMessageForward() {
    if (IsFeedbackOrBadExperienceVisible()) {
        if (IsShown(feedback_)) ForceForegroundWindow(feedback_->GetHWND(), false);
    } else if (IsShown(leaveMessage_)) {
        ForceForegroundWindow(leaveMessage_->GetHWND(), false);
    }
}

void CHVWndContainer::ShowErrorMessageWindow(const WideText& title, const WideText& message) {
    if (closed_) return;
    CloseSlot(errorMessage_);
    if (!(errorMessage_ = NewWindowObject<CErrorMessageWnd>())) return;
    if (!CreateIn(*errorMessage_, nullptr, L"QumoPTUIShadow", kBarePopup, kShadowTipEx)) return;
    errorMessage_->SetTexts(title, message);
    errorMessage_->CenterWindow();
    errorMessage_->ShowWindowCmd(SW_SHOW);
}

// --- notification settings -------------------------------------------------------

void CHVWndContainer::ShowBlockedUsersWindow() {
    if (closed_) return;
    if (!blockedUsers_ && !(blockedUsers_ = NewWindowObject<CBlockedUserManageWnd>())) return;
    if (!HasWindow(blockedUsers_)) {
        blockedUsers_->Create(nullptr, S(10680).GetString(), kSizable, WS_EX_TOPMOST, 0, 0, 560, 496);
    }
    if (HasWindow(blockedUsers_)) blockedUsers_->ShowNearSettings();
}

void CHVWndContainer::ShowGroupNotificationSettings() {
    if (closed_) return;
    CloseSlot(groupNotificationSettings_);
    if (!(groupNotificationSettings_ = NewWindowObject<CGroupNotificationSettingsWnd>())) return;
    if (!CreateIn(*groupNotificationSettings_, nullptr, S(32185).GetString(), kCaptioned, WS_EX_TOPMOST)) return;
    groupNotificationSettings_->Rebuild(WideText());
    groupNotificationSettings_->ShowCentered();
}

void CHVWndContainer::ShowContactNotificationSettings() {
    if (closed_) return;
    CloseSlot(contactNotificationSettings_);
    if (!(contactNotificationSettings_ = NewWindowObject<CContactNotificationSettingsWnd>())) return;
    if (!CreateIn(*contactNotificationSettings_, nullptr, S(10833).GetString(), kCaptioned, WS_EX_TOPMOST)) return;
    contactNotificationSettings_->Rebuild(WideText());
    contactNotificationSettings_->ShowCentered();
}

void CHVWndContainer::ShowKeywordNotificationSettings() {
    if (closed_) return;
    CloseSlot(keywordNotificationSettings_);
    if (!(keywordNotificationSettings_ = NewWindowObject<CKeywordNotificationSessingWnd>())) return;
    if (!CreateIn(*keywordNotificationSettings_, nullptr, S(10837).GetString(), kCaptioned, WS_EX_TOPMOST)) return;
    keywordNotificationSettings_->FillKeywords();
    keywordNotificationSettings_->ShowCentered();
}

// --- meetings ------------------------------------------------------------------

void CHVWndContainer::ShowSipPrompt(const std::function<void(CStartMeetingInSIPWnd&)>& fill) {
    if (closed_) return;
    CloseSlot(startMeetingInSip_);
    if (!(startMeetingInSip_ = NewWindowObject<CStartMeetingInSIPWnd>())) return;
    const HWND mainFrame = GetMainFrameHwnd();
    if (!CreateIn(*startMeetingInSip_, mainFrame, S(8015).GetString(), kPopupDialog, WS_EX_WINDOWEDGE)) return;
    fill(*startMeetingInSip_);
    startMeetingInSip_->CenterWindow();
    startMeetingInSip_->ShowWindowCmd(SW_SHOW);
}

void CHVWndContainer::ShowStartMeetingInSipPrompt(const SipPromptRequest& request) {
    ShowSipPrompt([&request](CStartMeetingInSIPWnd& prompt) { prompt.SetRequest(request); });
}

void CHVWndContainer::ShowSipPluginPrompt(const Cmm::CStringT<char>& pluginId, const WideText& text, int flag) {
    ShowSipPrompt([&](CStartMeetingInSIPWnd& prompt) { prompt.SetPluginRequest(pluginId, text, flag); });
}

void CHVWndContainer::ShowSipPluginPromptEx(const WideText& first, const WideText& second) {
    ShowSipPrompt([&](CStartMeetingInSIPWnd& prompt) { prompt.SetPluginRequestEx(first, second); });
}

void CHVWndContainer::ShowExtendedGroupMeetingWindow(int value) {
    if (closed_) return;
    if (!extendedGroupMeeting_) {
        if (!(extendedGroupMeeting_ = NewWindowObject<CExtendedGroupMeetingWnd>(value))) return;
        extendedGroupMeeting_->SetShadowEnabled(true);
    }
    CExtendedGroupMeetingWnd& window = *extendedGroupMeeting_;
    if (HasWindow(&window)) {
        window.SetMode(value);
        window.ShowWindowCmd(SW_SHOW);
        return;
    }
    if (!CreateIn(window, nullptr, L"", WS_POPUP, WS_EX_TOPMOST)) return;
    window.SetMode(value);
    CentreShowFront(window, nullptr, false);
}

void CHVWndContainer::ShowGroupMeetingConfirm(HWND parent, IGroupMeetingConfirmSink* sink, int infoFlag,
                                              int passFlag) {
    if (closed_) return;
    if (!parent) parent = GetMainFrameHwnd();
    if (!CheckedParent(parent)) return;
    CloseSlot(groupMeetingConfirm_);
    if (!(groupMeetingConfirm_ = NewWindowObject<CGroupMeetingConfirmWnd>(sink, infoFlag, passFlag))) return;
    if (!CreateIn(*groupMeetingConfirm_, parent, L"", kPopupDialog, WS_EX_WINDOWEDGE)) return;
    groupMeetingConfirm_->ShowWindowCmd(SW_HIDE);
    CentreShowFront(*groupMeetingConfirm_, parent, false);
}

void CHVWndContainer::HideGroupMeetingConfirm(const IGroupMeetingConfirmSink* sink) {
    if (!HasWindow(groupMeetingConfirm_)) return;
    if (!sink || sink == groupMeetingConfirm_->Sink()) groupMeetingConfirm_->ShowWindowCmd(SW_HIDE);
}

void CHVWndContainer::ShowConsentWindow(const WideText& textA, const WideText& textB) {
    if (closed_ || ::FindWindowW(kConsentWindowClass, nullptr)) return;
    if (consent_) {
        if (IsShown(consent_)) return;
        CloseSlot(consent_);
    }
    IHVPTAppAPI* host = GetHostAppAPIFromUI();
    const int kind = host ? host->GetHostConsentKind() : 0;
    if (kind == 0) return;
    // A host without a handler still gets the window; it hears no answer.
    if (!(consent_ = NewWindowObject<CGDPRWnd>(host->GetConsentHandler()))) return;
    consent_->textA = textA;
    consent_->textB = textB;
    if (!CreateIn(*consent_, nullptr, S(8011).GetString(), kPopupDialog, WS_EX_TOPMOST | WS_EX_WINDOWEDGE)) return;
    consent_->SetConsentMode(1);
    CentreShowFront(*consent_, nullptr, false);
}

void CHVWndContainer::ShowCallSipWindow() {
    if (closed_) return;
    if (!sipCall_ && !(sipCall_ = NewWindowObject<CCallSipWnd>())) return;
    if (!HasWindow(sipCall_) && !CreateIn(*sipCall_, nullptr, L"", kCaptioned, WS_EX_TOPMOST | WS_EX_WINDOWEDGE))
        return;
    IHVPTAppAPI* host = GetHostAppAPIFromUI();
    if (!host) return;
    host->NotifyHostOfCallSipWindow(1);
    sipCall_->CenterWindowFromParent(nullptr);
    ::SetWindowPos(sipCall_->GetHWND(), HWND_TOP, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE);
    sipCall_->ShowWindowCmd(SW_SHOW);
}

void CHVWndContainer::ShowSmsWarning(int valueA, int valueB) {
    if (closed_) return;
    CloseSlot(smsWarning_);
    if (!(smsWarning_ = NewWindowObject<CSmsWarningWnd>())) return;
    const HWND mainFrame = GetMainFrameHwnd();
    if (!CreateIn(*smsWarning_, mainFrame, S(8015).GetString(), kCaptioned, WS_EX_TOPMOST | WS_EX_WINDOWEDGE)) return;
    smsWarning_->Fill(valueA, valueB);
    CentreShowFront(*smsWarning_, mainFrame, true);
}

void CHVWndContainer::ShowLoginDisclaimer(const void* record) {
    if (closed_ || !record) return;
    const auto* texts = static_cast<const WideText*>(record);
    auto fill = [texts](CLoginDisclaimerWnd& window) {
        RichMsgBoxParams params;
        params.title = texts[2];
        params.body = texts[1];
        params.hint = S(2118);
        params.okText = S(6588);
        params.cancelText = S(6017);
        params.bodyIsHtml = true;
        params.hintAsLink = false;
        params.width = 560;
        window.SetParams(params);
        window.ApplyParams();
        window.UpdateAccessibleTitle();
    };
    if (HasWindow(loginDisclaimer_)) {
        fill(*loginDisclaimer_);
        loginDisclaimer_->ShowWindowCmd(SW_SHOW);
        return;
    }
    if (!loginDisclaimer_ && !(loginDisclaimer_ = NewWindowObject<CLoginDisclaimerWnd>())) return;
    if (!CreateIn(*loginDisclaimer_, nullptr, L"", WS_POPUP, WS_EX_TOPMOST)) return;
    fill(*loginDisclaimer_);
    loginDisclaimer_->CenterWindow();
    loginDisclaimer_->ShowWindowCmd(SW_SHOW);
    CentreShowFront(*loginDisclaimer_, GetMainFrameHwnd(), false);
}

void CHVWndContainer::DestroyJoinOptionWindow() {
    if (!joinOption_) return;
    joinOption_->closedBySystem = 1;
    DestroySlotWindow(joinOption_);
}

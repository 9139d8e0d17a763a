#include "notify/CStartMeetingInSIPWnd.h"

#include "Cmm/CmmConvert.h"
#include "chat/services/ISessionService.h"
#include "host/IHVPTAppAPI.h"
#include "managers/IDirectShareUIManager.h"
#include "managers/IPTUIPhoneManager.h"
#include "managers/ptui_sipcall_plugin_manager.h"
#include "notification/CNotificationCenter.h"
#include "notify/NotifyWindowHelpers.h"
#include "ptui/CHVPTUI.h"
#include "registry/PTUIAccessors.h"
#include "services/MainUIServices.h"
#include "strings/ResourceStrings.h"
#include "utils/UIWindowUtils.h"

using WideText = Cmm::CStringT<wchar_t>;

namespace {

struct SipPromptLines {
    int first;
    int second;
};

// The two lines of a kind; 0 for none.
SipPromptLines LinesOfKind(int kind) {
    switch (kind) {
    case SipPromptStartMeeting: return {10762, 10763};
    case SipPromptInstantMeeting:
    case SipPromptDirectShare:
    case SipPromptMeetingRequest: return {10762, 10764};
    case SipPromptPluginRequest: return {10765, 10766};
    case SipPromptPluginRequestEx: return {10765, 70471};
    default: return {0, 0};
    }
}

WideText LineText(int id) { return id ? LoadResString(id) : WideText(); }

// The host's meeting interface, or null.
IHVMeetingInterface* HostMeetingInterface() {
    IHVPTAppAPI* host = GetHostAppAPI();
    return host ? host->GetMeetingInterface() : nullptr;
}

}  // namespace

CStartMeetingInSIPWnd::CStartMeetingInSIPWnd() {
    ResetRequest();
    RegisterNotifications();
}

CStartMeetingInSIPWnd::~CStartMeetingInSIPWnd() {
    // An object dropped before its window ever closed still owes the answer.
    AnswerRequest(0);
    CNotificationCenter::GetInstance().Unsubscribe(this);
}

void CStartMeetingInSIPWnd::RegisterNotifications() {
    CNotificationCenter& centre = CNotificationCenter::GetInstance();
    centre.Subscribe(NotifyCode::SipCallStateChanged, this);
    centre.Subscribe(NotifyCode::ConfSettingsChanged, this);
}

void CStartMeetingInSIPWnd::InitControls() {
    DuiLib::CPaintManagerUI* manager = GetPaintManager();
    firstLine_ = FindNamedControl<DuiLib::CLabelUI>(manager, L"text_tipsinfo1");
    secondLine_ = FindNamedControl<DuiLib::CLabelUI>(manager, L"text_tipsinfo2");
    confirm_ = FindNamedControl<DuiLib::CButtonUI>(manager, L"btn_hangupsiptostartmeeting");
    abort_ = FindNamedControl<DuiLib::CButtonUI>(manager, L"btn_abortstartmeeting");
    if (confirm_) confirm_->SetText(LoadResString(6108).GetString());
    if (abort_) abort_->SetText(LoadResString(6017).GetString());
    if (!IsWindow()) return;
    FitClientToLayoutSize();
    MakeLayered();
    MarkInvisibleLayeredWindow(GetHWND());
}

void CStartMeetingInSIPWnd::SetRequest(const SipPromptRequest& request) {
    request_ = request;
    UpdateTexts();
}

void CStartMeetingInSIPWnd::SetPluginRequest(const Cmm::CStringT<char>& pluginId, const WideText& text, int flag) {
    pluginId_ = pluginId;
    pluginText_ = text;
    pluginFlag_ = flag;
    request_.kind = SipPromptPluginRequest;
    UpdateTexts();
}

void CStartMeetingInSIPWnd::SetPluginRequestEx(const WideText& first, const WideText& second) {
    pluginFirst_ = first;
    pluginSecond_ = second;
    request_.kind = SipPromptPluginRequestEx;
    UpdateTexts();
}

void CStartMeetingInSIPWnd::UpdateTexts() {
    if (!firstLine_ || !secondLine_) return;
    const SipPromptLines lines = LinesOfKind(request_.kind);
    const WideText first = LineText(lines.first), second = LineText(lines.second);
    firstLine_->SetText(first.GetString());
    secondLine_->SetText(second.GetString());
    WideText accessible;
    if (!first.IsEmpty()) accessible += first + L",";
    if (!second.IsEmpty()) accessible += second + L",";
    if (!accessible.IsEmpty()) SetAccessibleTitle(accessible.GetString());
}

void CStartMeetingInSIPWnd::OnConfirm() {
    confirmed_ = true;
    if (request_.kind == SipPromptPluginRequest) ConfirmPluginRequest();
    else if (request_.kind == SipPromptPluginRequestEx) ConfirmPluginRequestEx();
    else PerformAction();
}

void CStartMeetingInSIPWnd::OnAbort() {
    AnswerRequest(0);
    Close();
}

void CStartMeetingInSIPWnd::Close() {
    if (IsWindow()) PostMessage(WM_CLOSE);
}

void CStartMeetingInSIPWnd::PerformAction() {
    switch (request_.kind) {
    case SipPromptStartMeeting: StartMeeting(); break;
    case SipPromptInstantMeeting:
        if (CHVPTUI* ui = GetHVPTUI()) ui->StartInstantMeeting();
        Close();
        break;
    case SipPromptDirectShare:
        // Closed first: whatever happens below leaves no prompt behind.
        Close();
        if (IPTUIPhoneManager* phone = GetPhoneUIManager()) phone->EndSipCall();
        if (IDirectShareUIManager* share = GetDirectShareUIManager()) share->ToggleDirectShare(0);
        break;
    case SipPromptMeetingRequest:
        AnswerRequest(1);
        Close();
        break;
    default: break;
    }
}

// Kind 1: by number, else for the chat session, else with the parameters;
// a host that refuses leaves the prompt open for another try.
void CStartMeetingInSIPWnd::StartMeeting() {
    IHVPTAppAPI* host = GetHostAppAPI();
    ISessionService* sessions = GetChatSubManager2();
    if (!host || !host->GetMeetingInterface() || !sessions) return;
    if (request_.meetingNumber != 0) {
        if (host->StartMeetingByNumber(request_.meetingNumber) != 0) Close();
        return;
    }
    if (!request_.sessionId.IsEmpty()) {
        IHostMessenger* messenger = GetHostMessengerFromUI();
        if (!messenger) return Close();
        const WideText& id = request_.sessionId;
        if (messenger->StartMeeting(sessions->IsKnownGroup(id) ? id : WideText(), id, 0, 0, 3) == 0) Close();
        return;
    }
    if (host->StartMeetingWithTopic(request_.firstTexts, request_.secondTexts, request_.text, request_.option) == 0)
        Close();
}

void CStartMeetingInSIPWnd::ConfirmPluginRequest() {
    ptui_sipcall_plugin_manager* sip = GetSipcallPluginManager();
    if (pluginId_.IsEmpty() || !sip) return;
    if (sip->ProceedPluginRequest(Cmm::A2W(pluginId_), pluginText_, pluginFlag_) != 0) Close();
}

void CStartMeetingInSIPWnd::ConfirmPluginRequestEx() {
    ptui_sipcall_plugin_manager* sip = GetSipcallPluginManager();
    if (pluginFirst_.IsEmpty() || pluginSecond_.IsEmpty() || !sip) return;
    if (sip->ProceedPluginRequestEx(pluginFirst_, pluginSecond_) != 0) Close();
}

void CStartMeetingInSIPWnd::AnswerRequest(int accept) {
    if (request_.kind != SipPromptMeetingRequest || !request_.request) return;
    const void* request = request_.request;
    request_.request = nullptr;
    if (IHVMeetingInterface* meetings = HostMeetingInterface()) meetings->AnswerMeetingRequest(request, accept, 1);
}

void CStartMeetingInSIPWnd::OnNotification(NotifyCode code, UINT_PTR data, INT_PTR) {
    if (code == NotifyCode::SipCallStateChanged) {
        if (!IsWindow() || confirmed_) return;
        ptui_sipcall_plugin_manager* sip = GetSipcallPluginManager();
        if (sip && sip->IsSipCallIdle()) PerformAction();
    } else if (code == NotifyCode::ConfSettingsChanged) {
        if (data == 0 && request_.kind == SipPromptPluginRequest) OnConfirm();
    }
}

void CStartMeetingInSIPWnd::ResetRequest() {
    request_ = SipPromptRequest();
    pluginId_ = Cmm::CStringT<char>();
    pluginText_ = WideText();
    pluginFirst_ = WideText();
    pluginSecond_ = WideText();
    pluginFlag_ = 1;
    confirmed_ = false;
    firstLine_ = secondLine_ = nullptr;
    confirm_ = abort_ = nullptr;
}

// Clicks are taken from the message posted after the notification: what
// they start may replace this prompt.
LRESULT CStartMeetingInSIPWnd::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_PTUI_CONTROL_CLICK) {
        auto* sender = reinterpret_cast<DuiLib::CControlUI*>(wParam);
        if (sender && sender == confirm_) OnConfirm();
        else if (sender && sender == abort_) OnAbort();
        return 0;
    }
    if (message == WM_CLOSE || message == WM_DESTROY) {
        // Escape, Alt+F4, an outside close or the next prompt replacing this
        // one: a meeting-process request still waiting is declined.
        AnswerRequest(0);
        ResetRequest();
    }
    return CQUIWindowBaseImpl::HandleMessage(message, wParam, lParam);
}

#include "notify/CCallingWindowEx.h"

#include <algorithm>

#include "Cmm/CmmFileName.h"
#include "chat/services/IPTUIChatManager.h"
#include "chat/services/ISessionService.h"
#include "controls/CAvatarUI.h"
#include "host/IHVPTAppAPI.h"
#include "managers/ptui_sipcall_plugin_manager.h"
#include "notification/CNotificationCenter.h"
#include "notification/SinkPayloads.h"
#include "notify/CNotifyIconMgr.h"
#include "notify/CToasterManager.h"
#include "notify/NotifyWindowHelpers.h"
#include "ptui/CHVPTUI.h"
#include "registry/PTUIAccessors.h"
#include "services/MainUIServices.h"
#include "strings/ResourceStrings.h"
#include "utils/UITextUtils.h"

namespace {
using WideText = Cmm::CStringT<wchar_t>;

void AddOnce(std::vector<WideText>& list, const WideText& text) {
    if (std::find(list.begin(), list.end(), text) == list.end()) list.push_back(text);
}

// The topic cut to 64 characters, with "..." when it was longer.
WideText ShortTopic(const WideText& topic) {
    if (topic.GetLength() <= CCallingWindowEx::kTopicChars) return topic;
    return topic.Left(CCallingWindowEx::kTopicChars) + L"...";
}

IncomingCallNotice NoticeOf(const IncomingCallRecord& call, int32_t missed) {
    IncomingCallNotice notice;
    notice.meetingNumber = call.meetingNumber;
    notice.shown = call.ShowFlag();
    notice.further = call.further;
    notice.missed = missed;
    return notice;
}
}  // namespace

CCallingWindowEx::CCallingWindowEx() {
    CNotificationCenter& centre = CNotificationCenter::GetInstance();
    centre.Subscribe(NotifyCode::CallWindowClosed, this);
    centre.Subscribe(NotifyCode::IncomingCallEnded, this);
}

CCallingWindowEx::~CCallingWindowEx() { CNotificationCenter::GetInstance().Unsubscribe(this); }

DuiLib::CControlUI* CCallingWindowEx::CreateControl(LPCTSTR className) {
    if (className && wcscmp(className, L"AvatarUI") == 0) return new CAvatarUI();
    return nullptr;
}

HWND CCallingWindowEx::MainWindow() { return GetMainFrameHwnd(); }

CCallingWindowEx* CCallingWindowEx::CreateCallWindow(const IncomingCallRecord& call) {
    CHVPTUI* ui = GetHVPTUI();
    CNotifyIconMgr* tray = ui ? ui->GetNotifyIconMgr() : nullptr;
    HWND owner = tray ? tray->GetHwnd() : nullptr;
    DWORD exStyle = WS_EX_APPWINDOW | WS_EX_TOPMOST | WS_EX_TOOLWINDOW;
    if (!owner) exStyle |= WS_EX_WINDOWEDGE;
    auto* window = new CCallingWindowEx();
    window->Create(owner, LoadResString(8015).c_str(),
                   WS_POPUP | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_CAPTION | WS_SYSMENU, exStyle);
    if (!window->IsWindow()) {
        delete window;
        return nullptr;
    }
    window->SetCall(&call);
    return window;
}

void CCallingWindowEx::InitControls() {
    FindControls();
    if (decline_) decline_->SetText(LoadResString(6504).c_str());
}

void CCallingWindowEx::FindControls() {
    DuiLib::CPaintManagerUI* m = GetPaintManager();
    avatar_ = FindNamedControl<CAvatarUI>(m, L"lb_buddyavatar");
    names_ = FindNamedControl<DuiLib::CLabelUI>(m, L"lb_names");
    info_ = FindNamedControl<DuiLib::CLabelUI>(m, L"lb_info");
    accept_ = FindNamedControl<DuiLib::CButtonUI>(m, L"btn_accept");
    decline_ = FindNamedControl<DuiLib::CButtonUI>(m, L"btn_decline");
    if (info_) info_->SetTabStop(true);
}

void CCallingWindowEx::SetCall(const IncomingCallRecord* call) {
    if (!call || !IsWindow()) return;
    state_.ringing = 1;
    state_.call = *call;
    AddOnce(state_.ids, call->callerId);
    AddOnce(state_.names, call->callerName);
    const bool known = std::any_of(state_.topics.begin(), state_.topics.end(), [&](const CallTopicEntry& entry) {
        return IsSameTextNoCase(entry.key, call->topic.key);
    });
    if (!known) state_.topics.push_back(call->topic);
    FillContent();
    SetTimer(kRingTimer, kRingMs);
}

void CCallingWindowEx::FillContent() {
    IHVPTAppAPI* host = GetHostAppAPI();
    if (!host) return;
    const IncomingCallRecord& call = state_.call;
    WideText names = call.callerName;
    int count = 1;
    for (const WideText& name : state_.names) {
        if (name.IsEmpty() || name == call.callerName) continue;
        names += WideText(L", ") + name;
        count = 2;
        break;
    }
    if (names_) names_->SetText(names.c_str());
    WideText info, accept;
    ptui_sipcall_plugin_manager* sip = GetSipcallPluginManager();
    const int meeting = host->IsInMeeting();
    if (sip && !sip->IsSipCallIdle()) {
        info = LoadResString(4015);
        accept = LoadResString(4076);
    } else if (meeting == 1 || meeting == 2) {
        if (host->GetCurrentMeetingNumber() != call.meetingNumber) {
            info = LoadResString(4014);
            accept = LoadResString(4068);
        }
    } else {
        info = LoadResString(count == 1 ? 4066 : 4067);
        const CallTopicEntry* topic = state_.topics.empty() ? nullptr : &state_.topics.front();
        if (topic && !topic->topic.IsEmpty())
            info.Format(LoadResString(count == 1 ? 5265 : 5270).c_str(), ShortTopic(topic->topic).c_str(), topic->count);
        accept = LoadResString(6021);
    }
    if (info_) {
        info_->SetText(info.c_str());
        RECT pos = info_->GetPos();
        if (GetLabelTextWidth(info_) > pos.right - pos.left) info_->SetFixedHeight(40);
    }
    if (accept_) accept_->SetText(accept.c_str());
    // Screen readers read the caller before the info, on the window and on
    // the info label (the tab stop).
    SetAccessibleTitle((names + L", " + info).c_str());
    if (info_) info_->SetAttribute(L"accname", (names + L", " + info).c_str());
    FillAvatar(names);
}

void CCallingWindowEx::FillAvatar(const WideText& names) {
    const WideText& id = state_.call.callerId;
    if (!avatar_ || id.IsEmpty()) return;
    WideText picture;
    if (IsHostAppAPIReady()) {
        IPTUIChatManager* chat = GetChatUIManager();
        if (ISessionService* sessions = chat ? chat->GetSessionService() : nullptr)
            sessions->GetBuddySecondText(id, picture);
    } else {
        picture = Cmm::GetVCardFileName(id, GetHostLoginState());
    }
    avatar_->SetImagePath(false, picture);
    avatar_->SetName(names);
    avatar_->SetAvatarBkColor(GetColorForName(id));
}

void CCallingWindowEx::OnAccept() {
    if (IHVPTAppAPI* host = GetHostAppAPI()) host->ReportIncomingCallEvent(0, WideText());
    PostMessage(WM_CLOSE, kAccepted);
}

void CCallingWindowEx::OnDecline() {
    if (IHVPTAppAPI* host = GetHostAppAPI()) host->ReportIncomingCallEvent(1, WideText());
    PostMessage(WM_CLOSE, kDeclined);
}

void CCallingWindowEx::OnNotify(DuiLib::TNotifyUI& msg) {
    if (msg.sType != L"click" || !msg.pSender) return;
    if (msg.pSender == accept_) OnAccept();
    else if (msg.pSender == decline_) OnDecline();
}

void CCallingWindowEx::OnNotification(NotifyCode code, UINT_PTR data, INT_PTR) {
    const int64_t number = static_cast<int64_t>(data);
    const int64_t mine = state_.call.meetingNumber;
    if (!IsWindow() || mine == 0) return;
    if ((code == NotifyCode::CallWindowClosed && mine != number) ||
        (code == NotifyCode::IncomingCallEnded && mine == number))
        PostMessage(WM_CLOSE, kDeclined);
}

void CCallingWindowEx::OnCloseCall(WPARAM code) {
    IHVPTAppAPI* host = GetHostAppAPI();
    if (!host) return;
    host->ReportIncomingCallEvent(2, WideText());
    GetToasterList().RemoveCallWindow(this);
    // Copies: a handler below may close or replace this window's state.
    const IncomingCallRecord call = state_.call;
    state_.ringing = 0;
    state_.ids.clear();
    state_.names.clear();
    if (call.callerId.IsEmpty()) return;
    WideText id = call.callerId;
    switch (code) {
    case kDeclined:
    case kNoAnswer: {
        const IncomingCallNotice notice = NoticeOf(call, code == kNoAnswer ? 1 : 0);
        SendRecordsAt<NotifyCode::IncomingCallDeclined>(&id, &notice);
        break;
    }
    case kAccepted: {
        const IncomingCallNotice notice = NoticeOf(call, 0);
        SendRecord<NotifyCode::IncomingCallAccepted>(notice);
        break;
    }
    case kEnded: {
        const IncomingCallNotice notice = NoticeOf(call, 0);
        SendRecordsAt<NotifyCode::IncomingCallFinished>(&id, &notice);
        break;
    }
    default: break;
    }
}

LRESULT CCallingWindowEx::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_TIMER:
        if (wParam == kRingTimer) {
            KillTimer(kRingTimer);
            PostMessage(WM_CLOSE, kNoAnswer);
            return 0;
        }
        break;
    case WM_CLOSE: OnCloseCall(wParam); break;
    case WM_DESTROY:
        KillTimer(kRingTimer);
        KillTimer(100);
        avatar_ = nullptr;
        names_ = info_ = nullptr;
        accept_ = decline_ = nullptr;
        // A window destroyed without WM_CLOSE leaves the list too.
        GetToasterList().RemoveCallWindow(this);
        break;
    default: break;
    }
    return CQUIWindowBaseImpl::HandleMessage(message, wParam, lParam);
}

void CCallingWindowEx::OnFinalMessage(HWND window) {
    CQUIWindowBaseImpl::OnFinalMessage(window);
    delete this;
}

WideText CCallingWindowEx::NamesText() const { return names_ ? WideText(names_->GetText().GetData()) : WideText(); }
WideText CCallingWindowEx::InfoText() const { return info_ ? WideText(info_->GetText().GetData()) : WideText(); }
WideText CCallingWindowEx::AcceptText() const { return accept_ ? WideText(accept_->GetText().GetData()) : WideText(); }

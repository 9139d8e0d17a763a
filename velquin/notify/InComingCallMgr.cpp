#include "notify/InComingCallMgr.h"

#include <algorithm>
#include <new>

#include "chat/services/IPTUIChatManager.h"
#include "chat/services/ISessionService.h"
#include "host/ICmmConfMgrAPI.h"
#include "host/IHVPTAppAPI.h"
#include "host/IQumoMessenger.h"
#include "host/IHostChat.h"
#include "mainframe/phone/CSorvatForCallMgr.h"
#include "managers/IDirectShareUIManager.h"
#include "managers/ptui_sipcall_plugin_manager.h"
#include "notification/CNotificationCenter.h"
#include "notification/SinkPayloads.h"
#include "notify/CToasterManager.h"
#include "notify/NotifyWindowHelpers.h"
#include "notify/ShellServices.h"
#include "ptui/CHVPTUI.h"
#include "registry/PTUIAccessors.h"
#include "services/MainUIServices.h"
#include "strings/ResourceStrings.h"
#include "utils/UIWindowUtils.h"

namespace {
InComingCallMgr* g_manager = nullptr;

using WideText = Cmm::CStringT<wchar_t>;

const NotifyCode kCallCodes[] = {
    NotifyCode::IncomingCallArrived,  NotifyCode::CallEventWithRecord, NotifyCode::IncomingCallCancelled,
    NotifyCode::IncomingCallMissed,   NotifyCode::CallEventRelayed,    NotifyCode::IncomingCallAccepted,
    NotifyCode::IncomingCallDeclined, NotifyCode::IncomingCallFinished, NotifyCode::SignedOut,
    NotifyCode::DeviceAdded,          NotifyCode::DeviceRemoved,       NotifyCode::MeetingStateChanged};

}  // namespace

InComingCallMgr* CreateInComingCallMgr() {
    if (!g_manager) {
        g_manager = new (std::nothrow) InComingCallMgr();
        if (g_manager) g_manager->RegisterNotifications();
    }
    return g_manager;
}

InComingCallMgr* GetInComingCallMgr() { return g_manager; }

void DeleteInComingCallMgr() {
    delete g_manager;
    g_manager = nullptr;
}

InComingCallMgr::InComingCallMgr() {
    timer_ = Cmm::SetThreadTimer(kTimerMs, this);
    if (IHVIncomingCallHandler* helper = GetIncomingCallHelper()) helper->SetSoundSink(this);
}

InComingCallMgr::~InComingCallMgr() {
    DestroyDeviceHost();
    Uninit();
}

void InComingCallMgr::Uninit() {
    if (timer_) Cmm::KillThreadTimer(timer_);
    timer_ = 0;
    if (!closed_) OnSignedOut();
    closed_ = true;
    CNotificationCenter::GetInstance().Unsubscribe(this);
    if (IHVIncomingCallHandler* helper = GetIncomingCallHelper()) helper->SetSoundSink(nullptr);
}

bool InComingCallMgr::CreateDeviceHost() {
    if (deviceHost_) return true;
    auto* host = new (std::nothrow) CSorvatForCallMgr();
    if (!host || !host->LoadDeviceHostLibrary()) {
        delete host;
        return false;
    }
    deviceHost_ = host;
    return true;
}

void InComingCallMgr::DestroyDeviceHost() {
    // The helper destroys its device through the library and frees it.
    delete deviceHost_;
    deviceHost_ = nullptr;
}

void InComingCallMgr::RegisterNotifications() {
    for (NotifyCode code : kCallCodes) CNotificationCenter::GetInstance().Subscribe(code, this);
}

void InComingCallMgr::OnTimer(HWND, UINT, UINT_PTR, DWORD) {
    if (ringing_ && restartRing_) StartRinging();
}

void InComingCallMgr::OnSoundState(int32_t flag, int32_t state, int32_t soundId) {
    if (flag == 0 && state == 1 && soundId == ringSoundId_ && ringSoundId_ != -1) restartRing_ = true;
}

void InComingCallMgr::StartRinging() {
    if (ringing_ && !restartRing_) return;
    restartRing_ = false;
    ringing_ = true;
    IHVIncomingCallHandler* helper = GetIncomingCallHelper();
    if (!helper) return;
    // The helper tells this manager when the ring ends.
    helper->SetSoundSink(this);
    if (ringSoundId_ != -1) helper->StopSound(ringSoundId_);
    ringSoundId_ = helper->PlayRingSound(WideText(), 1);
}

void InComingCallMgr::StopRinging() {
    if (ringSoundId_ != -1) {
        if (IHVIncomingCallHandler* helper = GetIncomingCallHelper()) helper->StopSound(ringSoundId_);
    }
    ringSoundId_ = -1;
    ringing_ = false;
    restartRing_ = false;
}

void InComingCallMgr::SetOption(int option) {
    if (!deviceHost_) return;
    if (option == 0) deviceHost_->SetCallOptionToZero();
    else if (option == 1) deviceHost_->SetCallOptionToOne();
    else if (option == 2) deviceHost_->SetCallOptionToTwo();
}

void InComingCallMgr::OptionAfterListChange() {
    if (!calls_.empty()) return SetOption(0);
    IHVPTAppAPI* host = GetHostAppAPI();
    const int state = host ? host->IsInMeeting() : 0;
    if (state == 0) SetOption(2);
    else if (state == 2) SetOption(1);
}

void InComingCallMgr::ResetRunningEvent() {
    if (CHVPTUI* ui = GetHVPTUI()) ui->SignalRunningEvent(0);
}

void InComingCallMgr::UpdateDeviceOption() {
    ptui_sipcall_plugin_manager* sip = GetSipcallPluginManager();
    if ((sip && sip->IsSipCallActive()) || !calls_.empty()) SetOption(0);
    else SetOption(sip && sip->IsSipCallIdle() ? 2 : 1);
    ResetRunningEvent();
}

void InComingCallMgr::DeclineAllForSipCall() {
    IHVPTAppAPI* host = GetHostAppAPI();
    if (!host) return;
    StopRinging();
    const std::vector<IncomingCallRecord> calls = std::move(calls_);
    calls_.clear();
    for (const IncomingCallRecord& call : calls) host->DeclineMeetingCall(call, LoadResString(4003));
    SetOption(1);
}

void InComingCallMgr::SyncAudioDevices() {
    IHVIncomingCallHandler* helper = GetIncomingCallHelper();
    if (!helper) return;
    int speakerIndex = 0, micIndex = 0;
    WideText speaker, microphone;
    helper->GetSelectedSpeaker(speakerIndex, speaker);
    helper->GetSelectedMicrophone(micIndex, microphone);
    const int option = deviceHost_ ? deviceHost_->GetRecommendedAecOption(speaker, microphone) : 1;
    helper->SetRecommendedAecOption(option);
}

void InComingCallMgr::PassToCallWindow(int value) {
    if (deviceHost_) deviceHost_->UpdateOptionZeroFlag(value);
}

void InComingCallMgr::SetCallWindowValue(int value) { SetOption(value); }

void InComingCallMgr::RunCallWindowShowStep() {
    if (deviceHost_) deviceHost_->SyncState();
}

int InComingCallMgr::OnDeviceEvent(int32_t, int32_t, int32_t) {
    if (!closed_) SyncAudioDevices();
    return 1;
}

int InComingCallMgr::OnDeviceEventSecond(int32_t, int32_t, int32_t) {
    if (!closed_) UpdateDeviceOption();
    return 1;
}

const IncomingCallRecord* InComingCallMgr::FindCall(int64_t meetingNumber) const {
    for (const IncomingCallRecord& call : calls_) {
        if (call.meetingNumber == meetingNumber) return &call;
    }
    return nullptr;
}

bool InComingCallMgr::RemoveCall(int64_t meetingNumber) {
    const size_t before = calls_.size();
    calls_.erase(std::remove_if(calls_.begin(), calls_.end(),
                                [&](const IncomingCallRecord& c) { return c.meetingNumber == meetingNumber; }),
                 calls_.end());
    return calls_.size() != before;
}

void InComingCallMgr::OnNotification(NotifyCode code, UINT_PTR data, INT_PTR value) {
    if (closed_) return;
    switch (code) {
    case NotifyCode::IncomingCallArrived:
        if (const IncomingCallRecord* call = ReadRecord<NotifyCode::IncomingCallArrived>(data, value)) OnIncomingCall(*call);
        break;
    case NotifyCode::IncomingCallCancelled:
        if (const IncomingCallRecord* call = ReadRecord<NotifyCode::IncomingCallCancelled>(data, value))
            OnCallCancelled(*call);
        break;
    case NotifyCode::IncomingCallMissed:
        if (const IncomingCallRecord* call = ReadRecord<NotifyCode::IncomingCallMissed>(data, value)) OnCallMissed(*call);
        break;
    case NotifyCode::IncomingCallAccepted:
        if (const IncomingCallNotice* notice = ReadRecord<NotifyCode::IncomingCallAccepted>(data, value)) OnAccept(*notice);
        break;
    case NotifyCode::IncomingCallDeclined:
        if (const IncomingCallNotice* notice = ReadValue<NotifyCode::IncomingCallDeclined>(value))
            OnDecline(ReadData<NotifyCode::IncomingCallDeclined>(data), *notice);
        break;
    case NotifyCode::IncomingCallFinished:
        if (const IncomingCallNotice* notice = ReadValue<NotifyCode::IncomingCallFinished>(value)) OnCallEnded(*notice);
        break;
    case NotifyCode::SignedOut: OnSignedOut(); break;
    case NotifyCode::MeetingStateChanged:
        if (deviceHost_) {
            if (data == 0) SetOption(2);
            else if (data == 2) SetOption(1);
        }
        break;
    case NotifyCode::DeviceAdded: OnDeviceAccept(); break;
    case NotifyCode::DeviceRemoved: OnDeviceDecline(); break;
    default: break;  // 49 and 50 change nothing
    }
}

void InComingCallMgr::OnIncomingCall(const IncomingCallRecord& call) {
    IHVPTAppAPI* host = GetHostAppAPI();
    if (!host) return;
    if (host->GetCurrentMeetingNumber() == call.meetingNumber) return;
    calls_.push_back(call);
    GetShellServices().MoveMouseByZero();
    GetToasterList().ShowCallWindow(call);
    ptui_sipcall_plugin_manager* sip = GetSipcallPluginManager();
    if (sip && sip->IsSipCallIdle()) StartRinging();
    SetOption(0);
    ResetRunningEvent();
}

void InComingCallMgr::OnCallCancelled(const IncomingCallRecord& call) {
    if (!GetHostAppAPI()) return;
    RemoveCall(call.meetingNumber);
    if (calls_.empty()) {
        StopRinging();
        SetOption(1);
    }
    CloseCallWindow(GetToasterList(), call.meetingNumber, 3);
    RecordCallInChat(call, call.callerId);
}

void InComingCallMgr::OnCallMissed(const IncomingCallRecord& call) {
    if (!GetHostAppAPI()) return;
    RemoveCall(call.meetingNumber);
    if (calls_.empty()) {
        StopRinging();
        OptionAfterListChange();
    }
    CloseCallWindow(GetToasterList(), call.meetingNumber, 4);
    const WideText callerId = ResolvedCallerId(call.callerId);
    ToastRequest toast;
    toast.key = callerId;
    toast.sessionId = callerId;
    toast.name = call.callerName;
    toast.kind = 6;
    if (ISessionService* sessions = ChatSessionService()) {
        WideText name;
        if (sessions->GetDisplayName(name, callerId, 0) && !name.IsEmpty()) toast.name = name;
        sessions->GetBuddySecondText(callerId, toast.picture);
    }
    ShowToaster(GetToasterList(), toast);
    ResetRunningEvent();
    RecordCallInChat(call, callerId);
}

// The id a caller is known by now: the first of the messenger's alias list
// for it when it has one, else the id itself.
WideText InComingCallMgr::ResolvedCallerId(const WideText& callerId) {
    ns_qumo_messager::IQumoMessenger* messenger = GetHostMessenger();
    ns_qumo_messager::IQumoMessenger::IdList aliases;
    if (!messenger || callerId.IsEmpty() || messenger->GetAliasList(callerId, aliases) <= 0 || aliases.empty() ||
        aliases.front().IsEmpty())
        return callerId;
    return aliases.front();
}

// What the chat keeps of a cancelled or missed call while the host is not
// signed in to the chat: the chat UI manager records it for a known caller.
void InComingCallMgr::RecordCallInChat(const IncomingCallRecord& call, const WideText& callerId) {
    const int login = GetHostLoginState();
    if ((login != 0 && login != 2) || IsHostAppAPIReady()) return;
    ns_qumo_messager::IQumoMessenger* messenger = GetHostMessenger();
    if (!messenger || !messenger->FindBuddy(callerId, 0, 0)) return;
    IHVPTAppAPI* host = GetHostAppAPI();
    if (IPTUIChatManager* chat = GetChatUIManager())
        chat->RecordCallInChat(host ? host->IsInMeeting() : 0, call.meetingNumber, callerId);
}

void InComingCallMgr::OnAccept(const IncomingCallNotice& notice) {
    ptui_sipcall_plugin_manager* sip = GetSipcallPluginManager();
    if (sip) sip->OnMeetingCallAccepted();
    StopRinging();
    const IncomingCallRecord* listed = FindCall(notice.meetingNumber);
    if (!listed) return;
    const IncomingCallRecord call = *listed;
    IHVPTAppAPI* host = GetHostAppAPI();
    std::vector<IncomingCallRecord> others = std::move(calls_);
    calls_.clear();
    for (const IncomingCallRecord& other : others) {
        if (other.meetingNumber != call.meetingNumber && other.active && host)
            host->DeclineMeetingCall(other, LoadResString(4003));
    }
    CloseCallWindow(GetToasterList(), call.meetingNumber, 1);
    if (!host) return;
    if (IDirectShareUIManager* share = GetDirectShareUIManager()) share->StopDirectShare();
    const int state = host->IsInMeeting();
    if ((state == 1 || state == 2) && host->GetCurrentMeetingNumber() != call.meetingNumber &&
        !host->IsMeetingLeaveBlocked()) {
        // The host's answer is not waited for: the call is accepted anyway.
        host->RequestLeaveMeeting(WideText(), WideText(L"0"));
    }
    host->AcceptMeetingCall(call, LoadResString(4002), 0);
    CNotificationCenter::GetInstance().Send(NotifyCode::CallWindowClosed, static_cast<UINT_PTR>(call.meetingNumber), 0);
    SetOption(1);
}

void InComingCallMgr::OnDecline(const WideText* callerId, const IncomingCallNotice& notice) {
    const IncomingCallRecord* listed = FindCall(notice.meetingNumber);
    if (!listed) return;
    const IncomingCallRecord call = *listed;
    StopRinging();
    if (callerId && !callerId->IsEmpty()) {
        if (ns_qumo_messager::IQumoMessenger* messenger = GetHostMessenger())
            messenger->DeclineMeetingCall(call.meetingNumber);
    }
    if (IHVPTAppAPI* host = GetHostAppAPI()) host->DeclineMeetingCall(call, LoadResString(4003));
    RemoveCall(call.meetingNumber);
    ResetRunningEvent();
    CNotificationCenter::GetInstance().Send(NotifyCode::IncomingCallEnded, static_cast<UINT_PTR>(call.meetingNumber), 0);
    OptionAfterListChange();
}

void InComingCallMgr::OnCallEnded(const IncomingCallNotice& notice) {
    if (!FindCall(notice.meetingNumber)) return;
    StopRinging();
    RemoveCall(notice.meetingNumber);
    CNotificationCenter::GetInstance().Send(NotifyCode::IncomingCallEnded, static_cast<UINT_PTR>(notice.meetingNumber), 0);
    OptionAfterListChange();
    ResetRunningEvent();
}

void InComingCallMgr::OnSignedOut() {
    StopRinging();
    GetToasterList().DestroyAll();
    calls_.clear();
}

void InComingCallMgr::OnDeviceAccept() {
    IHVPTAppAPI* host = GetHostAppAPI();
    if (!host) return;
    host->SetDeviceCallState(1);
    if (calls_.empty() || calls_.front().meetingNumber == host->GetCurrentMeetingNumber()) return;
    IncomingCallNotice notice;
    notice.meetingNumber = calls_.front().meetingNumber;
    notice.shown = calls_.front().ShowFlag();
    notice.further = calls_.front().further;
    SendRecord<NotifyCode::IncomingCallAccepted>(notice);
}

void InComingCallMgr::OnDeviceDecline() {
    IHVPTAppAPI* host = GetHostAppAPI();
    if (!host) return;
    if (calls_.empty()) {
        if (host->IsInMeeting() == 2) SetOption(1);
        host->SetDeviceCallState(2);
        return;
    }
    if (calls_.front().meetingNumber == host->GetCurrentMeetingNumber()) return;
    const IncomingCallRecord call = calls_.front();
    IncomingCallNotice notice;
    notice.meetingNumber = call.meetingNumber;
    notice.shown = call.ShowFlag();
    notice.further = call.further;
    WideText id = call.callerId;
    SendRecordsAt<NotifyCode::IncomingCallDeclined>(&id, &notice);
}

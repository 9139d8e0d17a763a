// Messenger events, connection to groups: each becomes its numbered
// notification with the record the chat subscribers read.
#include "chat/services/ISessionService.h"
#include "host/IHVPTAppAPI.h"
#include "images/PictureCache.h"
#include "managers/ptui_sipcall_plugin_manager.h"
#include "chat/services/ChatPayloads.h"
#include "notification/SinkPayloads.h"
#include "registry/PTUIAccessors.h"
#include "host/IQumoMessenger.h"
#include "notification/ThreadTimers.h"
#include "notify/CToasterManager.h"
#include "ptui/CHVPTUI.h"
#include "ptui/SinkNotify.h"
#include "sinks/MessengerHostRecords.h"

using namespace sinknotify;
using namespace ns_qumo_messager;

namespace {
constexpr UINT kConnectionTimerMs = 15000;

IQumoMessenger* MessengerOf(IHVPTAppAPI* api) {
    return api ? api->GetMessenger() : nullptr;
}

// The messenger's record of a buddy, when it knows the buddy.
bool FindBuddy(IQumoMessenger* messenger, const WideText& id, qBuddyInfo& info) {
    return messenger && messenger->FindBuddy(id, info);
}

template <NotifyCode C>
void SendNotice(INT_PTR number, const WideText& first, const WideText& second, const WideText& third) {
    SendRecord<C>(SessionNoticeRecord{first, second, third, WideText()}, number);
}
}  // namespace

void CHVPTUI::OnMessengerConnected() {
    KillTimerOf(connectionTimer_);
    GetToasterList().SetReminderEnabled(false);
    Send(NotifyCode::MessengerDisconnected);
}

void CHVPTUI::OnMessengerConnectState(int32_t state) {
    if (state == 0) {
        KillTimerOf(connectionTimer_);
        SetTimerOn(connectionTimer_, kConnectionTimerMs, this);
        if (ISessionService* sessions = GetChatSubManager2()) sessions->RefreshSessions();
    }
    Send(NotifyCode::MessengerConnectionChanged, static_cast<UINT_PTR>(state));
}

void CHVPTUI::OnBuddyListLoaded(INT_PTR, INT_PTR) { Post(NotifyCode::MyPresenceChanged); }
void CHVPTUI::OnSessionListLoaded() { Post(NotifyCode::SessionListReloaded); }

void CHVPTUI::OnBuddyInfoUpdated(const WideText& buddyId) {
    SessionNoticeRecord rec{buddyId};
    qBuddyInfo buddy;
    if (!FindBuddy(MessengerOf(hostApi_), buddyId, buddy)) return;
    // The picture file may have changed under the same name.
    if (!buddy.picturePath.IsEmpty()) ReloadFilePicture(false, buddy.picturePath.GetString());
    rec.second = buddy.name;
    SendRecord<NotifyCode::BuddyDetailsChanged>(rec);
}

void CHVPTUI::OnSessionTextEvent(const WideText& text, int32_t flag) {
    if (!text.IsEmpty() && flag == 0) SendRecord<NotifyCode::SessionTextEvent>(text);
}

void CHVPTUI::OnBuddyEventA(INT_PTR ids) { SendRecordAt<NotifyCode::BuddiesChanged>(HostRecord<NotifyTextList>(ids)); }
void CHVPTUI::OnBuddyEventAlias(INT_PTR ids) { OnBuddyEventA(ids); }
void CHVPTUI::OnBuddyEventB(INT_PTR groupIds) { SendRecordAt<NotifyCode::GroupsChanged>(HostRecord<NotifyTextList>(groupIds)); }
void CHVPTUI::OnBuddyEventC(INT_PTR a) { SendRecordAt<NotifyCode::BuddyChanged>(HostRecord<WideText>(a)); }
void CHVPTUI::OnBuddyEventD(int32_t a) { Send(NotifyCode::DirectoryChanged, static_cast<UINT_PTR>(a)); }
void CHVPTUI::OnBuddyEventE(INT_PTR groupId) { SendRecordAt<NotifyCode::GroupChanged>(HostRecord<NotifyText>(groupId)); }
void CHVPTUI::OnBuddyPairA(INT_PTR groupId, INT_PTR memberIds) {
    SendRecordsAt<NotifyCode::ChatListReloadRequested>(HostRecord<NotifyText>(groupId),
                                                        HostRecord<NotifyTextList>(memberIds));
}
void CHVPTUI::OnBuddyPairB(INT_PTR groupId, INT_PTR memberIds) {
    SendRecordsAt<NotifyCode::MembersRemovedFromGroup>(HostRecord<NotifyText>(groupId),
                                                        HostRecord<NotifyTextList>(memberIds));
}
void CHVPTUI::OnBuddyPairC(int32_t a, INT_PTR b) {
    SendRecordAt<NotifyCode::BuddiesChangedSet>(HostRecord<NotifyTextSet>(b), a);
}

void CHVPTUI::OnSessionListFlag(INT_PTR, int32_t flag) {
    Post(NotifyCode::SessionListReloaded, 0, flag != 0 ? 1 : 0);
    Post(NotifyCode::SessionListChanged);
}

void CHVPTUI::OnBuddyListForId(const WideText& id, WideTextList list) {
    SendRecords<NotifyCode::BuddyListForId>(id, list);
    SessionNoticeRecord rec{id};
    IQumoMessenger* messenger = MessengerOf(hostApi_);
    qBuddyInfo buddy;
    if (!FindBuddy(messenger, id, buddy)) return;
    rec.second = buddy.name;
    messenger->Subscribe(id, 1);
    SendRecord<NotifyCode::BuddyDetailsChanged>(rec);
}

void CHVPTUI::OnIdListEvent(int32_t a, WideTextList list) { SendRecord<NotifyCode::BuddyIdsChanged>(list, a); }
void CHVPTUI::OnIdListEventAlt(int32_t a, WideTextList list) { SendRecord<NotifyCode::BuddyIdsChanged>(list, a); }

void CHVPTUI::OnBuddyIdsEvent(const WideTextList& list) {
    for (const WideText& id : list) SendRecord<NotifyCode::BuddyChanged>(id);
}

// The host's two numbers hold no list of contacts: the control goes out with
// its kind and no list.
void CHVPTUI::OnBuddyPairD(int32_t, int32_t b) { SendRecordAt<NotifyCode::PresenceSubscriptionControl>(nullptr, b); }

void CHVPTUI::OnSessionNotice(const WideText& first, int32_t a, const WideText& second) {
    SessionNoticeRecord rec{first, second};
    SendRecord<NotifyCode::SessionNotice>(rec, a);
}
void CHVPTUI::OnSessionNoticeSecond(INT_PTR, const WideText& second) { SendNotice<NotifyCode::SessionNotice>(0, L"", second, L""); }
void CHVPTUI::OnSessionRemoved(const WideText& first, int32_t a) {
    SendNotice<NotifyCode::SessionRemoved>(a, first, L"", L"");
    if (IQumoMessenger* messenger = MessengerOf(hostApi_)) messenger->SetSessionFlag(first, 1, 1);
}
void CHVPTUI::OnSessionCleared(INT_PTR) { SendNotice<NotifyCode::SessionRemoved>(0, L"", L"", L""); }

void CHVPTUI::OnSessionNoticeC(const WideText& second, int32_t a) {
    SendRecord<NotifyCode::SessionNoticeSecond>(SessionNoticeRecord{L"", second}, a);
}
void CHVPTUI::OnSessionNoticeD(const WideText& third, int32_t a) {
    SessionNoticeRecord rec{L"", L"", third};
    SendRecord<NotifyCode::DirectoryResults>(rec, a);
}
void CHVPTUI::OnSessionNoticeE(const WideText& third, int32_t a) {
    if (ptui_sipcall_plugin_manager* sip = GetSipcallPluginManager()) sip->PassThrough13(third, a);
    SendRecord<NotifyCode::DirectorySearchNotice>(SessionNoticeRecord{L"", L"", third}, a);
}

void CHVPTUI::OnSessionNoticeRecord(const void* record) {
    if (!record) return;
    const auto& host = *static_cast<const qNoticeRecord*>(record);
    OnSessionNoticeC(host.first, host.fourth);
}

void CHVPTUI::OnSessionNoticeF() { Send(NotifyCode::SessionNoticeEmpty); }

void CHVPTUI::OnSessionNoticeG(const WideText& second, const WideText& value) {
    SendRecords<NotifyCode::EmailInvitationResult>(value, SessionNoticeRecord{L"", second});
}

void CHVPTUI::OnMessageTextEvent(const WideText& text, INT_PTR) {
    IQumoMessenger* messenger = MessengerOf(hostApi_);
    if (!text.IsEmpty() && messenger) messenger->Subscribe(text, 0);
    Post(NotifyCode::ContactRequestsArrived);
    Post(NotifyCode::UnreadChanged, 0, 1);
}

void CHVPTUI::OnPresenceEventA(int32_t a) {
    Post(NotifyCode::UnreadChanged, 0, 1);
    Send(NotifyCode::ContactRequestsChanged, static_cast<UINT_PTR>(a), 1);
}
void CHVPTUI::OnPresenceEventB(int32_t a) {
    Post(NotifyCode::UnreadChanged, 0, 1);
    Send(NotifyCode::ContactRequestsChanged, static_cast<UINT_PTR>(a), 0);
}
void CHVPTUI::OnPresenceReset(INT_PTR) {
    Post(NotifyCode::UnreadChanged, 0, 0);
    Send(NotifyCode::ContactRequestsChanged, 0, 0);
}

void CHVPTUI::OnCallStateRecord(const void* record, int32_t kind) {
    Post(NotifyCode::ContactRequestAnswer, 0, kind);
    if (!record) return;
    const int data = kind == 424 ? 4 : kind == 426 ? 5 : 3;
    SendRecord<NotifyCode::ContactRequestResult>(static_cast<const qCallRecord*>(record)->second, data);
}

void CHVPTUI::OnPresenceRecord(const void* record) {
    Post(NotifyCode::UnreadChanged, 0, 1);
    if (record) Send(NotifyCode::ContactRequestsChanged, Addr(static_cast<const qCallRecord*>(record)->second), 1);
}

void CHVPTUI::OnPresenceRecordFull(const void* record) {
    Post(NotifyCode::UnreadChanged, 0, 1);
    Send(NotifyCode::ContactRequestsChanged, reinterpret_cast<UINT_PTR>(record), 2);
    SendNotice<NotifyCode::SessionRemoved>(0, L"", L"", L"");
}

void CHVPTUI::OnPresenceResetAlt(INT_PTR p) { OnPresenceReset(p); }

void CHVPTUI::OnCallRecord(const void* record) {
    if (!record) return;
    const auto& host = *static_cast<const qCallRecord*>(record);
    if (host.flag != 0) return;
    SendRecordAt<NotifyCode::ContactRequestRecord>(&host);
    SendRecord<NotifyCode::ContactRequestResult>(host.second);
}

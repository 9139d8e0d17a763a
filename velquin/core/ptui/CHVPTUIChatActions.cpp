// Messenger chat actions (notification 171), reminders, starred sessions,
// message edits, session lists and account notices.
#include "chat/services/ISessionService.h"
#include "container/CHVWndContainer.h"
#include "host/HostServices.h"
#include "invoke/CMethodInvokeManager.h"
#include "invoke/MethodInvoke.h"
#include "registry/PTUIAccessors.h"
#include "strings/ResourceStrings.h"
#include "host/IHVPTAppAPI.h"
#include "host/IHostChat.h"
#include "host/IQumoMessenger.h"
#include "chat/services/ChatPayloads.h"
#include "notification/SinkPayloads.h"
#include "ptui/CHVPTUI.h"
#include "ptui/SinkNotify.h"
#include "sinks/MessengerHostRecords.h"
#include "utils/WebAddress.h"

using namespace sinknotify;
using namespace ns_qumo_messager;

namespace {
UINT_PTR U(int32_t v) { return static_cast<UINT_PTR>(v); }

struct ActionTexts {
    WideText first, second, third, fourth;
};

void SendAction(UINT_PTR data, int32_t kind, const ActionTexts& t, int32_t a = 0, int32_t b = 0, int32_t c = 0) {
    ChatActionRecord rec;
    rec.kind = kind;
    rec.first = t.first;
    rec.second = t.second;
    rec.third = t.third;
    rec.fourth = t.fourth;
    rec.a = a, rec.b = b, rec.c = c;
    SendRecord<NotifyCode::FileShared>(rec, static_cast<INT_PTR>(data));
}

void SendStarred(const WideText& id) {
    StringSetRecord rec;
    rec.items.insert(id);
    SendRecord<NotifyCode::StarredContactsChanged>(rec);
}
}  // namespace

void CHVPTUI::OnChatActionKind0(const WideText& second, const WideText& third, int32_t a, int32_t b, int32_t c) {
    SendAction(0, 0, {L"", second, third}, a, b, c);
}
void CHVPTUI::OnChatActionKind1(const WideText& second, int32_t a, int32_t b, int32_t c) {
    SendAction(0, 1, {L"", second}, a, b, c);
}
void CHVPTUI::OnChatActionKind10Fixed(const WideText& second, const WideText& third) {
    SendAction(5003, 10, {L"", second, third}, 100);
}
void CHVPTUI::OnChatActionKind9Fixed(const WideText& second) { SendAction(5003, 9, {L"", second}, 100); }
void CHVPTUI::OnChatActionKind4(const WideText& second, const WideText& third, int32_t a) {
    SendAction(U(a), 4, {L"", second, third});
}
void CHVPTUI::OnChatActionKind6(const WideText& second, const WideText& third, const WideText& first, INT_PTR,
                                const WideText& fourth, int32_t a) {
    SendAction(U(a), 6, {first, second, third, fourth});
}
void CHVPTUI::OnFileMessageAction(const WideText& second, const WideText& session, const WideText& message, INT_PTR,
                                  int32_t a) {
    void* file = nullptr;
    WideText fileId;
    FindMessageFileObject(session, message, file, &fileId);
    WideText name;
    IHVFileObjectProvider* files = GetHostAppAPISlot22();
    if (file && files && files->GetFileObjectName(file, name)) {
        SendAction(U(a), 6, {session, second, name, fileId});
        SendRecord<NotifyCode::MessageSendState>(TextTripleRecord{session, fileId}, a);
    }
    ReleaseHostFileObject(file);
}
void CHVPTUI::OnChatActionKind7(const WideText& second, const WideText& third, int32_t a) {
    SendAction(U(a), 7, {L"", second, third});
}
void CHVPTUI::OnChatActionKind9(const WideText& second, const WideText& third, int32_t a) {
    SendAction(U(a), 9, {L"", second, third}, 100);
}
void CHVPTUI::OnChatActionKind10(const WideText& second, const WideText& third, int32_t a) {
    SendAction(U(a), 10, {L"", second, third}, 100);
}
void CHVPTUI::OnChatActionKind11(const WideText& second, const WideText& third, int32_t a) {
    SendAction(U(a), 11, {L"", second, third}, 0);
}
void CHVPTUI::OnChatActionKind12(int32_t a, const WideText& second, const WideText& third, const WideText& fourth) {
    SendAction(U(a), 12, {L"", second, third, fourth}, 0);
}
void CHVPTUI::OnChatActionKind13(const WideText& third) { SendAction(0, 13, {L"", L"", third}); }
void CHVPTUI::OnChatActionKind2(const WideText& third) { SendAction(0, 2, {L"", L"", third}); }
void CHVPTUI::OnChatActionKind3(const WideText& third) { SendAction(0, 3, {L"", L"", third}); }

void CHVPTUI::OnChatActionFromRecord(const void* record) {
    if (!record) return;
    const auto& host = *static_cast<const qChatActionRecord*>(record);
    static const int32_t kKinds[4] = {12, 5, 8, 14};
    ChatActionRecord rec;
    rec.kind = host.kind >= 0 && host.kind < 4 ? kKinds[host.kind] : 0;
    rec.third = host.text;
    rec.set = host.set;
    rec.fourth = host.text2;
    rec.hostRecord = record;
    SendRecord<NotifyCode::FileShared>(rec);
}

void CHVPTUI::OnSessionsReorderedAlias() { OnSessionsReordered(); }
// The host's number is no request id: the failure flag goes out beside none.
void CHVPTUI::OnBuddyPairE(int32_t, int32_t b) { SendRecordAt<NotifyCode::PersonalNoteAnswer>(nullptr, b); }
// The note's answer: notification 278 with the request id and the failure flag.
void CHVPTUI::OnPersonalNoteResult(const WideText& requestId, int32_t failed) {
    WideText id = requestId;
    SendRecord<NotifyCode::PersonalNoteAnswer>(id, failed);
}
void CHVPTUI::OnReminderValue(int32_t a) { Send(NotifyCode::SessionInfoRefresh, U(a)); }

void CHVPTUI::OnReminderText(INT_PTR a, const WideText& text, int32_t b, int32_t c) {
    TextTwoValuesRecord rec{text, b, c};
    SendRecordsAt<NotifyCode::SessionInfoRefreshOne>(HostRecord<WideText>(a), &rec);
}
void CHVPTUI::OnReminderTextValue(INT_PTR a, const WideText& text, int32_t value) {
    TextValueRecord rec{text, value};
    SendRecordsAt<NotifyCode::MessageContentRefresh>(HostRecord<WideText>(a), &rec);
}
void CHVPTUI::OnReminderPair(INT_PTR a, INT_PTR b) {
    SendRecordsAt<NotifyCode::MessagesContentRefresh>(HostRecord<WideText>(a), HostRecord<NotifyTextList>(b));
}

void CHVPTUI::OnBuddyStatusText(const WideText& id) {
    IQumoMessenger* messenger = hostApi_ ? hostApi_->GetMessenger() : nullptr;
    if (!messenger) return;
    if (messenger->GetMyJid() == id) {
        Post(NotifyCode::MyPresenceChanged);
        return;
    }
    SendRecord<NotifyCode::BuddyStatusTextChanged>(SessionNoticeRecord{id});
}

void CHVPTUI::OnContactRequestType(int32_t a, int32_t type) {
    if (type == 2 || type == 3) Send(NotifyCode::ContactRequestType, U(a));
}
void CHVPTUI::OnContactList(WideTextList list) { SendRecord<NotifyCode::ContactsRemoved>(list); }

void CHVPTUI::OnMessageEdited(const void* record, int32_t b) {
    if (!record) return;
    SendRecord<NotifyCode::MessageDeletedWithNotice>(*static_cast<const qMessageChangeRecord*>(record), b);
    SendRecord<NotifyCode::UnreadChanged>(static_cast<const qMessageChangeRecord*>(record)->third);
}

void CHVPTUI::OnMessageDeleted(const void* record, int32_t b) {
    if (!record) return;
    SendRecord<NotifyCode::MessageEdited>(*static_cast<const qMessageChangeRecord*>(record), b);
    if (b != 0) SendRecord<NotifyCode::SessionReloaded>(static_cast<const qMessageChangeRecord*>(record)->second);
}

// The host's pair names no message: the result travels without one.
void CHVPTUI::OnMessagePairSwappedB(INT_PTR, int32_t b) { Send(NotifyCode::MessageSendState, U(b)); }

void CHVPTUI::OnSessionsChangedAll() {
    Post(NotifyCode::SessionsChanged);
    Post(NotifyCode::SessionListReloaded);
}

void CHVPTUI::OnSessionsAdded(const WideTextList& list) { SendSessionsChanged(1, list); }
void CHVPTUI::OnSessionsRemoved(const WideTextList& list) { SendSessionsChanged(-1, list); }

void CHVPTUI::SendSessionsChanged(int direction, const WideTextList& list) {
    SendRecord<NotifyCode::SessionsChanged>(list, direction);
    Post(NotifyCode::SessionListReloaded);
    Post(NotifyCode::SessionListChanged);
    // Each id in turn, as the buddy event the lists listen to (191).
    for (const WideText& id : list) SendRecord<NotifyCode::BuddyChanged>(id);
}

void CHVPTUI::OnFileShareRecord(const void* record) {
    if (!record) return;
    FileShareRecord rec = static_cast<const qFileShareRecord*>(record)->share;
    SendRecord<NotifyCode::BuddyDetailsAnswer>(rec);
}

void CHVPTUI::OnEmojiValueA(int32_t a) { Send(NotifyCode::GiphyListResult, U(a)); }
void CHVPTUI::OnEmojiValueB(INT_PTR a) { SendRecordAt<NotifyCode::GiphySearchResult>(HostRecord<GiphySearchResult>(a)); }
void CHVPTUI::OnEmojiValueC(INT_PTR a) { SendRecordAt<NotifyCode::GiphyDownloaded>(HostRecord<GiphyDownloadEvent>(a)); }

void CHVPTUI::OnStringListValues(const WideTextList& list, int32_t a, int32_t b) {
    StringListValuesRecord rec{list, a, b};
    SendRecord<NotifyCode::AllFilesRefresh>(rec);
}

namespace {
// The policy notice goes up once the current message is handled.
void PostPolicyNotice(const WideText& text) {
    CHVWndContainer& container = CHVWndContainer::GetInstance();
    PostMethodInvoke(GetMethodInvokeWnd(), NewMethodInvoke<WideText, DLG_CMD_CODE>(
                                               &container, &CHVWndContainer::ShowPolicyNoticeDialog, text,
                                               static_cast<DLG_CMD_CODE>(-1)));
}
}  // namespace

void CHVPTUI::OnPolicyNoticePair(int32_t a, int32_t b) {
    // The host's number names no buddy: the line's kind goes out beside none.
    SendRecordAt<NotifyCode::BuddyEventLine>(nullptr, b);
    ISessionService* sessions = GetChatSubManager2();
    if (b != 12 || !sessions) return;
    WideText name;
    bool channel = false;
    sessions->LookupSessionName(a, name, channel);
    WideText text;
    text.Format(LoadResString(33609).GetString(), name.GetString());
    PostPolicyNotice(text);
}

void CHVPTUI::OnUnreadReset() {
    Send(NotifyCode::StarredSessionsChanged);
    Send(NotifyCode::SessionListChanged, 1);
}

void CHVPTUI::OnSessionMembersRaw(const void* record) {
    const auto* answer = static_cast<const HostPersonalGroupAnswer*>(record);
    if (!answer || !answer->done) return;
    SessionMembersRecord rec;
    rec.kind = answer->resultKind;
    rec.id = answer->groupId;
    rec.value = answer->errorCode;
    rec.personalGroup = answer;
    SendRecord<NotifyCode::SessionMembersAnswer>(rec);
}

void CHVPTUI::OnSessionMembers(const void* record) {
    if (!record) return;
    const auto& host = *static_cast<const qSessionMembersRecord*>(record);
    if (host.kind == 0) return;
    const SessionMembersRecord rec{host.kind, host.id, L"", 0, host.list, host.s1, host.s2};
    SendRecord<NotifyCode::SessionMembersAnswer>(rec);
}

void CHVPTUI::OnStarredLoaded() {
    IQumoMessenger* messenger = hostApi_ ? hostApi_->GetMessenger() : nullptr;
    std::vector<WideText> starred;
    if (!messenger || !messenger->GetStarredList(starred) || starred.empty()) return;
    StringSetRecord rec;
    rec.items.insert(starred.begin(), starred.end());
    SendRecord<NotifyCode::StarredContactsChanged>(rec);
    Post(NotifyCode::StarredContactsLoaded);
}
void CHVPTUI::OnStarredAdded(const WideText& id) { SendStarred(id); }
void CHVPTUI::OnStarredChanged(const WideText& id, INT_PTR) {
    SendRecord<NotifyCode::ContactNotice>(id);
    SendStarred(id);
}
void CHVPTUI::OnStarredIfSet(const WideText& id, int32_t flag) {
    if (flag != 0) SendStarred(id);
}
void CHVPTUI::OnStarredIfSetAlt(const WideText& id, int32_t flag) {
    if (flag != 0) SendStarred(id);
}

void CHVPTUI::OnOpenWebLink(INT_PTR, INT_PTR, const WideText& address, INT_PTR) {
    if (hostApi_ && IsWebAddress(address)) hostApi_->OpenWebPage(5, address);
}

// The host's number names no file: the rows read a file id, so the number
// goes out beside none.
void CHVPTUI::OnSessionFlagValue(INT_PTR, int32_t a, INT_PTR) { SendRecordAt<NotifyCode::FileObjectChanged>(nullptr, a); }

void CHVPTUI::OnAccountNoticeType(int32_t type) {
    static const NotifyCode kCodes[3] = {NotifyCode::SessionInfoRefresh, NotifyCode::AccountLimitsChanged,
                                          NotifyCode::AccountLimitsRenewed};
    if (type >= 0 && type < 3) {
        Send(kCodes[type]);
    } else if (type == 3) {
        IHVUserProfile* profile = GetHostAppAPISlot37();
        if (profile && profile->IsPolicyRestricted()) PostPolicyNotice(LoadResString(33605));
    }
}

// Whether an address from outside is an http or https address.
bool CHVPTUI::IsWebAddress(const WideText& address) {
    return IsHttpAddress(address);
}

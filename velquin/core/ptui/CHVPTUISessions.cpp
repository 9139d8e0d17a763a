// Messenger events of sessions, history, directory, devices, messages and
// files: each becomes its numbered notification with its record.
#include "chat/services/IPTUIChatDataManager.h"
#include "chat/services/ISessionService.h"
#include "managers/IPTUIDeviceListManager.h"
#include "chat/services/ChatPayloads.h"
#include "notification/SinkPayloads.h"
#include "ptui/CHVPTUI.h"
#include "registry/PTUIAccessors.h"
#include "ptui/SinkNotify.h"
#include "sinks/MessengerHostRecords.h"

using namespace sinknotify;
using namespace ns_qumo_messager;

namespace {
UINT_PTR U(int32_t v) { return static_cast<UINT_PTR>(v); }

// A message named by its session and id, with the host's result beside it.
template <NotifyCode C>
void SendTriple(INT_PTR result, const WideText& first, const WideText& second) {
    SendRecord<C>(TextTripleRecord{first, second}, result);
}

template <NotifyCode C>
void SendPairValues(INT_PTR result, const WideText& first, const WideText& second, int32_t a = 0, int32_t b = 0,
                    int32_t c = 0) {
    SendRecord<C>(TextPairValuesRecord{first, second, a, b, c}, result);
}

void SendMeta(const void* record) {
    if (!record) return;
    const auto& host = *static_cast<const qMessageMetaRecord*>(record);
    MessageMetaRecord rec = host.meta;
    MessageMetaCompanion companion;
    for (int i = 0; i < 3; ++i) companion.values[i] = host.trailing[i];
    SendRecords<NotifyCode::CallEventLine>(companion, rec);
}
}  // namespace

void CHVPTUI::OnSessionDeleted(const WideText& sessionId) {
    Send(NotifyCode::SessionListReloaded);
    Send(NotifyCode::SessionDeleted);
    if (IPTUIChatDataManager* data = GetChatSubManager3()) data->SetSessionFlag(sessionId, 2);
    if (ISessionService* sessions = GetChatSubManager2()) sessions->RefreshSessions();
}

void CHVPTUI::OnSessionsReordered() { Post(NotifyCode::SessionListChanged); }
void CHVPTUI::OnSessionCountValue(INT_PTR a) { SendRecordAt<NotifyCode::SessionReloaded>(HostRecord<WideText>(a)); }
void CHVPTUI::OnSessionValueB(INT_PTR a) {
    SendRecordAt<NotifyCode::SessionCelebrationEnded>(HostRecord<WideText>(a));
}

void CHVPTUI::OnSessionStarred(int32_t a) {
    Send(NotifyCode::UnreadCountsChanged, U(a));
    Post(NotifyCode::SessionListChanged);
    Post(NotifyCode::KeepAtTopCleared);
    Send(NotifyCode::SessionDecorationsChanged, U(a));
}

void CHVPTUI::OnSessionsSynced() { Send(NotifyCode::StarredMessagesChanged); }
void CHVPTUI::OnSessionCountValueAlt(INT_PTR a) { OnSessionCountValue(a); }

// A starred fetch's answer. A failed fetch is answered too, without a
// result, so whoever waits for the request stops waiting.
void CHVPTUI::OnSessionPairIfClear(INT_PTR a, int32_t flag, INT_PTR b) {
    SendRecordsAt<NotifyCode::StarredMessagesFetched>(HostRecord<NotifyText>(a),
                                                     flag == 0 ? HostRecord<StarredMessageIds>(b) : nullptr);
}

void CHVPTUI::OnChatSettingsLoaded() { Post(NotifyCode::ChatSettingsLoaded); }

void CHVPTUI::OnHistoryCleared() {
    Send(NotifyCode::GroupRowsGone);
    Send(NotifyCode::SessionListChanged, 1);
}

void CHVPTUI::OnHistoryLoaded() { Send(NotifyCode::SessionListChanged, 1); }
void CHVPTUI::OnChatDataFlagSet(INT_PTR) {
    if (IPTUIChatDataManager* data = GetChatSubManager3()) data->SetChatDataFlag(1);
    Send(NotifyCode::ThreadDataSynced);
}
void CHVPTUI::OnDirectoryLoaded() { Send(NotifyCode::DirectoryLoaded); }
void CHVPTUI::OnDirectoryUpdated(INT_PTR) { Send(NotifyCode::DirectoryUpdated); }

// The device lists go to the device-list manager; without it they are
// dropped.
void CHVPTUI::OnDeviceListLoaded() {
    if (IPTUIDeviceListManager* devices = GetDeviceListManager()) devices->PostAllDevices();
}
void CHVPTUI::OnDeviceListRecord(const std::vector<ns_qumo_messager::qDeviceInfo>* list) {
    IPTUIDeviceListManager* devices = GetDeviceListManager();
    if (devices && list) devices->PostDevices(IPTUIDeviceListManager::DeviceList(*list));
}
void CHVPTUI::OnDeviceListCopy(const std::vector<ns_qumo_messager::qDeviceInfo>* list) {
    IPTUIDeviceListManager* devices = GetDeviceListManager();
    if (devices && list) devices->PostDevices(*list);
}
void CHVPTUI::OnDeviceSignOutRequestResult(int32_t result, const ns_qumo_messager::qDeviceInfo* device) {
    IPTUIDeviceListManager* devices = GetDeviceListManager();
    if (devices && device) devices->PostSignOutRequestResult(result, *device, 1);
}

void CHVPTUI::OnMessageTextPair(const WideText& first, const WideText& second, int32_t a) {
    SendTriple<NotifyCode::MessageSendState>(a, first, second);
}
void CHVPTUI::OnMessageTextPairB(const WideText& first, const WideText& second, int32_t a) {
    SendTriple<NotifyCode::MessageUploadState>(a, first, second);
}
// The host's pair names no message: the result travels without a set of
// references (its number is no record).
void CHVPTUI::OnMessagePairSwapped(INT_PTR, int32_t b) { SendRecordAt<NotifyCode::MessagesSendState>(nullptr, b); }

void CHVPTUI::OnMessageTriple(const WideText& first, const WideText& third, const WideText& second) {
    SendRecord<NotifyCode::NewMessageNotice>(TextTripleRecord{first, second, third});
}

void CHVPTUI::OnMessageTextValue(const WideText& text, int32_t value) {
    SendRecord<NotifyCode::PeerActivity>(TextValueRecord{text, value});
}

void CHVPTUI::OnMessageMeta(const void* record) { SendMeta(record); }
void CHVPTUI::OnMessageMetaAlt(const void* record) { SendMeta(record); }

void CHVPTUI::OnMessageTextTwoValues(const WideText& text, int32_t a, int32_t b, int32_t c) {
    SendRecord<NotifyCode::MessageTextValues>(TextTwoValuesRecord{text, b, c}, a);
}

void CHVPTUI::OnFilePair(const WideText& first, const WideText& second, int32_t a) {
    SendPairValues<NotifyCode::MessageSendResult>(a, first, second);
}
void CHVPTUI::OnFilePairValues(const WideText& first, const WideText& second, int32_t a, int32_t b, int32_t c) {
    SendPairValues<NotifyCode::FileTransferProgress>(0, first, second, a, b, c);
}
void CHVPTUI::OnFilePairB(const WideText& first, const WideText& second, int32_t a) {
    SendPairValues<NotifyCode::FileTransferRecord>(a, first, second);
}
void CHVPTUI::OnMessageTextPairFixed(const WideText& first, const WideText& second) {
    SendTriple<NotifyCode::MessageUploadState>(5003, first, second);
}
void CHVPTUI::OnFilePairFixed(const WideText& first, const WideText& second) {
    SendPairValues<NotifyCode::MessageSendResult>(5003, first, second);
}

void CHVPTUI::OnCounterKind1(INT_PTR v, int32_t a, int32_t b, int32_t c) {
    CounterRecord rec{1, a, b, c, 0};
    SendRecordsAt<NotifyCode::DownloadCounter>(HostRecord<WideText>(v), &rec);
}
void CHVPTUI::OnCounterKind2(INT_PTR v) {
    CounterRecord rec{2, 0, 0, 0, 0};
    SendRecordsAt<NotifyCode::DownloadCounter>(HostRecord<WideText>(v), &rec);
}
void CHVPTUI::OnCounterKind0(INT_PTR v, int32_t d) {
    CounterRecord rec{0, 0, 0, 0, d};
    SendRecordsAt<NotifyCode::DownloadCounter>(HostRecord<WideText>(v), &rec);
}

void CHVPTUI::OnSessionRangeFlagged(const WideText& id, int32_t v, int32_t a, int32_t b, int32_t c, int32_t d,
                                    int32_t e) {
    SessionRangeRecord rec{id, 1, L"", a, b, c, d, e};
    SendRecord<NotifyCode::SharedFileAnswer>(rec, v);
}
void CHVPTUI::OnSessionRangeText(const WideText& id, const WideText& text, int32_t v, int32_t a, int32_t b,
                                 int32_t c, int32_t d, int32_t e) {
    SessionRangeRecord rec{id, 1, text, a, b, c, d, e};
    SendRecord<NotifyCode::SharedFileAnswer>(rec, v);
}
void CHVPTUI::OnSessionRange(const WideText& id, int32_t v, int32_t a, int32_t b, int32_t c, int32_t d,
                             int32_t e) {
    SessionRangeRecord rec{id, 0, L"", a, b, c, d, e};
    SendRecord<NotifyCode::SharedFileAnswer>(rec, v);
}

void CHVPTUI::OnMessageTextPairTwice(const WideText& first, const WideText& second) {
    SendTriple<NotifyCode::MessageDeleted>(0, first, second);
    SendRecord<NotifyCode::UnreadChanged>(first);
}

void CHVPTUI::OnCallEventPair(int32_t a, INT_PTR, int32_t b, INT_PTR, INT_PTR, INT_PTR c) {
    Send(NotifyCode::CallEventReported, U(a), b);
    // Its third number is no set of message references.
    SendRecordAt<NotifyCode::MessagesSendState>(nullptr, b);
}

// Messenger events of sessions, history, directory, devices, messages and
// files: each becomes its numbered notification with its record.
#include "chat/services/IPTUIChatDataManager.h"
#include "chat/services/ISessionService.h"
#include "managers/IPTUIDeviceListManager.h"
#include "ptui/CHVPTUI.h"
#include "registry/PTUIAccessors.h"
#include "ptui/SinkNotify.h"
#include "sinks/MessengerHostRecords.h"

using namespace sinknotify;
using namespace ns_qumo_messager;

namespace {
UINT_PTR U(int32_t v) { return static_cast<UINT_PTR>(v); }

void SendTriple(int code, UINT_PTR data, const WideText& first, const WideText& second) {
    TextTripleRecord rec{first, second};
    Send(code, data, Addr(rec));
}

void SendPairValues(int code, UINT_PTR data, const WideText& first, const WideText& second, int32_t a = 0,
                    int32_t b = 0, int32_t c = 0) {
    TextPairValuesRecord rec{first, second, a, b, c};
    Send(code, data, Addr(rec));
}

void SendMeta(const void* record) {
    if (!record) return;
    const auto& host = *static_cast<const qMessageMetaRecord*>(record);
    MessageMetaRecord rec = host.meta;
    MessageMetaCompanion companion;
    for (int i = 0; i < 3; ++i) companion.values[i] = host.trailing[i];
    Send(145, Addr(companion), Addr(rec));
}
}  // namespace

void CHVPTUI::OnSessionDeleted(const WideText& sessionId) {
    Send(104);
    Send(293);
    if (IPTUIChatDataManager* data = GetChatSubManager3()) data->SetSessionFlag(sessionId, 2);
    if (ISessionService* sessions = GetChatSubManager2()) sessions->RefreshSessions();
}

void CHVPTUI::OnSessionsReordered() { Post(136); }
void CHVPTUI::OnSessionCountValue(INT_PTR a) { Send(137, static_cast<UINT_PTR>(a)); }
void CHVPTUI::OnSessionValueB(INT_PTR a) { Send(251, static_cast<UINT_PTR>(a)); }

void CHVPTUI::OnSessionStarred(int32_t a) {
    Send(58, U(a));
    Post(136);
    Post(56);
    Send(57, U(a));
}

void CHVPTUI::OnSessionsSynced() { Send(281); }
void CHVPTUI::OnSessionCountValueAlt(INT_PTR a) { OnSessionCountValue(a); }

// A starred fetch's answer. A failed fetch is answered too, without a
// result, so whoever waits for the request stops waiting.
void CHVPTUI::OnSessionPairIfClear(INT_PTR a, int32_t flag, INT_PTR b) {
    Send(282, static_cast<UINT_PTR>(a), flag == 0 ? b : 0);
}

void CHVPTUI::OnChatSettingsLoaded() { Post(227); }

void CHVPTUI::OnHistoryCleared() {
    Send(147);
    Send(136, 1);
}

void CHVPTUI::OnHistoryLoaded() { Send(136, 1); }
void CHVPTUI::OnChatDataFlagSet(INT_PTR) {
    if (IPTUIChatDataManager* data = GetChatSubManager3()) data->SetChatDataFlag(1);
    Send(61);
}
void CHVPTUI::OnDirectoryLoaded() { Send(133); }
void CHVPTUI::OnDirectoryUpdated(INT_PTR) { Send(134); }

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
    SendTriple(141, U(a), first, second);
}
void CHVPTUI::OnMessageTextPairB(const WideText& first, const WideText& second, int32_t a) {
    SendTriple(142, U(a), first, second);
}
void CHVPTUI::OnMessagePairSwapped(INT_PTR a, int32_t b) { Send(144, U(b), a); }

void CHVPTUI::OnMessageTriple(const WideText& first, const WideText& third, const WideText& second) {
    TextTripleRecord rec{first, second, third};
    Send(140, 0, Addr(rec));
}

void CHVPTUI::OnMessageTextValue(const WideText& text, int32_t value) {
    TextValueRecord rec{text, value};
    Send(45, Addr(rec));
}

void CHVPTUI::OnMessageMeta(const void* record) { SendMeta(record); }
void CHVPTUI::OnMessageMetaAlt(const void* record) { SendMeta(record); }

void CHVPTUI::OnMessageTextTwoValues(const WideText& text, int32_t a, int32_t b, int32_t c) {
    TextTwoValuesRecord rec{text, b, c};
    Send(150, U(a), Addr(rec));
}

void CHVPTUI::OnFilePair(const WideText& first, const WideText& second, int32_t a) {
    SendPairValues(152, U(a), first, second);
}
void CHVPTUI::OnFilePairValues(const WideText& first, const WideText& second, int32_t a, int32_t b, int32_t c) {
    SendPairValues(153, 0, first, second, a, b, c);
}
void CHVPTUI::OnFilePairB(const WideText& first, const WideText& second, int32_t a) {
    SendPairValues(154, U(a), first, second);
}
void CHVPTUI::OnMessageTextPairFixed(const WideText& first, const WideText& second) {
    SendTriple(142, 5003, first, second);
}
void CHVPTUI::OnFilePairFixed(const WideText& first, const WideText& second) {
    TextTripleRecord rec{first, second};
    Send(152, 5003, Addr(rec));
}

void CHVPTUI::OnCounterKind1(INT_PTR v, int32_t a, int32_t b, int32_t c) {
    CounterRecord rec{1, a, b, c, 0};
    Send(210, static_cast<UINT_PTR>(v), Addr(rec));
}
void CHVPTUI::OnCounterKind2(INT_PTR v) {
    CounterRecord rec{2, 0, 0, 0, 0};
    Send(210, static_cast<UINT_PTR>(v), Addr(rec));
}
void CHVPTUI::OnCounterKind0(INT_PTR v, int32_t d) {
    CounterRecord rec{0, 0, 0, 0, d};
    Send(210, static_cast<UINT_PTR>(v), Addr(rec));
}

void CHVPTUI::OnSessionRangeFlagged(const WideText& id, int32_t v, int32_t a, int32_t b, int32_t c, int32_t d,
                                    int32_t e) {
    SessionRangeRecord rec{id, 1, L"", a, b, c, d, e};
    Send(172, U(v), Addr(rec));
}
void CHVPTUI::OnSessionRangeText(const WideText& id, const WideText& text, int32_t v, int32_t a, int32_t b,
                                 int32_t c, int32_t d, int32_t e) {
    SessionRangeRecord rec{id, 1, text, a, b, c, d, e};
    Send(172, U(v), Addr(rec));
}
void CHVPTUI::OnSessionRange(const WideText& id, int32_t v, int32_t a, int32_t b, int32_t c, int32_t d,
                             int32_t e) {
    SessionRangeRecord rec{id, 0, L"", a, b, c, d, e};
    Send(172, U(v), Addr(rec));
}

void CHVPTUI::OnMessageTextPairTwice(const WideText& first, const WideText& second) {
    SendTriple(146, 0, first, second);
    Send(43, Addr(first));
}

void CHVPTUI::OnCallEventPair(int32_t a, INT_PTR, int32_t b, INT_PTR, INT_PTR, INT_PTR c) {
    Send(175, U(a), b);
    Send(144, U(b), c);
}

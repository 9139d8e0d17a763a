// The smaller callbacks of the host and its meeting process: device events,
// directory search, group members, public-room search, policy changes and
// thread data. Each becomes a notification or a call into a manager.
#include "Cmm/CmmConvert.h"
#include "Cmm/CmmPolicy.h"
#include "chat/services/IPTUIChatDataManager.h"
#include "chat/services/IPTUIChatManager.h"
#include "container/CHVWndContainer.h"
#include "host/IHVPTAppAPI.h"
#include "managers/IPTUISearchManager.h"
#include "menus/CAcceleratorMgr.h"
#include "chat/services/ChatPayloads.h"
#include "chat/services/SharedFileAnswerNotice.h"
#include "notification/SinkPayloads.h"
#include "notify/InComingCallMgr.h"
#include "ptui/CHVPTUI.h"
#include "ptui/DialogCommands.h"
#include "ptui/SinkNotify.h"
#include "registry/PTUIAccessors.h"
#include "services/MainUIServices.h"
#include "services/PolicyIds.h"
#include "strings/ResourceStrings.h"

using namespace sinknotify;

int CHVPTUI::OnDeviceEvent(int32_t a, int32_t b, int32_t c) {
    if (InComingCallMgr* calls = GetInComingCallMgr()) calls->OnDeviceEvent(a, b, c);
    if (IPTUIChatManager* chat = GetChatUIManager()) chat->OnDeviceEvent(a, b, c);
    return 1;
}

int CHVPTUI::OnDeviceEventSecond(int32_t a, int32_t b, int32_t c) {
    if (InComingCallMgr* calls = GetInComingCallMgr()) calls->OnDeviceEventSecond(a, b, c);
    return 1;
}

// Each answer goes out once, synchronously, with the host's result
// borrowed for the delivery.
void CHVPTUI::OnSearchResultPair(const WideText& id, int32_t code, const HostMessageSearchResult* messages) {
    const SearchResultNotice notice{id, code, messages, nullptr};
    SendRecord<NotifyCode::ServerMessageResult>(notice);
}

void CHVPTUI::OnSearchValuePair(const std::vector<WideText>& messageIds, const WideText& messageId) {
    SendRecords<NotifyCode::MessagesAroundLoaded>(messageIds, messageId);
}

void CHVPTUI::OnSearchResultFirstThird(const WideText& id, int32_t code, const HostFileSearchResult* files) {
    const SearchResultNotice notice{id, code, nullptr, files};
    SendRecord<NotifyCode::FileSearchResult>(notice);
}

void CHVPTUI::OnSearchResultSecond(const WideText& id, const HostMessageSearchResult* messages) {
    const SearchResultNotice notice{id, 0, messages, nullptr};
    SendRecord<NotifyCode::LocalMessageResult>(notice);
}

void CHVPTUI::OnSearchResultThird(const WideText& id, const HostFileSearchResult* files) {
    const SearchResultNotice notice{id, 0, nullptr, files};
    SendRecord<NotifyCode::LocalFileResult>(notice);
}

void CHVPTUI::OnSearchDone(const WideText& text, const std::vector<WideText>& ids) {
    IPTUISearchManager* search = GetSearchUIManager();
    if (!search) return;
    search->StoreSearchResult(text, ids);
    SendRecord<NotifyCode::SearchRequestAnswered>(text);
}

void CHVPTUI::OnMoreFilesResult(int32_t code, const HostSharedFileAnswer* answer) {
    // The further files come as the shared-file answer (172) every file
    // list reads; without an answer there is nothing to hand on.
    if (answer) SendSharedFileAnswer(code, *answer);
}

void CHVPTUI::OnGroupMembersRead(int32_t value) {
    // The host's number names no group: it goes out beside none.
    SendRecordAt<NotifyCode::GroupMembersRead>(nullptr, value);
}

void CHVPTUI::OnPublicRoomSearchResult(int32_t flag, INT_PTR, INT_PTR) {
    IPTUIChatDataManager* data = GetChatSubManager3();
    const WideText pending = data ? data->GetPendingRoomKey() : WideText();
    if (pending.IsEmpty()) return;
    ns_qumo_messager::IQumoMessenger* messenger = GetHostMessengerFromUI();
    ns_qumo_messager::IQumoPublicRoomSearch* search = messenger ? messenger->GetPublicRoomSearch() : nullptr;
    if (!search) return;
    const WideText searched = Cmm::UTF82W(search->GetSearchText());
    WideText key = publicRoomSearchKey_;
    key.Trim();
    if (searched.CompareNoCase(key.GetString()) != 0 || flag != 0) {
        search->CancelSearch();
        search->Reset(0);
        return;
    }
    WideText roomName;
    bool found = false;
    for (int i = 0, n = messenger->GetPublicRoomCount(); i < n && !found; ++i) {
        ns_qumo_messager::qPublicRoomInfo room;
        if (!messenger->GetPublicRoomAt(i, room) || room.key.CompareNoCase(pending.GetString()) != 0) continue;
        roomName = room.name;
        found = true;
    }
    CHVWndContainer& container = CHVWndContainer::GetInstance();
    if (!found) return container.ShowMessageBox39002();
    tagSimpleDlgParams params;
    params.caption = LoadResString(8015);
    params.description.Format(LoadResString(39005).GetString(), roomName.GetString());
    params.firstButton = LoadResString(39006);
    params.firstCommand = DlgCmd::JoinPublicRoom;
    params.secondButton = LoadResString(6017);
    data->SetJoiningRoomKey(pending);
    container.ShowSimpleDialog(params);
}

void CHVPTUI::OnPublicRoomSearchState(const WideText& jid, int32_t code) {
    if (code != 0) return;
    if (IPTUIChatManager* chat = GetChatUIManager()) chat->RefreshRoomList(jid, 1);
    Post(NotifyCode::SessionListChanged);
}

void CHVPTUI::OnPublicRoomSearchPair(ns_qumo_messager::PublicRoomSearchPair pair) {
    SendRecord<NotifyCode::PublicRoomSearchAnswer>(pair.text, pair.first);
}

void CHVPTUI::OnPolicyUpdated(const std::map<int32_t, WideText>& changed) {
    CAcceleratorMgr& shortcuts = GetAcceleratorMgr();
    for (const auto& entry : changed) {
        const int32_t id = entry.first;
        if (id == PolicyId::ShortcutsReset) {
            shortcuts.ResetToDefaults();
            shortcuts.SaveAllShortcutSettings(true);
        } else if (id >= PolicyId::FirstShortcut && id <= PolicyId::LastShortcut) {
            shortcuts.OnShortcutPolicyChanged(id, entry.second);
        } else if (id == PolicyId::ChatTextScale) {
            ApplyChatTextScale();
        }
    }
}

// The chat text scale policy holds a number the chat views read; a value that is not
// a number is not stored and nothing is announced.
void CHVPTUI::ApplyChatTextScale() {
    IPTUIChatDataManager* data = GetChatSubManager3();
    if (!data) return;
    WideText text;
    bool locked = false, recommended = false;
    if (!Cmm::QueryStringPolicyValueFromMemory(PolicyId::ChatTextScale, text, locked, recommended) || text.IsEmpty())
        return;
    int64_t value = 0;
    if (!Cmm::StringToInt64(text, value)) return;
    data->SetChatTextScale(value);
    Send(NotifyCode::ChatScaleChanged);
}

void CHVPTUI::OnThreadData(UINT_PTR a, UINT_PTR b) {
    SendRecordsAt<NotifyCode::ThreadPageAnswer>(HostRecord<ThreadSyncParams>(a), HostRecord<ThreadSyncResult>(b));
}

void CHVPTUI::OnCommentData(UINT_PTR a, UINT_PTR b) {
    SendRecordsAt<NotifyCode::CommentPageAnswer>(HostRecord<CommentSyncParams>(a), HostRecord<CommentSyncResult>(b));
}

void CHVPTUI::OnThreadDataThird(UINT_PTR a, UINT_PTR b) {
    SendRecordsAt<NotifyCode::SinkThreadDataChanged>(HostRecord<WideText>(a), HostRecord<WideText>(b));
}

void CHVPTUI::OnThreadDataFourth(UINT_PTR a, UINT_PTR b, INT_PTR) {
    SendRecordsAt<NotifyCode::ThreadUnsupportedData>(HostRecord<WideText>(a), HostRecord<WideText>(b));
}

void CHVPTUI::OnThreadTexts(const WideText& s1, const WideText& s2, const WideText& s3, const WideText& s4,
                            int32_t flag) {
    if (flag == 0) return;
    const ThreadTextsNotice notice{{s1, s2, s3, s4}};
    SendRecord<NotifyCode::ThreadTextsNotice>(notice);
}

void CHVPTUI::OnThreadStringList(INT_PTR, UINT_PTR a, const std::vector<WideText>& list, int32_t flag) {
    if (flag == 0) return;
    for (const WideText& text : list) SendRecordsAt<NotifyCode::SinkMessageReactionsChanged>(HostRecord<WideText>(a), &text);
}

void CHVPTUI::OnThreadPair(const WideText& first, const WideText& second) {
    SendRecord<NotifyCode::ThreadPair>(ThreadPairNotice{first, second, WideText()}, 1);
}

void CHVPTUI::OnThreadValue(int32_t value) {
    // A number names no session: the reactions' change goes out with the
    // number beside no session.
    SendRecordAt<NotifyCode::SinkSessionReactionsChanged>(nullptr, value);
}

void CHVPTUI::OnThreadCount(INT_PTR, const WideText& first, const WideText& second, int32_t value) {
    const ThreadCountNotice notice{first, second, value};
    SendRecord<NotifyCode::ThreadCount>(notice);
}

void CHVPTUI::OnThreadStringListAll(INT_PTR, UINT_PTR a, const std::vector<WideText>& list, INT_PTR) {
    for (const WideText& text : list) SendRecordsAt<NotifyCode::ThreadStringListAll>(HostRecord<WideText>(a), &text);
}

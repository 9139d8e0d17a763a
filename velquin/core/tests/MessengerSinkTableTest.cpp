#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <vector>

#include "SinkRecorder.h"
#include "StartedModule.h"
#include "Cmm/IHVUIProvider.h"
#include "entry/ModuleEntry.h"
#include "host/HostEnvironment.h"
#include "ptui/CHVPTUI.h"
#include "ptui/SinkNotify.h"
#include "sinks/MessengerHostRecords.h"
#include "host/IHostChat.h"
#include "PictureFiles.h"
#include "RecordingManagers.h"
#include "TestPaths.h"
#include "TempFolder.h"
#include "container/CHVWndContainer.h"
#include "dialogs/CSimpleMessageDialog.h"
#include "images/PictureCache.h"
#include "strings/ResourceStrings.h"

// Every messenger event the host raises, with the notifications and records
// the chat views receive (a table of cases).

namespace {

std::string Description(CSimpleMessageDialog* dialog) {
    DuiLib::CControlUI* label = dialog->GetPaintManager()->FindControl(L"lb_msg_desc");
    return label ? Narrow(label->GetText().GetData()) : std::string("(no label)");
}

using K = SinkRecorder::Kind;
using Messenger = ns_qumo_messager::IQumoMessengerUI;
using W = WideText;
using sinknotify::Val;

struct Case {
    const char* name;
    std::function<void(Messenger&)> raise;
    std::vector<std::pair<NotifyCode, K>> reads;
    std::vector<std::string> expected;
    // The side-calls in the host's record (messenger, chat services and the
    // SIP-call plug-in write there), in order; none unless listed.
    std::vector<std::string> calls = {};
};

class MessengerSinkTable : public StartedModule {
protected:
    void SetUp() override {
        StartedModule::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_NE(MainUI(), nullptr);
        MainUI()->OnSignStateChanged(0);
        env.PumpPending();  // what signing in posts is not part of any case
        messenger = env.App().Messenger().UISink();
        ASSERT_NE(messenger, nullptr);
        recorder.ListenToAllButTheMainUIObjects();
    }
    Messenger* messenger = nullptr;
    SinkRecorder recorder;
};

ns_qumo_messager::qGroupRecord SampleGroup(int result) {
    ns_qumo_messager::qGroupRecord g;
    g.result = result;
    for (int i = 0; i < 6; ++i) g.texts[i] = W(L"t") + W(std::to_wstring(i + 1).c_str());
    g.count1 = 7, g.count2 = 8, g.pair = 9;
    g.members = {{L"m1", L"Mia", 1}};
    g.members2 = {{L"n1", L"Ned", 1}};
    for (int i = 0; i < 4; ++i) g.tail[i] = 11 + i;
    return g;
}

const std::vector<Case>& Cases() {
    // Values that carry an address reach the views whole, even where the
    // address does not fit 32 bits.
    static const W jid(L"j1");
    static const W session(L"s1");
    static const std::vector<W> presenceIds{L"p", L"q"};
    static const ns_qumo_messager::qCallRecord call{L"c1", L"c2", 0};
    static const ns_qumo_messager::qCallRecord flaggedCall{L"c1", L"c2", 1};
    static const ns_qumo_messager::qNoticeRecord notice{L"nt", L"x", L"y", 42};
    static const ns_qumo_messager::qMessageChangeRecord change{L"s", L"m", L"text"};
    static const ns_qumo_messager::qChatActionRecord action{1, L"act", {L"b", L"a", L"a"}, L"act2"};
    static const ns_qumo_messager::qChatActionRecord otherAction{7, L"act", {}, L""};
    static const HostPersonalGroupAnswer rawMembers = [] {
        HostPersonalGroupAnswer a;
        a.done = 3;
        a.resultKind = 1;
        a.errorCode = 5;
        a.groupId = L"pg";
        return a;
    }();
    static const HostPersonalGroupAnswer noRawMembers;
    static const ns_qumo_messager::qSessionMembersRecord members{2, L"g1", {L"a", L"b"}, L"s1", L"s2"};
    static const ns_qumo_messager::qSessionMembersRecord noMembers{0, L"g1", {L"a"}, L"", L""};
    static const ns_qumo_messager::qGroupRecord group0 = SampleGroup(0);
    static const ns_qumo_messager::qGroupRecord group3 = SampleGroup(3);
    static const ns_qumo_messager::qGroupRecord groupToOpen = [] {
        ns_qumo_messager::qGroupRecord g = SampleGroup(0);
        g.openSession = 1;
        return g;
    }();
    static const ns_qumo_messager::qSessionRefRecord openSession{L"s-open", L"why"};
    static const ns_qumo_messager::qSessionRefRecord unknownSession{L"unknown", L"why"};
    static ns_qumo_messager::qMessageMetaRecord meta;
    meta.meta.kind = 2, meta.meta.id = L"mid", meta.meta.text = L"hi", meta.meta.values[3] = 4, meta.meta.s3 = L"z";
    meta.trailing[0] = 1, meta.trailing[1] = 2, meta.trailing[2] = 3;
    static ns_qumo_messager::qFileShareRecord share;
    share.share.kind = 3, share.share.texts[0] = L"f0", share.share.texts[5] = L"f5", share.share.a = 1;
    share.share.b = 2, share.share.last = L"end";
    static const std::vector<Case> cases = {
        {"connected", [](Messenger& m) { m.OnMessengerConnected(); }, {}, {"MessengerDisconnected(0,0)"}},
        // The chat's subscription manager hears the bare 102 first and asks
        // the views for the contacts they show (257).
        {"connect state 0", [](Messenger& m) { m.OnMessengerConnectState(0); }, {}, {"CollectVisibleContacts", "MessengerConnectionChanged(0,0)"},
         {"Chat.RefreshSessions()", "GetConnectionObject()", "Connection.Resume()"}},
        {"connect state 2", [](Messenger& m) { m.OnMessengerConnectState(2); }, {}, {"MessengerConnectionChanged(2,0)"},
         {"Messenger.IsOnline()"}},
        {"buddy list", [](Messenger& m) { m.OnBuddyListLoaded(1, 2); }, {}, {"MyPresenceChanged(0,0)"}},
        {"session list", [](Messenger& m) { m.OnSessionListLoaded(); }, {}, {"SessionListReloaded(0,0)"}},
        {"buddy info known", [](Messenger& m) { m.OnBuddyInfoUpdated(L"ben@chat.kovrano.test"); },
         {{NotifyCode::BuddyDetailsChanged, K::NoticeV}}, {"BuddyDetailsChanged(0){ben@chat.kovrano.test|Ben Ortiz||}"}},
        {"buddy info unknown", [](Messenger& m) { m.OnBuddyInfoUpdated(L"nobody"); }, {}, {}},
        {"session text", [](Messenger& m) { m.OnSessionTextEvent(L"tx", 0); }, {{NotifyCode::SessionTextEvent, K::TextD}}, {"SessionTextEvent{tx}(0)"}},
        {"session text flagged", [](Messenger& m) { m.OnSessionTextEvent(L"tx", 1); }, {}, {}},
        {"session text empty", [](Messenger& m) { m.OnSessionTextEvent(L"", 0); }, {}, {}},
        {"buddy A", [](Messenger& m) { m.OnBuddyEventA(Val(presenceIds)); }, {{NotifyCode::BuddiesChanged, K::ListD}},
         {"BuddiesChanged{p,q}(0)"}},
        {"buddy A alias", [](Messenger& m) { m.OnBuddyEventAlias(Val(presenceIds)); },
         {{NotifyCode::BuddiesChanged, K::ListD}}, {"BuddiesChanged{p,q}(0)"}},
        {"buddy A without ids", [](Messenger& m) { m.OnBuddyEventA(0); }, {}, {"BuddiesChanged(0,0)"}},
        {"buddy B", [](Messenger& m) { m.OnBuddyEventB(Val(presenceIds)); }, {{NotifyCode::GroupsChanged, K::ListD}},
         {"GroupsChanged{p,q}(0)"}},
        {"buddy C", [](Messenger& m) { m.OnBuddyEventC(Val(jid)); }, {{NotifyCode::BuddyChanged, K::TextD}}, {"BuddyChanged{j1}(0)"}},
        {"buddy D", [](Messenger& m) { m.OnBuddyEventD(5); }, {}, {"DirectoryChanged(5,0)"}},
        {"buddy E", [](Messenger& m) { m.OnBuddyEventE(Val(jid)); }, {{NotifyCode::GroupChanged, K::TextD}},
         {"GroupChanged{j1}(0)"}},
        {"pair A", [](Messenger& m) { m.OnBuddyPairA(Val(jid), Val(presenceIds)); },
         {{NotifyCode::ChatListReloadRequested, K::TextDListV}}, {"ChatListReloadRequested{j1}{p,q}"}},
        {"pair B", [](Messenger& m) { m.OnBuddyPairB(Val(jid), Val(presenceIds)); },
         {{NotifyCode::MembersRemovedFromGroup, K::TextDListV}}, {"MembersRemovedFromGroup{j1}{p,q}"}},
        {"pair C", [](Messenger& m) { m.OnBuddyPairC(1, 2); }, {}, {"BuddiesChangedSet(1,2)"}},
        {"list flag 5", [](Messenger& m) { m.OnSessionListFlag(0, 5); }, {}, {"SessionListReloaded(0,1)", "SessionListChanged(0,0)"}},
        {"list flag 0", [](Messenger& m) { m.OnSessionListFlag(0, 0); }, {}, {"SessionListReloaded(0,0)", "SessionListChanged(0,0)"}},
        {"buddy list for id", [](Messenger& m) { m.OnBuddyListForId(L"ben@chat.kovrano.test", {L"x", L"y"}); },
         {{NotifyCode::BuddyDetailsChanged, K::NoticeV}},
         {"BuddyListForId", "BuddyDetailsChanged(0){ben@chat.kovrano.test|Ben Ortiz||}"}, {"Messenger.Subscribe(ben@chat.kovrano.test,1)"}},
        {"buddy list for unknown id", [](Messenger& m) { m.OnBuddyListForId(L"nobody", {}); }, {}, {"BuddyListForId"}},
        {"id list", [](Messenger& m) { m.OnIdListEvent(4, {L"p", L"q"}); }, {{NotifyCode::BuddyIdsChanged, K::ListV}}, {"BuddyIdsChanged(4){p,q}"}},
        {"id list alt", [](Messenger& m) { m.OnIdListEventAlt(4, {L"p"}); }, {{NotifyCode::BuddyIdsChanged, K::ListV}}, {"BuddyIdsChanged(4){p}"}},
        {"buddy ids", [](Messenger& m) { m.OnBuddyIdsEvent({L"p", L"q"}); }, {{NotifyCode::BuddyChanged, K::TextD}},
         {"BuddyChanged{p}(0)", "BuddyChanged{q}(0)"}},
        // The host's first number is no list of contacts: none goes out.
        {"pair D", [](Messenger& m) { m.OnBuddyPairD(1, 2); }, {}, {"PresenceSubscriptionControl(0,2)"}},
        {"session notice", [](Messenger& m) { m.OnSessionNotice(L"f", 3, L"s"); }, {{NotifyCode::SessionNotice, K::NoticeV}},
         {"SessionNotice(3){f|s||}"}},
        {"session notice second", [](Messenger& m) { m.OnSessionNoticeSecond(9, L"s"); }, {{NotifyCode::SessionNotice, K::NoticeV}},
         {"SessionNotice(0){|s||}"}},
        {"session removed", [](Messenger& m) { m.OnSessionRemoved(L"f", 3); }, {{NotifyCode::SessionRemoved, K::NoticeV}},
         {"SessionRemoved(3){f|||}"}, {"Messenger.SetSessionFlag(f,1,1)"}},
        {"session cleared", [](Messenger& m) { m.OnSessionCleared(0); }, {{NotifyCode::SessionRemoved, K::NoticeV}}, {"SessionRemoved(0){|||}"}},
        {"notice C", [](Messenger& m) { m.OnSessionNoticeC(L"s", 3); }, {{NotifyCode::SessionNoticeSecond, K::NoticeV}}, {"SessionNoticeSecond(3){|s||}"}},
        {"notice D", [](Messenger& m) { m.OnSessionNoticeD(L"t", 3); }, {{NotifyCode::DirectoryResults, K::NoticeV}}, {"DirectoryResults(3){||t|}"}},
        {"notice E", [](Messenger& m) { m.OnSessionNoticeE(L"t", 3); }, {{NotifyCode::DirectorySearchNotice, K::NoticeV}}, {"DirectorySearchNotice(3){||t|}"},
         {"Sip.PassThrough13(t,3)"}},
        {"notice record", [](Messenger& m) { m.OnSessionNoticeRecord(&notice); }, {{NotifyCode::SessionNoticeSecond, K::NoticeV}},
         {"SessionNoticeSecond(42){|nt||}"}},
        {"notice F", [](Messenger& m) { m.OnSessionNoticeF(); }, {}, {"SessionNoticeEmpty(0,0)"}},
        {"notice G", [](Messenger& m) { m.OnSessionNoticeG(L"s", L"v"); }, {{NotifyCode::EmailInvitationResult, K::NoticeV}}, {"EmailInvitationResult"}},
        {"message text", [](Messenger& m) { m.OnMessageTextEvent(L"x", 0); }, {}, {"ContactRequestsArrived(0,0)", "UnreadChanged(0,1)"},
         {"Messenger.Subscribe(x,0)"}},
        {"message text empty", [](Messenger& m) { m.OnMessageTextEvent(L"", 0); }, {}, {"ContactRequestsArrived(0,0)", "UnreadChanged(0,1)"}},
        {"presence A", [](Messenger& m) { m.OnPresenceEventA(6); }, {}, {"ContactRequestsChanged(6,1)", "UnreadChanged(0,1)"}},
        {"presence B", [](Messenger& m) { m.OnPresenceEventB(6); }, {}, {"ContactRequestsChanged(6,0)", "UnreadChanged(0,1)"}},
        {"presence reset", [](Messenger& m) { m.OnPresenceReset(0); }, {}, {"ContactRequestsChanged(0,0)", "UnreadChanged(0,0)"}},
        {"presence reset alt", [](Messenger& m) { m.OnPresenceResetAlt(0); }, {}, {"ContactRequestsChanged(0,0)", "UnreadChanged(0,0)"}},
        {"call state 424", [](Messenger& m) { m.OnCallStateRecord(&call, 424); }, {{NotifyCode::ContactRequestResult, K::TextV}},
         {"ContactRequestResult(4){c2}", "ContactRequestAnswer(0,424)"}},
        {"call state 426", [](Messenger& m) { m.OnCallStateRecord(&call, 426); }, {{NotifyCode::ContactRequestResult, K::TextV}},
         {"ContactRequestResult(5){c2}", "ContactRequestAnswer(0,426)"}},
        {"call state other", [](Messenger& m) { m.OnCallStateRecord(&call, 1); }, {{NotifyCode::ContactRequestResult, K::TextV}},
         {"ContactRequestResult(3){c2}", "ContactRequestAnswer(0,1)"}},
        {"presence record", [](Messenger& m) { m.OnPresenceRecord(&call); }, {{NotifyCode::ContactRequestsChanged, K::TextD}},
         {"ContactRequestsChanged{c2}(1)", "UnreadChanged(0,1)"}},
        {"presence record full", [](Messenger& m) { m.OnPresenceRecordFull(&call); }, {{NotifyCode::SessionRemoved, K::NoticeV}},
         {"ContactRequestsChanged", "SessionRemoved(0){|||}", "UnreadChanged(0,1)"}},
        {"call record", [](Messenger& m) { m.OnCallRecord(&call); }, {{NotifyCode::ContactRequestResult, K::TextV}}, {"ContactRequestRecord", "ContactRequestResult(0){c2}"}},
        {"call record flagged", [](Messenger& m) { m.OnCallRecord(&flaggedCall); }, {}, {}},
        {"group created", [](Messenger& m) { m.OnGroupCreated(&group0); }, {{NotifyCode::GroupCreated, K::GroupV}},
         {"GroupCreated(0){t1|t2|t3|||7,8|m1/Mia/1;|t5|t5|11,12,13,14}"}},
        {"group created error", [](Messenger& m) { m.OnGroupCreated(&group3); }, {}, {}},
        {"group created to open", [](Messenger& m) { m.OnGroupCreated(&groupToOpen); }, {}, {},
         {"Chat.OpenChatSession(t3)", "Chat.ClearPendingGroupText()"}},
        {"group updated", [](Messenger& m) { m.OnGroupUpdated(&group0); }, {{NotifyCode::GroupRenamed, K::GroupV}},
         {"GroupRenamed(0){t1|t2|t3|t4||7,8|||t6|11,12,13,14}"}},
        {"group member change",
         [](Messenger& m) { m.OnGroupMemberChange(2, L"f", L"t", 0, 0, 9, 1, 2, 3, 4); }, {{NotifyCode::GroupMembersChanged, K::GroupD}},
         {"GroupMembersChanged{f||t|||9,0||||1,2,3,4}(2)"}},
        {"members added", [](Messenger& m) { m.OnGroupMembersAdded(0, L"f", L"t", 9); }, {{NotifyCode::GroupEnded, K::GroupV}},
         {"GroupEnded(0){f||t|||9,0||||0,0,0,0}"}},
        {"members added error", [](Messenger& m) { m.OnGroupMembersAdded(8, L"f", L"t", 9); }, {}, {}},
        {"members removed", [](Messenger& m) { m.OnGroupMembersRemoved(&group3); }, {{NotifyCode::GroupMembersAdded, K::GroupV}},
         {"GroupMembersAdded(3){t1|t2|t3|t4|m1/Mia/1;|7,8|n1/Ned/1;|t5|t6|11,12,13,14}"}},
        {"members changed", [](Messenger& m) { m.OnGroupMembersChanged(&group0); }, {{NotifyCode::GroupMembersRemoved, K::GroupV}},
         {"GroupMembersRemoved(0){t1|t2|t3|t4|m1/Mia/1;|7,8||t5|t6|11,12,13,14}"}},
        {"group text pair", [](Messenger& m) { m.OnGroupTextPair(L"t", L"u", 0); }, {{NotifyCode::GroupBanner, K::GroupV}},
         {"GroupBanner(0){||t|u||0,0||||0,0,0,0}"}},
        {"owner changed", [](Messenger& m) { m.OnGroupOwnerChanged(0, L"f", L"t", L"u", 9); }, {{NotifyCode::MovedFromGroup, K::GroupV}},
         {"MovedFromGroup(0){f||t|u||9,0||||0,0,0,0}"}},
        {"members listed", [](Messenger& m) { m.OnGroupMembersListed(&group0); }, {{NotifyCode::GroupOwnerChanged, K::GroupV}},
         {"GroupOwnerChanged(0){t1|t2|t3||m1/Mia/0;|7,8||||11,12,13,14}"}},
        {"session deleted", [](Messenger& m) { m.OnSessionDeleted(L"s"); }, {}, {"SessionListReloaded(0,0)", "SessionDeleted(0,0)"},
         {"Chat.SetSessionFlag(s,2)", "Chat.RefreshSessions()"}},
        {"group notice third", [](Messenger& m) { m.OnGroupNoticeThird(L"t"); }, {{NotifyCode::GroupInfoArrived, K::GroupV}},
         {"GroupInfoArrived(0){||t|||0,0||||0,0,0,0}"}},
        {"reordered", [](Messenger& m) { m.OnSessionsReordered(); }, {}, {"SessionListChanged(0,0)"}},
        {"count", [](Messenger& m) { m.OnSessionCountValue(Val(session)); }, {{NotifyCode::SessionReloaded, K::TextD}}, {"SessionReloaded{s1}(0)"}},
        {"value B", [](Messenger& m) { m.OnSessionValueB(Val(session)); }, {{NotifyCode::SessionCelebrationEnded, K::TextD}}, {"SessionCelebrationEnded{s1}(0)"}},
        {"starred", [](Messenger& m) { m.OnSessionStarred(3); }, {}, {"UnreadCountsChanged(3,0)", "SessionDecorationsChanged(3,0)", "SessionListChanged(0,0)", "KeepAtTopCleared(0,0)"}},
        {"synced", [](Messenger& m) { m.OnSessionsSynced(); }, {}, {"StarredMessagesChanged(0,0)"}},
        {"count alt", [](Messenger& m) { m.OnSessionCountValueAlt(3); }, {}, {"SessionReloaded(3,0)"}},
        {"pair if clear", [](Messenger& m) { m.OnSessionPairIfClear(1, 0, 2); }, {}, {"StarredMessagesFetched(1,2)"}},
        {"pair if clear set", [](Messenger& m) { m.OnSessionPairIfClear(1, 1, 2); }, {}, {"StarredMessagesFetched(1,0)"}},
        {"settings loaded", [](Messenger& m) { m.OnChatSettingsLoaded(); }, {}, {"ChatSettingsLoaded(0,0)"}},
        {"history cleared", [](Messenger& m) { m.OnHistoryCleared(); }, {}, {"GroupRowsGone(0,0)", "SessionListChanged(1,0)"}},
        {"history loaded", [](Messenger& m) { m.OnHistoryLoaded(); }, {}, {"SessionListChanged(1,0)"}},
        {"chat data flag", [](Messenger& m) { m.OnChatDataFlagSet(0); }, {}, {"ThreadDataSynced(0,0)"}, {"Chat.SetChatDataFlag(1)"}},
        {"directory loaded", [](Messenger& m) { m.OnDirectoryLoaded(); }, {}, {"DirectoryLoaded(0,0)"}},
        {"directory updated", [](Messenger& m) { m.OnDirectoryUpdated(0); }, {}, {"DirectoryUpdated(0,0)"}},
        {"message pair", [](Messenger& m) { m.OnMessageTextPair(L"a", L"b", 2); }, {{NotifyCode::MessageSendState, K::TripleV}},
         {"MessageSendState(2){a|b|}"}},
        {"message pair B", [](Messenger& m) { m.OnMessageTextPairB(L"a", L"b", 2); }, {{NotifyCode::MessageUploadState, K::TripleV}},
         {"MessageUploadState(2){a|b|}"}},
        {"pair swapped", [](Messenger& m) { m.OnMessagePairSwapped(1, 2); }, {}, {"MessagesSendState(2,0)"}},
        {"message triple", [](Messenger& m) { m.OnMessageTriple(L"a", L"c", L"b"); }, {{NotifyCode::NewMessageNotice, K::TripleV}},
         {"NewMessageNotice(0){a|b|c}"}},
        {"message text value", [](Messenger& m) { m.OnMessageTextValue(L"a", 4); }, {{NotifyCode::PeerActivity, K::TextValueD}},
         {"PeerActivity{a|4}(0)"}},
        {"message meta", [](Messenger& m) { m.OnMessageMeta(&meta); }, {{NotifyCode::CallEventLine, K::MetaDV}},
         {"CallEventLine{1,2,3}{2|mid|hi|4|z}"}},
        {"message meta alt", [](Messenger& m) { m.OnMessageMetaAlt(&meta); }, {{NotifyCode::CallEventLine, K::MetaDV}},
         {"CallEventLine{1,2,3}{2|mid|hi|4|z}"}},
        {"text two values", [](Messenger& m) { m.OnMessageTextTwoValues(L"x", 1, 2, 3); }, {{NotifyCode::MessageTextValues, K::TwoValuesV}},
         {"MessageTextValues(1){x|2,3}"}},
        {"group text notice", [](Messenger& m) { m.OnGroupTextNotice(L"t", L"f", 5); }, {{NotifyCode::GroupTextNotice, K::GroupD}},
         {"GroupTextNotice{f||t|||0,0||||0,0,0,0}(5)"}},
        {"file pair", [](Messenger& m) { m.OnFilePair(L"a", L"b", 2); }, {{NotifyCode::MessageSendResult, K::PairValuesV}},
         {"MessageSendResult(2){a|b|0,0,0}"}},
        {"file pair values", [](Messenger& m) { m.OnFilePairValues(L"a", L"b", 1, 2, 3); },
         {{NotifyCode::FileTransferProgress, K::PairValuesV}}, {"FileTransferProgress(0){a|b|1,2,3}"}},
        {"file pair B", [](Messenger& m) { m.OnFilePairB(L"a", L"b", 2); }, {{NotifyCode::FileTransferRecord, K::PairValuesV}},
         {"FileTransferRecord(2){a|b|0,0,0}"}},
        {"action 0", [](Messenger& m) { m.OnChatActionKind0(L"s", L"t", 1, 2, 3); }, {{NotifyCode::FileShared, K::ActionV}},
         {"FileShared(0){k0|||s|t|||1,2,3}"}},
        {"counter 1", [](Messenger& m) { m.OnCounterKind1(9, 1, 2, 3); }, {{NotifyCode::DownloadCounter, K::CounterV}},
         {"DownloadCounter(9){1,1,2,3,0}"}},
        {"action 1", [](Messenger& m) { m.OnChatActionKind1(L"s", 1, 2, 3); }, {{NotifyCode::FileShared, K::ActionV}},
         {"FileShared(0){k1|||s||||1,2,3}"}},
        {"message pair fixed", [](Messenger& m) { m.OnMessageTextPairFixed(L"a", L"b"); }, {{NotifyCode::MessageUploadState, K::TripleV}},
         {"MessageUploadState(5003){a|b|}"}},
        {"file pair fixed", [](Messenger& m) { m.OnFilePairFixed(L"a", L"b"); }, {{NotifyCode::MessageSendResult, K::PairValuesV}},
         {"MessageSendResult(5003){a|b|0,0,0}"}},
        {"action 10 fixed", [](Messenger& m) { m.OnChatActionKind10Fixed(L"s", L"t"); }, {{NotifyCode::FileShared, K::ActionV}},
         {"FileShared(5003){k10|||s|t|||100,0,0}"}},
        {"action 9 fixed", [](Messenger& m) { m.OnChatActionKind9Fixed(L"s"); }, {{NotifyCode::FileShared, K::ActionV}},
         {"FileShared(5003){k9|||s||||100,0,0}"}},
        {"counter 2", [](Messenger& m) { m.OnCounterKind2(9); }, {{NotifyCode::DownloadCounter, K::CounterV}}, {"DownloadCounter(9){2,0,0,0,0}"}},
        {"counter 0", [](Messenger& m) { m.OnCounterKind0(9, 4); }, {{NotifyCode::DownloadCounter, K::CounterV}}, {"DownloadCounter(9){0,0,0,0,4}"}},
        {"action 4", [](Messenger& m) { m.OnChatActionKind4(L"s", L"t", 7); }, {{NotifyCode::FileShared, K::ActionV}},
         {"FileShared(7){k4|||s|t|||0,0,0}"}},
        {"action 6", [](Messenger& m) { m.OnChatActionKind6(L"s", L"t", L"f", 0, L"o", 7); }, {{NotifyCode::FileShared, K::ActionV}},
         {"FileShared(7){k6|f||s|t|o||0,0,0}"}},
        {"action 7", [](Messenger& m) { m.OnChatActionKind7(L"s", L"t", 7); }, {{NotifyCode::FileShared, K::ActionV}},
         {"FileShared(7){k7|||s|t|||0,0,0}"}},
        {"action 9", [](Messenger& m) { m.OnChatActionKind9(L"s", L"t", 7); }, {{NotifyCode::FileShared, K::ActionV}},
         {"FileShared(7){k9|||s|t|||100,0,0}"}},
        {"action 10", [](Messenger& m) { m.OnChatActionKind10(L"s", L"t", 7); }, {{NotifyCode::FileShared, K::ActionV}},
         {"FileShared(7){k10|||s|t|||100,0,0}"}},
        {"action 11", [](Messenger& m) { m.OnChatActionKind11(L"s", L"t", 7); }, {{NotifyCode::FileShared, K::ActionV}},
         {"FileShared(7){k11|||s|t|||0,0,0}"}},
        {"range flagged", [](Messenger& m) { m.OnSessionRangeFlagged(L"i", 9, 1, 2, 3, 4, 5); }, {{NotifyCode::SharedFileAnswer, K::RangeV}},
         {"SharedFileAnswer(9){i|1||1,2,3,4,5}"}},
        {"range text", [](Messenger& m) { m.OnSessionRangeText(L"i", L"x", 9, 1, 2, 3, 4, 5); },
         {{NotifyCode::SharedFileAnswer, K::RangeV}}, {"SharedFileAnswer(9){i|1|x|1,2,3,4,5}"}},
        {"range", [](Messenger& m) { m.OnSessionRange(L"i", 9, 1, 2, 3, 4, 5); }, {{NotifyCode::SharedFileAnswer, K::RangeV}},
         {"SharedFileAnswer(9){i|0||1,2,3,4,5}"}},
        {"action 12", [](Messenger& m) { m.OnChatActionKind12(7, L"s", L"t", L"o"); }, {{NotifyCode::FileShared, K::ActionV}},
         {"FileShared(7){k12|||s|t|o||0,0,0}"}},
        {"action 13", [](Messenger& m) { m.OnChatActionKind13(L"t"); }, {{NotifyCode::FileShared, K::ActionV}},
         {"FileShared(0){k13||||t|||0,0,0}"}},
        {"action 2", [](Messenger& m) { m.OnChatActionKind2(L"t"); }, {{NotifyCode::FileShared, K::ActionV}},
         {"FileShared(0){k2||||t|||0,0,0}"}},
        {"action 3", [](Messenger& m) { m.OnChatActionKind3(L"t"); }, {{NotifyCode::FileShared, K::ActionV}},
         {"FileShared(0){k3||||t|||0,0,0}"}},
        {"pair twice", [](Messenger& m) { m.OnMessageTextPairTwice(L"a", L"b"); },
         {{NotifyCode::MessageDeleted, K::TripleV}, {NotifyCode::UnreadChanged, K::TextD}}, {"MessageDeleted(0){a|b|}", "UnreadChanged{a}(0)"}},
        {"action from record", [](Messenger& m) { m.OnChatActionFromRecord(&action); }, {{NotifyCode::FileShared, K::ActionV}},
         {"FileShared(0){k5||a,b||act|act2||0,0,0|host}"}},
        {"action from other record", [](Messenger& m) { m.OnChatActionFromRecord(&otherAction); },
         {{NotifyCode::FileShared, K::ActionV}}, {"FileShared(0){k0||||act|||0,0,0|host}"}},
        {"call event pair", [](Messenger& m) { m.OnCallEventPair(1, 0, 2, 0, 0, 3); }, {},
         {"CallEventReported(1,2)", "MessagesSendState(2,0)"}},
        {"reordered alias", [](Messenger& m) { m.OnSessionsReorderedAlias(); }, {}, {"SessionListChanged(0,0)"}},
        {"pair E", [](Messenger& m) { m.OnBuddyPairE(1, 2); }, {}, {"PersonalNoteAnswer(0,2)"}},
        {"reminder", [](Messenger& m) { m.OnReminderValue(3); }, {}, {"SessionInfoRefresh(3,0)"}},
        {"reminder text", [](Messenger& m) { m.OnReminderText(1, L"x", 2, 3); }, {{NotifyCode::SessionInfoRefreshOne, K::TwoValuesV}},
         {"SessionInfoRefreshOne(1){x|2,3}"}},
        {"reminder text value", [](Messenger& m) { m.OnReminderTextValue(1, L"x", 2); }, {{NotifyCode::MessageContentRefresh, K::TextValueV}},
         {"MessageContentRefresh(1){x|2}"}},
        {"reminder pair", [](Messenger& m) { m.OnReminderPair(1, 2); }, {}, {"MessagesContentRefresh(1,2)"}},
        {"own status", [](Messenger& m) { m.OnBuddyStatusText(L"ada@chat.kovrano.test"); }, {}, {"MyPresenceChanged(0,0)"}},
        {"buddy status", [](Messenger& m) { m.OnBuddyStatusText(L"ben"); }, {{NotifyCode::BuddyStatusTextChanged, K::NoticeV}},
         {"BuddyStatusTextChanged(0){ben|||}"}},
        {"contact request 2", [](Messenger& m) { m.OnContactRequestType(4, 2); }, {}, {"ContactRequestType(4,0)"}},
        {"contact request 3", [](Messenger& m) { m.OnContactRequestType(4, 3); }, {}, {"ContactRequestType(4,0)"}},
        {"contact request 1", [](Messenger& m) { m.OnContactRequestType(4, 1); }, {}, {}},
        {"contact list", [](Messenger& m) { m.OnContactList({L"a", L"b"}); }, {{NotifyCode::ContactsRemoved, K::ListV}},
         {"ContactsRemoved(0){a,b}"}},
        {"message edited", [](Messenger& m) { m.OnMessageEdited(&change, 2); }, {{NotifyCode::UnreadChanged, K::TextD}},
         {"MessageDeletedWithNotice", "UnreadChanged{text}(0)"}},
        {"message deleted", [](Messenger& m) { m.OnMessageDeleted(&change, 1); }, {{NotifyCode::SessionReloaded, K::TextD}},
         {"MessageEdited", "SessionReloaded{m}(0)"}},
        {"message deleted quietly", [](Messenger& m) { m.OnMessageDeleted(&change, 0); }, {}, {"MessageEdited"}},
        {"pair swapped B", [](Messenger& m) { m.OnMessagePairSwappedB(1, 2); }, {}, {"MessageSendState(2,0)"}},
        {"sessions changed", [](Messenger& m) { m.OnSessionsChangedAll(); }, {}, {"SessionsChanged(0,0)", "SessionListReloaded(0,0)"}},
        {"sessions added", [](Messenger& m) { m.OnSessionsAdded({L"a", L"b"}); },
         {{NotifyCode::SessionsChanged, K::ListV}, {NotifyCode::BuddyChanged, K::TextD}}, {"SessionsChanged(1){a,b}", "BuddyChanged{a}(0)", "BuddyChanged{b}(0)", "SessionListReloaded(0,0)", "SessionListChanged(0,0)"}},
        {"sessions removed", [](Messenger& m) { m.OnSessionsRemoved({L"a"}); }, {{NotifyCode::BuddyChanged, K::TextD}},
         {"SessionsChanged", "BuddyChanged{a}(0)", "SessionListReloaded(0,0)", "SessionListChanged(0,0)"}},
        {"file share", [](Messenger& m) { m.OnFileShareRecord(&share); }, {{NotifyCode::BuddyDetailsAnswer, K::FileShareV}},
         {"BuddyDetailsAnswer(0){3|f0|f5|1,2|end}"}},
        {"emoji A", [](Messenger& m) { m.OnEmojiValueA(1); }, {}, {"GiphyListResult(1,0)"}},
        {"emoji B", [](Messenger& m) { m.OnEmojiValueB(1); }, {}, {"GiphySearchResult(1,0)"}},
        {"emoji C", [](Messenger& m) { m.OnEmojiValueC(Val(session)); }, {{NotifyCode::GiphyDownloaded, K::TextD}}, {"GiphyDownloaded{s1}(0)"}},
        {"list values", [](Messenger& m) { m.OnStringListValues({L"a"}, 1, 2); }, {{NotifyCode::AllFilesRefresh, K::ListValuesD}},
         {"AllFilesRefresh{a|1,2}(0)"}},
        {"policy pair", [](Messenger& m) { m.OnPolicyNoticePair(1, 2); }, {}, {"BuddyEventLine(0,2)"}},
        {"policy pair 12", [](Messenger& m) { m.OnPolicyNoticePair(4, 12); }, {}, {"BuddyEventLine(0,12)"},
         {"Chat.LookupSessionName(4)", "GetProductText(24)"}},
        {"unread reset", [](Messenger& m) { m.OnUnreadReset(); }, {}, {"StarredSessionsChanged(0,0)", "SessionListChanged(1,0)"}},
        {"members raw", [](Messenger& m) { m.OnSessionMembersRaw(&rawMembers); }, {{NotifyCode::SessionMembersAnswer, K::MembersD}},
         {"SessionMembersAnswer{1|pg||5|||}(0)"}},
        {"members raw empty", [](Messenger& m) { m.OnSessionMembersRaw(&noRawMembers); }, {}, {}},
        {"members", [](Messenger& m) { m.OnSessionMembers(&members); }, {{NotifyCode::SessionMembersAnswer, K::MembersD}},
         {"SessionMembersAnswer{2|g1||0|a,b|s1|s2}(0)"}},
        {"members kind 0", [](Messenger& m) { m.OnSessionMembers(&noMembers); }, {}, {}},
        {"starred added", [](Messenger& m) { m.OnStarredAdded(L"s"); }, {{NotifyCode::StarredContactsChanged, K::SetD}}, {"StarredContactsChanged{s}(0)"}},
        {"starred changed", [](Messenger& m) { m.OnStarredChanged(L"s", 0); }, {{NotifyCode::ContactNotice, K::TextD}, {NotifyCode::StarredContactsChanged, K::SetD}},
         {"ContactNotice{s}(0)", "StarredContactsChanged{s}(0)"}},
        {"starred if set", [](Messenger& m) { m.OnStarredIfSet(L"s", 1); }, {{NotifyCode::StarredContactsChanged, K::SetD}}, {"StarredContactsChanged{s}(0)"}},
        {"starred if clear", [](Messenger& m) { m.OnStarredIfSet(L"s", 0); }, {}, {}},
        {"starred alt", [](Messenger& m) { m.OnStarredIfSetAlt(L"s", 1); }, {{NotifyCode::StarredContactsChanged, K::SetD}}, {"StarredContactsChanged{s}(0)"}},
        {"session flag", [](Messenger& m) { m.OnSessionFlagValue(0, 3, 0); }, {}, {"FileObjectChanged(0,3)"}},
        {"account 0", [](Messenger& m) { m.OnAccountNoticeType(0); }, {}, {"SessionInfoRefresh(0,0)"}},
        // The main frame restarts its idle check, which asks the messenger.
        {"account 1", [](Messenger& m) { m.OnAccountNoticeType(1); }, {}, {"AccountLimitsChanged(0,0)"},
         {"Messenger.GetIdleSignOutMinutes()"}},
        {"account 2", [](Messenger& m) { m.OnAccountNoticeType(2); }, {}, {"AccountLimitsRenewed(0,0)"},
         {"Messenger.GetIdleSignOutMinutes()"}},
        {"account 4", [](Messenger& m) { m.OnAccountNoticeType(4); }, {}, {}},
        {"account 3 unrestricted", [](Messenger& m) { m.OnAccountNoticeType(3); }, {}, {}},
        {"failed in the open session", [](Messenger& m) { m.OnSessionMessageFailed(&openSession, nullptr); }, {}, {},
         {"Chat.OnMessageSendFailed(why)"}},
        {"failed in an unknown session", [](Messenger& m) { m.OnSessionMessageFailed(&unknownSession, nullptr); },
         {}, {}},
        {"unnamed slots", [](Messenger& m) { m.Reserved1(); m.Reserved119(1, 2, 3, 4, 5, 6, 7); m.Reserved179(); },
         {}, {}},
    };
    return cases;
}

// Events whose data is an address that changes between runs are checked by
// code only: the expected text is then the bare code.
std::vector<std::string> Normalise(const std::vector<std::string>& events, const std::vector<std::string>& expected) {
    std::vector<std::string> out = events;
    for (size_t i = 0; i < out.size() && i < expected.size(); ++i) {
        if (expected[i].find_first_of("({") == std::string::npos) out[i] = out[i].substr(0, out[i].find_first_of("({"));
    }
    return out;
}

TEST_F(MessengerSinkTable, EveryEventRaisesItsNotificationsRecordsAndSideCalls) {
    RecordingManagers managers(&env.Log());
    managers.chat.current = L"s-open";
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.name);
        recorder.Clear();
        env.Log().Clear();
        for (const auto& read : c.reads) recorder.Read(read.first, read.second);
        c.raise(*messenger);
        env.PumpPending();
        EXPECT_EQ(Normalise(recorder.events, c.expected), c.expected);
        EXPECT_EQ(CallsOf(env.Log()), c.calls);
        for (const auto& read : c.reads) recorder.Read(read.first, K::Plain);
    }
}

// Notices deferred to after the current message: the policy notices.
TEST_F(MessengerSinkTable, PolicyNoticesNameTheSessionOrTheRestriction) {
    RecordingManagers managers(&env.Log());
    messenger->OnPolicyNoticePair(4, 12);
    EXPECT_EQ(CHVWndContainer::GetInstance().GetSimpleDialog(), nullptr);  // not yet: deferred
    env.PumpPending();
    CSimpleMessageDialog* dialog = CHVWndContainer::GetInstance().GetSimpleDialog();
    ASSERT_NE(dialog, nullptr);
    W expected;
    expected.Format(LoadResString(33609).GetString(), L"Launch team");
    EXPECT_EQ(Description(dialog), Narrow(expected));
    EXPECT_EQ(dialog->closeCommand, -1);

    env.App().UserProfile().SetPolicyRestricted(true);
    messenger->OnAccountNoticeType(3);
    env.PumpPending();
    dialog = CHVWndContainer::GetInstance().GetSimpleDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(Description(dialog), Narrow(LoadResString(33605)));
}

// A contact's picture is read again from its file when the contact changes.
TEST(MessengerSinkPicture, BuddyUpdateReloadsTheCachedPicture) {
    const std::wstring path = AbsoluteTempDir(L"picture") + L"ben.bmp";
    ASSERT_TRUE(vqtest::WriteFileBytes(path, vqtest::BitmapFileBytes(2, 1, '\x40')));
    HostSampleData data = HostSampleData::BuiltIn(0);
    data.contacts[0].picturePath = path.c_str();
    HostEnvironment env(data);
    auto* client = static_cast<Cmm::ICmmMessageQueueClient*>(InitModule());
    ASSERT_NE(client, nullptr);
    dynamic_cast<Cmm::IHVUIProvider*>(client)->Init(0, 0);
    static_cast<CHVPTUI*>(env.App().Sink())->OnSignStateChanged(0);
    CQPPicture* picture = GetFilePicture(1, 0, 0, 0, 0, path.c_str());
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->GetHeight(), 1);
    ASSERT_TRUE(vqtest::WriteFileBytes(path, vqtest::BitmapFileBytes(2, 3, '\x40')));
    env.App().Messenger().UISink()->OnBuddyInfoUpdated(L"ben@chat.kovrano.test");
    EXPECT_EQ(picture->GetHeight(), 3);
    TermModule(client);
}

TEST_F(MessengerSinkTable, NullHostRecordsAndEventsAfterShutdownAreIgnored) {
    messenger->OnCallStateRecord(nullptr, 424);
    messenger->OnGroupCreated(nullptr);
    messenger->OnMessageMeta(nullptr);
    messenger->OnChatActionFromRecord(nullptr);
    env.PumpPending();
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"ContactRequestAnswer(0,424)"}));
    // An oversized text travels whole.
    recorder.Clear();
    recorder.Read(NotifyCode::SessionTextEvent, K::TextD);
    const W big(std::wstring(100000, L'x').c_str());
    messenger->OnSessionTextEvent(big, 0);
    ASSERT_EQ(recorder.events.size(), 1u);
    EXPECT_EQ(recorder.events[0].size(), std::string("SessionTextEvent{}(0)").size() + 100000u);
    // After the host's Uninit the centre still lives until the module goes:
    // late events are delivered as usual and do no harm (the chat list still
    // asks for its refresh, 43, on 136).
    dynamic_cast<Cmm::IHVUIProvider*>(client)->Uninit(0);
    recorder.Clear();
    recorder.Read(NotifyCode::SsoCompletion, K::StringNoticeD);
    messenger->OnSessionStarred(1);
    messenger->OnSessionsChangedAll();
    env.App().Sink()->OnStringNotice(L"late");
    env.PumpPending();
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"UnreadCountsChanged(1,0)", "SessionDecorationsChanged(1,0)", "SessionListChanged(0,0)", "KeepAtTopCleared(0,0)", "SessionsChanged(0,0)",
                                                         "SessionListReloaded(0,0)", "SsoCompletion{late|||}(0)", "UnreadChanged(0,0)"}));
}

}  // namespace

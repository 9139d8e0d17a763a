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
    std::vector<std::pair<int, K>> reads;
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
        {"connected", [](Messenger& m) { m.OnMessengerConnected(); }, {}, {"101(0,0)"}},
        // The chat's subscription manager hears the bare 102 first and asks
        // the views for the contacts they show (257).
        {"connect state 0", [](Messenger& m) { m.OnMessengerConnectState(0); }, {}, {"257", "102(0,0)"},
         {"Chat.RefreshSessions()", "GetConnectionObject()", "Connection.Resume()"}},
        {"connect state 2", [](Messenger& m) { m.OnMessengerConnectState(2); }, {}, {"102(2,0)"},
         {"Messenger.IsOnline()"}},
        {"buddy list", [](Messenger& m) { m.OnBuddyListLoaded(1, 2); }, {}, {"103(0,0)"}},
        {"session list", [](Messenger& m) { m.OnSessionListLoaded(); }, {}, {"104(0,0)"}},
        {"buddy info known", [](Messenger& m) { m.OnBuddyInfoUpdated(L"ben@chat.kovrano.test"); },
         {{105, K::NoticeV}}, {"105(0){ben@chat.kovrano.test|Ben Ortiz||}"}},
        {"buddy info unknown", [](Messenger& m) { m.OnBuddyInfoUpdated(L"nobody"); }, {}, {}},
        {"session text", [](Messenger& m) { m.OnSessionTextEvent(L"tx", 0); }, {{229, K::TextD}}, {"229{tx}(0)"}},
        {"session text flagged", [](Messenger& m) { m.OnSessionTextEvent(L"tx", 1); }, {}, {}},
        {"session text empty", [](Messenger& m) { m.OnSessionTextEvent(L"", 0); }, {}, {}},
        {"buddy A", [](Messenger& m) { m.OnBuddyEventA(5); }, {}, {"190(5,0)"}},
        {"buddy A alias", [](Messenger& m) { m.OnBuddyEventAlias(5); }, {}, {"190(5,0)"}},
        {"buddy B", [](Messenger& m) { m.OnBuddyEventB(5); }, {}, {"196(5,0)"}},
        {"buddy C", [](Messenger& m) { m.OnBuddyEventC(Val(jid)); }, {{191, K::TextD}}, {"191{j1}(0)"}},
        {"buddy D", [](Messenger& m) { m.OnBuddyEventD(5); }, {}, {"197(5,0)"}},
        {"buddy E", [](Messenger& m) { m.OnBuddyEventE(5); }, {}, {"200(5,0)"}},
        {"pair A", [](Messenger& m) { m.OnBuddyPairA(1, 2); }, {}, {"202(1,2)"}},
        {"pair B", [](Messenger& m) { m.OnBuddyPairB(1, 2); }, {}, {"203(1,2)"}},
        {"pair C", [](Messenger& m) { m.OnBuddyPairC(1, 2); }, {}, {"204(1,2)"}},
        {"list flag 5", [](Messenger& m) { m.OnSessionListFlag(0, 5); }, {}, {"104(0,1)", "136(0,0)"}},
        {"list flag 0", [](Messenger& m) { m.OnSessionListFlag(0, 0); }, {}, {"104(0,0)", "136(0,0)"}},
        {"buddy list for id", [](Messenger& m) { m.OnBuddyListForId(L"ben@chat.kovrano.test", {L"x", L"y"}); },
         {{105, K::NoticeV}},
         {"199", "105(0){ben@chat.kovrano.test|Ben Ortiz||}"}, {"Messenger.Subscribe(ben@chat.kovrano.test,1)"}},
        {"buddy list for unknown id", [](Messenger& m) { m.OnBuddyListForId(L"nobody", {}); }, {}, {"199"}},
        {"id list", [](Messenger& m) { m.OnIdListEvent(4, {L"p", L"q"}); }, {{206, K::ListV}}, {"206(4){p,q}"}},
        {"id list alt", [](Messenger& m) { m.OnIdListEventAlt(4, {L"p"}); }, {{206, K::ListV}}, {"206(4){p}"}},
        {"buddy ids", [](Messenger& m) { m.OnBuddyIdsEvent({L"p", L"q"}); }, {{191, K::TextD}},
         {"191{p}(0)", "191{q}(0)"}},
        // The host's first number is no list of contacts: none goes out.
        {"pair D", [](Messenger& m) { m.OnBuddyPairD(1, 2); }, {}, {"259(0,2)"}},
        {"session notice", [](Messenger& m) { m.OnSessionNotice(L"f", 3, L"s"); }, {{106, K::NoticeV}},
         {"106(3){f|s||}"}},
        {"session notice second", [](Messenger& m) { m.OnSessionNoticeSecond(9, L"s"); }, {{106, K::NoticeV}},
         {"106(0){|s||}"}},
        {"session removed", [](Messenger& m) { m.OnSessionRemoved(L"f", 3); }, {{112, K::NoticeV}},
         {"112(3){f|||}"}, {"Messenger.SetSessionFlag(f,1,1)"}},
        {"session cleared", [](Messenger& m) { m.OnSessionCleared(0); }, {{112, K::NoticeV}}, {"112(0){|||}"}},
        {"notice C", [](Messenger& m) { m.OnSessionNoticeC(L"s", 3); }, {{110, K::NoticeV}}, {"110(3){|s||}"}},
        {"notice D", [](Messenger& m) { m.OnSessionNoticeD(L"t", 3); }, {{107, K::NoticeV}}, {"107(3){||t|}"}},
        {"notice E", [](Messenger& m) { m.OnSessionNoticeE(L"t", 3); }, {{108, K::NoticeV}}, {"108(3){||t|}"},
         {"Sip.PassThrough13(t,3)"}},
        {"notice record", [](Messenger& m) { m.OnSessionNoticeRecord(&notice); }, {{110, K::NoticeV}},
         {"110(42){|nt||}"}},
        {"notice F", [](Messenger& m) { m.OnSessionNoticeF(); }, {}, {"109(0,0)"}},
        {"notice G", [](Messenger& m) { m.OnSessionNoticeG(L"s", L"v"); }, {{115, K::NoticeV}}, {"115"}},
        {"message text", [](Messenger& m) { m.OnMessageTextEvent(L"x", 0); }, {}, {"114(0,0)", "43(0,1)"},
         {"Messenger.Subscribe(x,0)"}},
        {"message text empty", [](Messenger& m) { m.OnMessageTextEvent(L"", 0); }, {}, {"114(0,0)", "43(0,1)"}},
        {"presence A", [](Messenger& m) { m.OnPresenceEventA(6); }, {}, {"54(6,1)", "43(0,1)"}},
        {"presence B", [](Messenger& m) { m.OnPresenceEventB(6); }, {}, {"54(6,0)", "43(0,1)"}},
        {"presence reset", [](Messenger& m) { m.OnPresenceReset(0); }, {}, {"54(0,0)", "43(0,0)"}},
        {"presence reset alt", [](Messenger& m) { m.OnPresenceResetAlt(0); }, {}, {"54(0,0)", "43(0,0)"}},
        {"call state 424", [](Messenger& m) { m.OnCallStateRecord(&call, 424); }, {{228, K::TextV}},
         {"228(4){c2}", "59(0,424)"}},
        {"call state 426", [](Messenger& m) { m.OnCallStateRecord(&call, 426); }, {{228, K::TextV}},
         {"228(5){c2}", "59(0,426)"}},
        {"call state other", [](Messenger& m) { m.OnCallStateRecord(&call, 1); }, {{228, K::TextV}},
         {"228(3){c2}", "59(0,1)"}},
        {"presence record", [](Messenger& m) { m.OnPresenceRecord(&call); }, {{54, K::TextD}},
         {"54{c2}(1)", "43(0,1)"}},
        {"presence record full", [](Messenger& m) { m.OnPresenceRecordFull(&call); }, {{112, K::NoticeV}},
         {"54", "112(0){|||}", "43(0,1)"}},
        {"call record", [](Messenger& m) { m.OnCallRecord(&call); }, {{228, K::TextV}}, {"60", "228(0){c2}"}},
        {"call record flagged", [](Messenger& m) { m.OnCallRecord(&flaggedCall); }, {}, {}},
        {"group created", [](Messenger& m) { m.OnGroupCreated(&group0); }, {{117, K::GroupV}},
         {"117(0){t1|t2|t3|||7,8|m1/Mia/1;|t5|t5|11,12,13,14}"}},
        {"group created error", [](Messenger& m) { m.OnGroupCreated(&group3); }, {}, {}},
        {"group created to open", [](Messenger& m) { m.OnGroupCreated(&groupToOpen); }, {}, {},
         {"Chat.OpenChatSession(t3)", "Chat.ClearPendingGroupText()"}},
        {"group updated", [](Messenger& m) { m.OnGroupUpdated(&group0); }, {{118, K::GroupV}},
         {"118(0){t1|t2|t3|t4||7,8|||t6|11,12,13,14}"}},
        {"group member change",
         [](Messenger& m) { m.OnGroupMemberChange(2, L"f", L"t", 0, 0, 9, 1, 2, 3, 4); }, {{119, K::GroupD}},
         {"119{f||t|||9,0||||1,2,3,4}(2)"}},
        {"members added", [](Messenger& m) { m.OnGroupMembersAdded(0, L"f", L"t", 9); }, {{121, K::GroupV}},
         {"121(0){f||t|||9,0||||0,0,0,0}"}},
        {"members added error", [](Messenger& m) { m.OnGroupMembersAdded(8, L"f", L"t", 9); }, {}, {}},
        {"members removed", [](Messenger& m) { m.OnGroupMembersRemoved(&group3); }, {{122, K::GroupV}},
         {"122(3){t1|t2|t3|t4|m1/Mia/1;|7,8|n1/Ned/1;|t5|t6|11,12,13,14}"}},
        {"members changed", [](Messenger& m) { m.OnGroupMembersChanged(&group0); }, {{123, K::GroupV}},
         {"123(0){t1|t2|t3|t4|m1/Mia/1;|7,8||t5|t6|11,12,13,14}"}},
        {"group text pair", [](Messenger& m) { m.OnGroupTextPair(L"t", L"u", 0); }, {{127, K::GroupV}},
         {"127(0){||t|u||0,0||||0,0,0,0}"}},
        {"owner changed", [](Messenger& m) { m.OnGroupOwnerChanged(0, L"f", L"t", L"u", 9); }, {{126, K::GroupV}},
         {"126(0){f||t|u||9,0||||0,0,0,0}"}},
        {"members listed", [](Messenger& m) { m.OnGroupMembersListed(&group0); }, {{128, K::GroupV}},
         {"128(0){t1|t2|t3||m1/Mia/0;|7,8||||11,12,13,14}"}},
        {"session deleted", [](Messenger& m) { m.OnSessionDeleted(L"s"); }, {}, {"104(0,0)", "293(0,0)"},
         {"Chat.SetSessionFlag(s,2)", "Chat.RefreshSessions()"}},
        {"group notice third", [](Messenger& m) { m.OnGroupNoticeThird(L"t"); }, {{125, K::GroupV}},
         {"125(0){||t|||0,0||||0,0,0,0}"}},
        {"reordered", [](Messenger& m) { m.OnSessionsReordered(); }, {}, {"136(0,0)"}},
        {"count", [](Messenger& m) { m.OnSessionCountValue(Val(session)); }, {{137, K::TextD}}, {"137{s1}(0)"}},
        {"value B", [](Messenger& m) { m.OnSessionValueB(Val(session)); }, {{251, K::TextD}}, {"251{s1}(0)"}},
        {"starred", [](Messenger& m) { m.OnSessionStarred(3); }, {}, {"58(3,0)", "57(3,0)", "136(0,0)", "56(0,0)"}},
        {"synced", [](Messenger& m) { m.OnSessionsSynced(); }, {}, {"281(0,0)"}},
        {"count alt", [](Messenger& m) { m.OnSessionCountValueAlt(3); }, {}, {"137(3,0)"}},
        {"pair if clear", [](Messenger& m) { m.OnSessionPairIfClear(1, 0, 2); }, {}, {"282(1,2)"}},
        {"pair if clear set", [](Messenger& m) { m.OnSessionPairIfClear(1, 1, 2); }, {}, {"282(1,0)"}},
        {"settings loaded", [](Messenger& m) { m.OnChatSettingsLoaded(); }, {}, {"227(0,0)"}},
        {"history cleared", [](Messenger& m) { m.OnHistoryCleared(); }, {}, {"147(0,0)", "136(1,0)"}},
        {"history loaded", [](Messenger& m) { m.OnHistoryLoaded(); }, {}, {"136(1,0)"}},
        {"chat data flag", [](Messenger& m) { m.OnChatDataFlagSet(0); }, {}, {"61(0,0)"}, {"Chat.SetChatDataFlag(1)"}},
        {"directory loaded", [](Messenger& m) { m.OnDirectoryLoaded(); }, {}, {"133(0,0)"}},
        {"directory updated", [](Messenger& m) { m.OnDirectoryUpdated(0); }, {}, {"134(0,0)"}},
        {"message pair", [](Messenger& m) { m.OnMessageTextPair(L"a", L"b", 2); }, {{141, K::TripleV}},
         {"141(2){a|b|}"}},
        {"message pair B", [](Messenger& m) { m.OnMessageTextPairB(L"a", L"b", 2); }, {{142, K::TripleV}},
         {"142(2){a|b|}"}},
        {"pair swapped", [](Messenger& m) { m.OnMessagePairSwapped(1, 2); }, {}, {"144(2,0)"}},
        {"message triple", [](Messenger& m) { m.OnMessageTriple(L"a", L"c", L"b"); }, {{140, K::TripleV}},
         {"140(0){a|b|c}"}},
        {"message text value", [](Messenger& m) { m.OnMessageTextValue(L"a", 4); }, {{45, K::TextValueD}},
         {"45{a|4}(0)"}},
        {"message meta", [](Messenger& m) { m.OnMessageMeta(&meta); }, {{145, K::MetaDV}},
         {"145{1,2,3}{2|mid|hi|4|z}"}},
        {"message meta alt", [](Messenger& m) { m.OnMessageMetaAlt(&meta); }, {{145, K::MetaDV}},
         {"145{1,2,3}{2|mid|hi|4|z}"}},
        {"text two values", [](Messenger& m) { m.OnMessageTextTwoValues(L"x", 1, 2, 3); }, {{150, K::TwoValuesV}},
         {"150(1){x|2,3}"}},
        {"group text notice", [](Messenger& m) { m.OnGroupTextNotice(L"t", L"f", 5); }, {{124, K::GroupD}},
         {"124{f||t|||0,0||||0,0,0,0}(5)"}},
        {"file pair", [](Messenger& m) { m.OnFilePair(L"a", L"b", 2); }, {{152, K::PairValuesV}},
         {"152(2){a|b|0,0,0}"}},
        {"file pair values", [](Messenger& m) { m.OnFilePairValues(L"a", L"b", 1, 2, 3); },
         {{153, K::PairValuesV}}, {"153(0){a|b|1,2,3}"}},
        {"file pair B", [](Messenger& m) { m.OnFilePairB(L"a", L"b", 2); }, {{154, K::PairValuesV}},
         {"154(2){a|b|0,0,0}"}},
        {"action 0", [](Messenger& m) { m.OnChatActionKind0(L"s", L"t", 1, 2, 3); }, {{171, K::ActionV}},
         {"171(0){k0|||s|t|||1,2,3}"}},
        {"counter 1", [](Messenger& m) { m.OnCounterKind1(9, 1, 2, 3); }, {{210, K::CounterV}},
         {"210(9){1,1,2,3,0}"}},
        {"action 1", [](Messenger& m) { m.OnChatActionKind1(L"s", 1, 2, 3); }, {{171, K::ActionV}},
         {"171(0){k1|||s||||1,2,3}"}},
        {"message pair fixed", [](Messenger& m) { m.OnMessageTextPairFixed(L"a", L"b"); }, {{142, K::TripleV}},
         {"142(5003){a|b|}"}},
        {"file pair fixed", [](Messenger& m) { m.OnFilePairFixed(L"a", L"b"); }, {{152, K::PairValuesV}},
         {"152(5003){a|b|0,0,0}"}},
        {"action 10 fixed", [](Messenger& m) { m.OnChatActionKind10Fixed(L"s", L"t"); }, {{171, K::ActionV}},
         {"171(5003){k10|||s|t|||100,0,0}"}},
        {"action 9 fixed", [](Messenger& m) { m.OnChatActionKind9Fixed(L"s"); }, {{171, K::ActionV}},
         {"171(5003){k9|||s||||100,0,0}"}},
        {"counter 2", [](Messenger& m) { m.OnCounterKind2(9); }, {{210, K::CounterV}}, {"210(9){2,0,0,0,0}"}},
        {"counter 0", [](Messenger& m) { m.OnCounterKind0(9, 4); }, {{210, K::CounterV}}, {"210(9){0,0,0,0,4}"}},
        {"action 4", [](Messenger& m) { m.OnChatActionKind4(L"s", L"t", 7); }, {{171, K::ActionV}},
         {"171(7){k4|||s|t|||0,0,0}"}},
        {"action 6", [](Messenger& m) { m.OnChatActionKind6(L"s", L"t", L"f", 0, L"o", 7); }, {{171, K::ActionV}},
         {"171(7){k6|f||s|t|o||0,0,0}"}},
        {"action 7", [](Messenger& m) { m.OnChatActionKind7(L"s", L"t", 7); }, {{171, K::ActionV}},
         {"171(7){k7|||s|t|||0,0,0}"}},
        {"action 9", [](Messenger& m) { m.OnChatActionKind9(L"s", L"t", 7); }, {{171, K::ActionV}},
         {"171(7){k9|||s|t|||100,0,0}"}},
        {"action 10", [](Messenger& m) { m.OnChatActionKind10(L"s", L"t", 7); }, {{171, K::ActionV}},
         {"171(7){k10|||s|t|||100,0,0}"}},
        {"action 11", [](Messenger& m) { m.OnChatActionKind11(L"s", L"t", 7); }, {{171, K::ActionV}},
         {"171(7){k11|||s|t|||0,0,0}"}},
        {"range flagged", [](Messenger& m) { m.OnSessionRangeFlagged(L"i", 9, 1, 2, 3, 4, 5); }, {{172, K::RangeV}},
         {"172(9){i|1||1,2,3,4,5}"}},
        {"range text", [](Messenger& m) { m.OnSessionRangeText(L"i", L"x", 9, 1, 2, 3, 4, 5); },
         {{172, K::RangeV}}, {"172(9){i|1|x|1,2,3,4,5}"}},
        {"range", [](Messenger& m) { m.OnSessionRange(L"i", 9, 1, 2, 3, 4, 5); }, {{172, K::RangeV}},
         {"172(9){i|0||1,2,3,4,5}"}},
        {"action 12", [](Messenger& m) { m.OnChatActionKind12(7, L"s", L"t", L"o"); }, {{171, K::ActionV}},
         {"171(7){k12|||s|t|o||0,0,0}"}},
        {"action 13", [](Messenger& m) { m.OnChatActionKind13(L"t"); }, {{171, K::ActionV}},
         {"171(0){k13||||t|||0,0,0}"}},
        {"action 2", [](Messenger& m) { m.OnChatActionKind2(L"t"); }, {{171, K::ActionV}},
         {"171(0){k2||||t|||0,0,0}"}},
        {"action 3", [](Messenger& m) { m.OnChatActionKind3(L"t"); }, {{171, K::ActionV}},
         {"171(0){k3||||t|||0,0,0}"}},
        {"pair twice", [](Messenger& m) { m.OnMessageTextPairTwice(L"a", L"b"); },
         {{146, K::TripleV}, {43, K::TextD}}, {"146(0){a|b|}", "43{a}(0)"}},
        {"action from record", [](Messenger& m) { m.OnChatActionFromRecord(&action); }, {{171, K::ActionV}},
         {"171(0){k5||a,b||act|act2||0,0,0|host}"}},
        {"action from other record", [](Messenger& m) { m.OnChatActionFromRecord(&otherAction); },
         {{171, K::ActionV}}, {"171(0){k0||||act|||0,0,0|host}"}},
        {"call event pair", [](Messenger& m) { m.OnCallEventPair(1, 0, 2, 0, 0, 3); }, {},
         {"175(1,2)", "144(2,0)"}},
        {"reordered alias", [](Messenger& m) { m.OnSessionsReorderedAlias(); }, {}, {"136(0,0)"}},
        {"pair E", [](Messenger& m) { m.OnBuddyPairE(1, 2); }, {}, {"278(0,2)"}},
        {"reminder", [](Messenger& m) { m.OnReminderValue(3); }, {}, {"155(3,0)"}},
        {"reminder text", [](Messenger& m) { m.OnReminderText(1, L"x", 2, 3); }, {{156, K::TwoValuesV}},
         {"156(1){x|2,3}"}},
        {"reminder text value", [](Messenger& m) { m.OnReminderTextValue(1, L"x", 2); }, {{157, K::TextValueV}},
         {"157(1){x|2}"}},
        {"reminder pair", [](Messenger& m) { m.OnReminderPair(1, 2); }, {}, {"158(1,2)"}},
        {"own status", [](Messenger& m) { m.OnBuddyStatusText(L"ada@chat.kovrano.test"); }, {}, {"103(0,0)"}},
        {"buddy status", [](Messenger& m) { m.OnBuddyStatusText(L"ben"); }, {{113, K::NoticeV}},
         {"113(0){ben|||}"}},
        {"contact request 2", [](Messenger& m) { m.OnContactRequestType(4, 2); }, {}, {"331(4,0)"}},
        {"contact request 3", [](Messenger& m) { m.OnContactRequestType(4, 3); }, {}, {"331(4,0)"}},
        {"contact request 1", [](Messenger& m) { m.OnContactRequestType(4, 1); }, {}, {}},
        {"contact list", [](Messenger& m) { m.OnContactList({L"a", L"b"}); }, {{131, K::ListV}},
         {"131(0){a,b}"}},
        {"message edited", [](Messenger& m) { m.OnMessageEdited(&change, 2); }, {{43, K::TextD}},
         {"208", "43{text}(0)"}},
        {"message deleted", [](Messenger& m) { m.OnMessageDeleted(&change, 1); }, {{137, K::TextD}},
         {"211", "137{m}(0)"}},
        {"message deleted quietly", [](Messenger& m) { m.OnMessageDeleted(&change, 0); }, {}, {"211"}},
        {"pair swapped B", [](Messenger& m) { m.OnMessagePairSwappedB(1, 2); }, {}, {"141(2,0)"}},
        {"sessions changed", [](Messenger& m) { m.OnSessionsChangedAll(); }, {}, {"209(0,0)", "104(0,0)"}},
        {"sessions added", [](Messenger& m) { m.OnSessionsAdded({L"a", L"b"}); },
         {{209, K::ListV}, {191, K::TextD}}, {"209(1){a,b}", "191{a}(0)", "191{b}(0)", "104(0,0)", "136(0,0)"}},
        {"sessions removed", [](Messenger& m) { m.OnSessionsRemoved({L"a"}); }, {{191, K::TextD}},
         {"209", "191{a}(0)", "104(0,0)", "136(0,0)"}},
        {"file share", [](Messenger& m) { m.OnFileShareRecord(&share); }, {{132, K::FileShareV}},
         {"132(0){3|f0|f5|1,2|end}"}},
        {"emoji A", [](Messenger& m) { m.OnEmojiValueA(1); }, {}, {"212(1,0)"}},
        {"emoji B", [](Messenger& m) { m.OnEmojiValueB(1); }, {}, {"214(1,0)"}},
        {"emoji C", [](Messenger& m) { m.OnEmojiValueC(Val(session)); }, {{213, K::TextD}}, {"213{s1}(0)"}},
        {"list values", [](Messenger& m) { m.OnStringListValues({L"a"}, 1, 2); }, {{215, K::ListValuesD}},
         {"215{a|1,2}(0)"}},
        {"policy pair", [](Messenger& m) { m.OnPolicyNoticePair(1, 2); }, {}, {"231(0,2)"}},
        {"policy pair 12", [](Messenger& m) { m.OnPolicyNoticePair(4, 12); }, {}, {"231(0,12)"},
         {"Chat.LookupSessionName(4)", "GetProductText(24)"}},
        {"unread reset", [](Messenger& m) { m.OnUnreadReset(); }, {}, {"280(0,0)", "136(1,0)"}},
        {"members raw", [](Messenger& m) { m.OnSessionMembersRaw(&rawMembers); }, {{338, K::MembersD}},
         {"338{1|pg||5|||}(0)"}},
        {"members raw empty", [](Messenger& m) { m.OnSessionMembersRaw(&noRawMembers); }, {}, {}},
        {"members", [](Messenger& m) { m.OnSessionMembers(&members); }, {{338, K::MembersD}},
         {"338{2|g1||0|a,b|s1|s2}(0)"}},
        {"members kind 0", [](Messenger& m) { m.OnSessionMembers(&noMembers); }, {}, {}},
        {"starred added", [](Messenger& m) { m.OnStarredAdded(L"s"); }, {{194, K::SetD}}, {"194{s}(0)"}},
        {"starred changed", [](Messenger& m) { m.OnStarredChanged(L"s", 0); }, {{193, K::TextD}, {194, K::SetD}},
         {"193{s}(0)", "194{s}(0)"}},
        {"starred if set", [](Messenger& m) { m.OnStarredIfSet(L"s", 1); }, {{194, K::SetD}}, {"194{s}(0)"}},
        {"starred if clear", [](Messenger& m) { m.OnStarredIfSet(L"s", 0); }, {}, {}},
        {"starred alt", [](Messenger& m) { m.OnStarredIfSetAlt(L"s", 1); }, {{194, K::SetD}}, {"194{s}(0)"}},
        {"session flag", [](Messenger& m) { m.OnSessionFlagValue(0, 3, 0); }, {}, {"330(0,3)"}},
        {"account 0", [](Messenger& m) { m.OnAccountNoticeType(0); }, {}, {"155(0,0)"}},
        // The main frame restarts its idle check, which asks the messenger.
        {"account 1", [](Messenger& m) { m.OnAccountNoticeType(1); }, {}, {"160(0,0)"},
         {"Messenger.GetIdleSignOutMinutes()"}},
        {"account 2", [](Messenger& m) { m.OnAccountNoticeType(2); }, {}, {"161(0,0)"},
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
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"59(0,424)"}));
    // An oversized text travels whole.
    recorder.Clear();
    recorder.Read(229, K::TextD);
    const W big(std::wstring(100000, L'x').c_str());
    messenger->OnSessionTextEvent(big, 0);
    ASSERT_EQ(recorder.events.size(), 1u);
    EXPECT_EQ(recorder.events[0].size(), 100000u + 8);
    // After the host's Uninit the centre still lives until the module goes:
    // late events are delivered as usual and do no harm (the chat list still
    // asks for its refresh, 43, on 136).
    dynamic_cast<Cmm::IHVUIProvider*>(client)->Uninit(0);
    recorder.Clear();
    recorder.Read(169, K::StringNoticeD);
    messenger->OnSessionStarred(1);
    messenger->OnSessionsChangedAll();
    env.App().Sink()->OnStringNotice(L"late");
    env.PumpPending();
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"58(1,0)", "57(1,0)", "136(0,0)", "56(0,0)", "209(0,0)",
                                                         "104(0,0)", "169{late|||}(0)", "43(0,0)"}));
}

}  // namespace

#include <gtest/gtest.h>
#include <windows.h>

#include <map>
#include <string>
#include <vector>

#include "Cmm/CmmConvert.h"
#include "Cmm/CmmPolicy.h"
#include "RecordingManagers.h"
#include "SinkRecorder.h"
#include "StartedModule.h"
#include "container/CHVWndContainer.h"
#include "dialogs/CSimpleMessageDialog.h"
#include "host/HostConfMgr.h"
#include "host/HostServices.h"
#include "managers/IPTUISearchManager.h"
#include "menus/CAcceleratorMgr.h"
#include "notification/CNotificationCenter.h"
#include "notification/SinkPayloads.h"
#include "notify/CMessageDlgEx.h"
#include "ptui/CHVPTUIPso.h"
#include "registry/CPTUIManager.h"
#include "services/MainUIServices.h"
#include "services/PolicyIds.h"
#include "sinks/ConfMessages.h"
#include "sinks/HostCommands.h"
#include "sinks/MessengerRecords.h"
#include "sinks/SinkRecords.h"
#include "ptui/DialogCommands.h"

// The device, search, group-member, public-room, policy and thread-data
// sinks, each raised by the host stand-in after sign-in, and the customized
// main UI object's own sink operations.

namespace {

using W = Cmm::CStringT<wchar_t>;

// Reads the records of the small sinks' codes while they live.
class Notices : public INotifcationHandler {
public:
    Notices() {
        for (NotifyCode code : {NotifyCode::PublicRoomSearchAnswer, NotifyCode::SessionListChanged,
                 NotifyCode::FileSearchResult, NotifyCode::ServerMessageResult, NotifyCode::LocalMessageResult,
                 NotifyCode::LocalFileResult, NotifyCode::MessagesAroundLoaded, NotifyCode::SearchRequestAnswered,
                 NotifyCode::GroupMembersRead, NotifyCode::ChatScaleChanged, NotifyCode::ThreadPageAnswer,
                 NotifyCode::CommentPageAnswer, NotifyCode::ThreadPair, NotifyCode::SinkMessageReactionsChanged,
                 NotifyCode::ThreadTextsNotice, NotifyCode::SinkSessionReactionsChanged, NotifyCode::SinkThreadDataChanged,
                 NotifyCode::ThreadUnsupportedData, NotifyCode::ThreadCount, NotifyCode::ThreadStringListAll,
                 NotifyCode::HostExtensionPair, NotifyCode::HostExtensionValue,
                 NotifyCode::HostExtensionValueB}) {
            CNotificationCenter::GetInstance().Subscribe(code, this);
        }
    }
    void OnNotification(NotifyCode code, UINT_PTR d, INT_PTR v) override {
        std::string e = NameOf(code);
        auto text = [](UINT_PTR p) { return Narrow(*reinterpret_cast<const W*>(p)); };
        switch (code) {
        case NotifyCode::FileSearchResult:
        case NotifyCode::ServerMessageResult:
        case NotifyCode::LocalMessageResult:
        case NotifyCode::LocalFileResult: {
            const auto& r = *reinterpret_cast<const SearchResultNotice*>(d);
            // The host's results travel as they are: the same objects.
            e += "{" + Narrow(r.requestId) + "|" + std::to_string(r.resultCode) +
                 (r.messages ? ",m:" + Narrow(r.messages->requestId) : std::string()) +
                 (r.files ? ",f:" + Narrow(r.files->requestId) : std::string()) + "}(" + std::to_string(v) + ")";
            if (r.messages) lastMessages = r.messages;
            if (r.files) lastFiles = r.files;
            break;
        }
        case NotifyCode::SearchRequestAnswered: e += "{" + text(d) + "}"; break;
        case NotifyCode::MessagesAroundLoaded: {
            e += "{";
            for (const W& id : *ReadData<NotifyCode::MessagesAroundLoaded>(d)) e += Narrow(id) + ",";
            e += "|" + Narrow(*ReadValue<NotifyCode::MessagesAroundLoaded>(v)) + "}";
            break;
        }
        case NotifyCode::PublicRoomSearchAnswer:
        case NotifyCode::SinkMessageReactionsChanged:
        case NotifyCode::ThreadStringListAll: e += "(" + std::to_string(d) + "){" + text(static_cast<UINT_PTR>(v)) + "}"; break;
        case NotifyCode::ThreadPair: {
            const auto& r = *reinterpret_cast<const ThreadPairNotice*>(d);
            e += "{" + Narrow(r.first) + "|" + Narrow(r.second) + "|" + Narrow(r.third) + "}(" + std::to_string(v) + ")";
            break;
        }
        case NotifyCode::ThreadTextsNotice: {
            const auto& r = *reinterpret_cast<const ThreadTextsNotice*>(d);
            e += "{" + Narrow(r.texts[0]) + "|" + Narrow(r.texts[1]) + "|" + Narrow(r.texts[2]) + "|" +
                 Narrow(r.texts[3]) + "}";
            break;
        }
        case NotifyCode::ThreadCount: {
            const auto& r = *reinterpret_cast<const ThreadCountNotice*>(d);
            e += "{" + Narrow(r.first) + "|" + Narrow(r.second) + "|" + std::to_string(r.value) + "}";
            break;
        }
        default:
            e += "(" + std::to_string(static_cast<unsigned long long>(d)) + "," +
                 std::to_string(static_cast<long long>(v)) + ")";
            break;
        }
        events.push_back(e);
    }
    const HostMessageSearchResult* lastMessages = nullptr;
    const HostFileSearchResult* lastFiles = nullptr;
    std::vector<std::string> events;
};

class SearchManager : public IPTUISearchManager {
public:
    int CollectContacts(int, IdList&) override { return 0; }
    bool SearchLocal(const W&, const SearchScopeRecord&, IdList&) override { return false; }
    bool SearchContacts(const W&, IdList&, int, int) override { return false; }
    int StartDirectorySearch(W&, const W&, int32_t, int32_t) override { return 0; }
    bool AppendCachedResults(const W&, const W&, IdList&, int, int) override { return false; }
    int StoreSearchResult(const W& text, const IdList& ids) override {
        stored = Narrow(text) + ":" + std::to_string(ids.size());
        return 1;
    }
    int GetAllContacts(int, IdList&) override { return 0; }
    std::string stored;
};

class SmallSinks : public StartedModule {
protected:
    void SetUp() override {
        StartedModule::SetUp();
        if (HasFatalFailure()) return;
        ui = MainUI();
        ASSERT_NE(ui, nullptr);
        managers.reset(new RecordingManagers(&env.Log()));
        ui->OnHostCommand(HostCommand::SignStateChanged, 0);  // signs in: the sinks are registered
        env.Log().Clear();
    }
    void TearDown() override {
        managers.reset();
        CHVWndContainer::GetInstance().Uninit();
        StartedModule::TearDown();
    }
    std::vector<std::string> Calls() { return CallsOf(env.Log()); }

    CHVPTUI* ui = nullptr;
    std::unique_ptr<RecordingManagers> managers;
    Notices notices;
};

TEST_F(SmallSinks, DeviceEventsReachTheChatManagerAndAnswerOne) {
    HostConfMgr& conf = env.Conf();
    int answer = 0;
    ASSERT_TRUE(conf.RaiseDeviceEvent("device", [&](ICmmDeviceUIAPI& s) { answer = s.OnDeviceEvent(1, 2, 3); }));
    EXPECT_EQ(answer, 1);
    conf.RaiseDeviceEvent("second", [&](ICmmDeviceUIAPI& s) { answer = s.OnDeviceEventSecond(4, 5, 6); });
    EXPECT_EQ(answer, 1);
    conf.RaiseDeviceEvent("third", [&](ICmmDeviceUIAPI& s) {
        answer = s.DeviceOperation3(1, 2);
        s.DeviceOperation4(DeviceTextRecord{L"text"});
        s.DeviceOperation5(1, 2);
    });
    EXPECT_EQ(answer, 1);
    // The call manager hears them first: the first syncs the ringing
    // devices, the second asks whether a meeting runs.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Event.device()", "ConfMgr.IncomingCall.GetSelectedSpeaker()",
                                                 "ConfMgr.IncomingCall.GetSelectedMicrophone()",
                                                 "ConfMgr.IncomingCall.SetRecommendedAecOption(2)",
                                                 "Chat.OnDeviceEvent(1,2,3)", "Event.second()", "IsInMeeting()",
                                                 "Event.third()"}));
    EXPECT_TRUE(notices.events.empty());
}

TEST_F(SmallSinks, DirectorySearchResultsBecomeTheirRecords) {
    ns_qumo_messager::SearchMgrUICallBack* search = env.App().Search().Callback();
    ASSERT_NE(search, nullptr);
    HostMessageSearchResult server, local;
    server.requestId = L"r1";
    local.requestId = L"r3";
    HostFileSearchResult files, localFiles;
    files.requestId = L"r2";
    localFiles.requestId = L"r4";
    search->OnSearchResultPair(L"r1", 1, &server);
    EXPECT_EQ(notices.lastMessages, &server);
    search->OnSearchValuePair({L"m1", L"m2"}, L"m2");
    search->OnSearchResultFirstThird(L"r2", 5, &files);
    EXPECT_EQ(notices.lastFiles, &files);
    search->OnSearchResultSecond(L"r3", &local);
    EXPECT_EQ(notices.lastMessages, &local);
    search->OnSearchResultThird(L"r4", &localFiles);
    EXPECT_EQ(notices.lastFiles, &localFiles);
    // A host answer without its result still goes out, with none.
    search->OnSearchResultSecond(L"r5", nullptr);
    search->OnSearchResultFirstThird(L"r6", 3, nullptr);
    IPTUISearchManager* old = g_ptuiManager->ReplaceSearchUIManager(nullptr);
    search->OnSearchDone(L"ada", {L"a", L"b"});  // no search manager: nothing
    EXPECT_EQ(notices.events,
              (std::vector<std::string>{"ServerMessageResult{r1|1,m:r1}(0)", "MessagesAroundLoaded{m1,m2,|m2}",
                                        "FileSearchResult{r2|5,f:r2}(0)", "LocalMessageResult{r3|0,m:r3}(0)",
                                        "LocalFileResult{r4|0,f:r4}(0)", "LocalMessageResult{r5|0}(0)",
                                        "FileSearchResult{r6|3}(0)"}));
    SearchManager manager;
    g_ptuiManager->ReplaceSearchUIManager(&manager);
    notices.events.clear();
    search->OnSearchDone(L"ada", {L"a", L"b"});
    g_ptuiManager->ReplaceSearchUIManager(old);
    EXPECT_EQ(manager.stored, "ada:2");
    EXPECT_EQ(notices.events, std::vector<std::string>{"SearchRequestAnswered{ada}"});
}

TEST_F(SmallSinks, GroupMembersReadIsAnnounced) {
    ns_qumo_messager::AsynReadGroupMemberUICallback* reader = env.App().GroupMembers().Callback();
    ASSERT_NE(reader, nullptr);
    reader->OnGroupMembersRead(5);
    EXPECT_EQ(notices.events, std::vector<std::string>{"GroupMembersRead(0,5)"});
}

// Record addresses above 4 GiB arrive whole in 347, 348, 353 and 354.
TEST_F(SmallSinks, ThreadDataKeepsPointerSizedValuesWhole) {
    const UINT_PTR a = static_cast<UINT_PTR>(0x1234567890ull);
    const UINT_PTR b = static_cast<UINT_PTR>(0x7FEDCBA98760ull);
    const std::string as = std::to_string(static_cast<unsigned long long>(a));
    const std::string bs = std::to_string(static_cast<long long>(b));
    ASSERT_TRUE(env.App().Messenger().RaiseThreadDataEvent("threads", [&](ns_qumo_messager::ThreadDataUI& t) {
        t.OnThreadData(a, b);
        t.OnCommentData(a, b);
        t.OnThreadDataThird(a, b);
        t.OnThreadDataFourth(a, b, 0);
    }));
    EXPECT_EQ(notices.events, (std::vector<std::string>{"ThreadPageAnswer(" + as + "," + bs + ")", "CommentPageAnswer(" + as + "," + bs + ")",
                                                        "SinkThreadDataChanged(" + as + "," + bs + ")", "ThreadUnsupportedData(" + as + "," + bs + ")"}));
}

TEST_F(SmallSinks, ThreadTextsAndListsFollowTheirFlags) {
    ns_qumo_messager::ThreadDataUI* threads = env.App().Messenger().ThreadDataUI();
    ASSERT_NE(threads, nullptr);
    threads->OnThreadTexts(L"a", L"b", L"c", L"d", 0);
    threads->OnThreadStringList(0, 9, {L"x", L"y"}, 0);
    EXPECT_TRUE(notices.events.empty());
    threads->OnThreadTexts(L"a", L"b", L"c", L"d", 1);
    threads->OnThreadStringList(0, 9, {L"x", L"y"}, 1);
    threads->OnThreadStringListAll(0, 8, {L"p", L"q", L"r"}, 0);
    threads->OnThreadPair(L"s", L"t");
    threads->OnThreadValue(6);
    threads->OnThreadCount(0, L"s", L"t", 4);
    threads->ThreadOperation10(1, 2);
    threads->ThreadOperation11(1, 2, 3);
    EXPECT_EQ(notices.events,
              (std::vector<std::string>{"ThreadTextsNotice{a|b|c|d}", "SinkMessageReactionsChanged(9){x}", "SinkMessageReactionsChanged(9){y}", "ThreadStringListAll(8){p}", "ThreadStringListAll(8){q}", "ThreadStringListAll(8){r}",
                                        "ThreadPair{s|t|}(1)", "SinkSessionReactionsChanged(0,6)", "ThreadCount{s|t|4}"}));
}

TEST_F(SmallSinks, PolicyChangesUpdateShortcutsAndTheChatTextScale) {
    qpref::IPolicyUpdateObserver* observer = GetAcceleratorMgr().GetObserver();
    ASSERT_EQ(observer, static_cast<qpref::IPolicyUpdateObserver*>(ui));
    Cmm::SetStringPolicyValueInMemory(PolicyId::ChatTextScale, L"45");
    observer->PolicyOperation1();
    // Without a main window the shortcuts hold nothing: their policies
    // change nothing and write no setting.
    Cmm::RemovePolicyValueFromMemory(PolicyId::FirstShortcut);
    observer->OnPolicyUpdated({{PolicyId::ShortcutsReset, L""},
                              {PolicyId::FirstShortcut, L"ctrl+1"},
                              {PolicyId::LastShortcut, L"ctrl+8"},
                              {PolicyId::LastShortcut + 1, L"ctrl+9"},  // past the shortcuts
                              {PolicyId::ChatTextScale, L""}});
    Cmm::CStringT<wchar_t> written;
    bool locked = false, recommended = false;
    EXPECT_FALSE(Cmm::QueryStringPolicyValueFromMemory(PolicyId::FirstShortcut, written, locked, recommended));
    EXPECT_EQ(GetAcceleratorMgr().GetAcceleratorTable(), nullptr);
    EXPECT_EQ(Calls(), std::vector<std::string>{"Chat.SetChatTextScale(45)"});
    EXPECT_EQ(notices.events, std::vector<std::string>{"ChatScaleChanged(0,0)"});

    // A value that is not a number, or none, is not stored or announced.
    for (const wchar_t* bad : {L"4x5", L"", L"abc"}) {
        env.Log().Clear();
        notices.events.clear();
        Cmm::SetStringPolicyValueInMemory(PolicyId::ChatTextScale, bad);
        observer->OnPolicyUpdated({{PolicyId::ChatTextScale, bad}});
        EXPECT_TRUE(Calls().empty());
        EXPECT_TRUE(notices.events.empty());
    }
    Cmm::RemovePolicyValueFromMemory(PolicyId::ChatTextScale);
}

class PublicRooms : public SmallSinks {
protected:
    void SetUp() override {
        SmallSinks::SetUp();
        if (HasFatalFailure()) return;
        ns_qumo_messager::qPublicRoomInfo design;
        design.name = L"Design";
        design.key = L"ROOM-7";
        ns_qumo_messager::qPublicRoomInfo other;
        other.name = L"Other";
        other.key = L"room-9";
        env.App().Messenger().SetPublicRoomsForTest({other, design});
    }
    CHVWndContainer& container = CHVWndContainer::GetInstance();
};

TEST_F(PublicRooms, SearchStartCancelsARunningSearchAndSearchesTheTrimmedKey) {
    env.App().Messenger().SetSearchingForTest(true, "old");
    StartPublicRoomSearch(L"  design team ");
    EXPECT_EQ(env.Log().Names(), (std::vector<std::string>{"PublicRoomSearch.IsSearching", "PublicRoomSearch.CancelSearch",
                                                           "PublicRoomSearch.Reset", "PublicRoomSearch.SetSink",
                                                           "PublicRoomSearch.StartSearch"}));
    EXPECT_EQ(env.Log().ArgsOf("PublicRoomSearch.StartSearch"), L"design team,256");
    EXPECT_EQ(env.App().Messenger().RoomSearchSink(), static_cast<ns_qumo_messager::IQumoPublicRoomSearchSink*>(ui));
}

TEST_F(PublicRooms, AResultForThePendingRoomOffersToJoinIt) {
    managers->chat.pendingRoomKey = L"room-7";
    StartPublicRoomSearch(L"Design");
    ns_qumo_messager::IQumoPublicRoomSearchSink* sink = env.App().Messenger().RoomSearchSink();
    ASSERT_NE(sink, nullptr);
    env.Log().Clear();
    sink->OnPublicRoomSearchResult(0, 0, 0);
    CSimpleMessageDialog* dialog = container.GetSimpleDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->okCommand, DlgCmd::JoinPublicRoom);
    EXPECT_NE(Calls(), std::vector<std::string>{});
    EXPECT_EQ(env.Log().ArgsOf("Chat.SetJoiningRoomKey"), L"room-7");
}

TEST_F(PublicRooms, AnotherTextAFlagOrNoMatchEndTheSearchOrSayNoRoom) {
    managers->chat.pendingRoomKey = L"room-7";
    StartPublicRoomSearch(L"Design");
    ns_qumo_messager::IQumoPublicRoomSearchSink* sink = env.App().Messenger().RoomSearchSink();
    ASSERT_NE(sink, nullptr);
    sink->OnPublicRoomSearchResult(1, 0, 0);  // a flag: cancelled
    EXPECT_TRUE(env.Log().WasCalled("PublicRoomSearch.CancelSearch"));
    EXPECT_EQ(container.GetSimpleDialog(), nullptr);

    managers->chat.pendingRoomKey = L"room-404";
    StartPublicRoomSearch(L"Design");
    sink->OnPublicRoomSearchResult(0, 0, 0);
    ASSERT_NE(container.GetMessageBox(), nullptr);  // no such room
    EXPECT_EQ(container.GetSimpleDialog(), nullptr);

    managers->chat.pendingRoomKey = W();
    env.Log().Clear();
    sink->OnPublicRoomSearchResult(0, 0, 0);  // nothing pending
    EXPECT_TRUE(Calls().empty());
}

TEST_F(PublicRooms, StateAndPairNotices) {
    ns_qumo_messager::IQumoPublicRoomSearchSink* sink = ui;
    // A join answered with an error changes nothing; a joined channel
    // refreshes the room list for its JID and the session list changed.
    sink->OnPublicRoomSearchState(L"room-3@conference.kovrano.test", 1);
    EXPECT_TRUE(Calls().empty());
    sink->OnPublicRoomSearchState(L"room-3@conference.kovrano.test", 0);
    env.PumpPending();
    sink->OnPublicRoomSearchPair(ns_qumo_messager::PublicRoomSearchPair{5, L"rest"});
    EXPECT_EQ(Calls(), std::vector<std::string>{"Chat.RefreshRoomList(room-3@conference.kovrano.test,1)"});
    EXPECT_EQ(notices.events, (std::vector<std::string>{"SessionListChanged(0,0)", "PublicRoomSearchAnswer(5){rest}"}));
}

// The customized main UI object.
class CustomizedMainUI : public SmallSinks {
protected:
    CHVPTUIPso* Pso() { return dynamic_cast<CHVPTUIPso*>(ui); }
};

TEST_F(CustomizedMainUI, TheLastThreeExtensionOperationsAnnounceTheirArguments) {
    ASSERT_NE(Pso(), nullptr);
    IHVPTAppSinkExt& ext = *Pso();
    ext.ExtOperation5(4, 5);
    ext.ExtOperation6(6);
    ext.ExtOperation7(7);
    ext.ExtOperation1(1, 2, 3);
    EXPECT_EQ(notices.events, (std::vector<std::string>{"HostExtensionPair(4,5)", "HostExtensionValue(0,6)", "HostExtensionValueB(0,7)"}));
}

TEST_F(CustomizedMainUI, InvitationsOfKind99AreKeptEvenWithoutAWindow) {
    SinkRecorder seventy;
    seventy.Listen({NotifyCode::InvitationArrived});
    ConfInvitationRecord close{L"bye", 1, 2, 99};
    Pso()->OnConfProcessMessage(ConfMessage::Invitation, 0x1234, &close);
    ConfInvitationRecord invite{L"hello", 3, 4, 5};
    Pso()->OnConfProcessMessage(ConfMessage::Invitation, 0x1234, &invite);  // not a window: dropped
    Pso()->OnConfProcessMessage(ConfMessage::Invitation, 0x1234, nullptr);
    EXPECT_EQ(Narrow(Pso()->GetPendingInvitation().text), "bye");
    EXPECT_EQ(Pso()->GetPendingInvitation().kind, 99);
    const HWND window = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    Pso()->OnConfProcessMessage(ConfMessage::Invitation, reinterpret_cast<UINT_PTR>(window), &invite);
    EXPECT_EQ(Narrow(Pso()->GetPendingInvitation().text), "hello");
    DestroyWindow(window);
    env.PumpPending();
    EXPECT_EQ(seventy.events, (std::vector<std::string>{"InvitationArrived(4660,0)", "InvitationArrived(" + std::to_string(reinterpret_cast<UINT_PTR>(window)) + ",0)"}));
}

TEST_F(CustomizedMainUI, ANamedMessageWithoutRecordReachesNobody) {
    SinkRecorder all;
    all.ListenToAllButTheMainUIObjects();
    Pso()->OnConfProcessMessage(ConfMessage::NamedMessage, 0, nullptr);
    env.PumpPending();
    EXPECT_TRUE(all.events.empty());
    EXPECT_TRUE(Calls().empty());
}

}  // namespace

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>

#include <string>
#include <vector>

#include "Cmm/CmmTestTimers.h"
#include "Cmm/IHVUIProvider.h"
#include "RecordingManagers.h"
#include "SinkRecorder.h"
#include "StartedModule.h"
#include "container/CHVWndContainer.h"
#include "custom/CustomizationHooks.h"
#include "dialogs/CSimpleModifyDialog.h"
#include "entry/ModuleEntry.h"
#include "host/HostEnvironment.h"
#include "host/HostMessenger.h"
#include "host/HostServiceObjects.h"
#include "notification/CNotificationCenter.h"
#include "ptui/CHVPTUI.h"
#include "ptui/DialogCommands.h"
#include "sinks/SinkRecords.h"

// Dialog commands reach the main UI object through the container and do what
// their number says: host calls, notifications, exits; most end with hook 1
// at point 35.

namespace {

std::vector<std::string> g_hooks;

void RecordHook(int hook, int point, int count, const INT_PTR* values) {
    std::string entry = std::to_string(hook) + "/" + std::to_string(point) + "/" + std::to_string(count);
    if (hook == 1 && point == 35 && count == 4) entry += ":" + std::to_string(values[0]);
    g_hooks.push_back(entry);
}

class DialogCommandFlow : public StartedModule {
protected:
    void SetUp() override {
        StartedModule::SetUp();
        if (HasFatalFailure()) return;
        provider = Provider();
        ui = MainUI();
        ASSERT_NE(ui, nullptr);
        recorder.Listen({NotifyCode::MeetingNumberAccepted, NotifyCode::SessionListReloaded,
                         NotifyCode::RemovedFromViewedGroup, NotifyCode::HistoryCleared, NotifyCode::ShareItemLookup,
                         NotifyCode::ApplicationExit, NotifyCode::RoomRequestStatus});
        g_hooks.clear();
        previous = SetHookObserver(&RecordHook);
        env.Log().Clear();
    }
    void TearDown() override {
        SetHookObserver(previous);
        StartedModule::TearDown();
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
    }
    // Raises `code` as a simple dialog's button does, through the container.
    void Raise(int code, UINT_PTR value = 0, const WideText& text = WideText()) {
        CHVWndContainer::GetInstance().OnSimpleDlgCommand(code, value, text);
    }
    Cmm::IHVUIProvider* provider = nullptr;
    CHVPTUI* ui = nullptr;
    SinkRecorder recorder;
    HookObserver previous = nullptr;
};

TEST_F(DialogCommandFlow, HostRequestsAreConfirmedCancelledAndTextsSet) {
    Raise(DlgCmd::ConfirmRequest, 5);
    Raise(DlgCmd::DeclineRequest, 6);
    Raise(DlgCmd::CancelRequest, 8);
    Raise(DlgCmd::SetProfileText, 0, L"my text");
    Raise(DlgCmd::SetSettingText, 0, L"setting");
    Raise(DlgCmd::SetProfileText, 0, L"");  // an empty text sets nothing
    EXPECT_EQ(env.Log().ArgsOf("ConfirmRequest", 0), L"5,1,0");
    EXPECT_EQ(env.Log().ArgsOf("ConfirmRequest", 1), L"6,0,0");
    EXPECT_EQ(env.Log().ArgsOf("CancelRequest"), L"8");
    EXPECT_EQ(env.Log().Count("MyProfile.SetText"), 1);
    EXPECT_EQ(env.Log().ArgsOf("MyProfile.SetText"), L"my text");
    EXPECT_EQ(env.Log().ArgsOf("TextSettingTarget.SetText"), L"setting");
    EXPECT_EQ(g_hooks, (std::vector<std::string>{"1/35/4:0", "1/35/4:1", "1/35/4:7", "1/35/4:8", "1/35/4:9",
                                                  "1/35/4:8"}));
}

TEST_F(DialogCommandFlow, CommandsWithoutActionRunOnlyTheHook) {
    for (int code : {2, 3, 5, 15, 23, 31, 32, 33, 34, 35, 43, 50, 99}) Raise(code);
    EXPECT_EQ(g_hooks.size(), 13u);
    EXPECT_TRUE(env.Log().Names().empty());
    // A resend without a text ends before the hook.
    g_hooks.clear();
    Raise(DlgCmd::ResendSession, 0, L"");
    EXPECT_TRUE(g_hooks.empty());
}

TEST(DialogCommands, WithoutTheHostNothingHappensNotEvenTheHook) {
    CHVPTUI ui;  // never started: it holds no host API
    g_hooks.clear();
    const HookObserver previous = SetHookObserver(&RecordHook);
    for (int code : {DlgCmd::ConfirmRequest, DlgCmd::CancelRequest, DlgCmd::Exit, DlgCmd::DomainRedirectClosed,
                     DlgCmd::AcceptDisclaimer})
         CHVWndContainer::GetInstance().OnSimpleDlgCommand(code, 0, L"x");
    SetHookObserver(previous);
    EXPECT_TRUE(g_hooks.empty());
    EXPECT_FALSE(ui.IsExitPending());
}

TEST_F(DialogCommandFlow, MeetingNumbersFilesAndTextsRaiseTheirNotifications) {
    recorder.Read(NotifyCode::ShareItemLookup, SinkRecorder::TextD);
    Raise(DlgCmd::AcceptMeetingNumber, 0, L"0");
    Raise(DlgCmd::AcceptMeetingNumber, 0, L"not a number");
    Raise(DlgCmd::AcceptMeetingNumber, 0, L"99");  // a number the host does not know
    env.PumpPending();
    EXPECT_TRUE(recorder.events.empty());
    Raise(DlgCmd::AcceptMeetingNumber, 0, L"81234567890");
    static_cast<HostFileObjectProvider*>(env.App().GetFileObjectProvider())->AddFile(L"f1", L"C:\\f1.txt");
    Raise(DlgCmd::LookupFile, 0, L"f1");
    Raise(DlgCmd::LookupFile, 0, L"unknown");
    Raise(DlgCmd::RemovedFromGroup, 0, L"posted");
    env.PumpPending();
    ASSERT_EQ(recorder.events.size(), 3u);
    EXPECT_EQ(recorder.events[0], "ShareItemLookup{f1}(" + recorder.events[0].substr(recorder.events[0].find('(') + 1));
    EXPECT_EQ(recorder.events[1], "MeetingNumberAccepted(0,0)");
    // The posted text names the group the chat side leaves (and frees).
    EXPECT_EQ(recorder.events[2].rfind("RemovedFromViewedGroup(", 0), 0u) << recorder.events[2];
    EXPECT_EQ(env.Log().ArgsOf("Messenger.DeleteSession"), L"posted,1,1");
}

TEST_F(DialogCommandFlow, HostTextsInstallAndDisclaimerGoToTheHost) {
    Raise(DlgCmd::ApplyHostTexts);
    Raise(DlgCmd::DeclineHostTexts);
    Raise(DlgCmd::SecondNoticeChoice);
    Raise(DlgCmd::AcceptDisclaimer);
    EXPECT_EQ(env.Log().Count("ApplyHostTexts"), 2);
    EXPECT_EQ(env.Log().ArgsOf("ApplyHostTexts", 0), L",1,1");
    EXPECT_EQ(env.Log().ArgsOf("ApplyHostTexts", 1), L",0,1");
    EXPECT_TRUE(env.Log().WasCalled("OnSecondNoticeChoice"));
    EXPECT_TRUE(env.Log().WasCalled("AcceptLoginDisclaimer"));
}

TEST_F(DialogCommandFlow, ExitCheckExitsOnlyWhenTheHostAgrees) {
    SinkRecorder exits;
    exits.Listen({NotifyCode::ApplicationExit});
    env.App().Script().dialogExitCondition = 0;
    Raise(DlgCmd::ExitNoticeClosed);
    EXPECT_TRUE(exits.events.empty());
    env.App().Script().dialogExitCondition = 1;
    env.App().Script().messengerEnabled = 1;
    Raise(DlgCmd::CloseNoticeClosed);
    EXPECT_TRUE(exits.events.empty());
    // A link that is not a web address is not opened; the check still runs.
    env.App().Script().messengerEnabled = 0;
    Raise(DlgCmd::OpenLinkAndExit, 0, L"C:\\Windows\\notepad.exe");
    EXPECT_EQ(exits.events, (std::vector<std::string>{"ApplicationExit(0,0)"}));
    EXPECT_EQ(ui->GetExitState(), 2);
}

TEST_F(DialogCommandFlow, ExitWaitsWhileAHandlerHoldsItBack) {
    Cmm::ManualClock clock;
    Cmm::ScopedClock useClock(&clock);
    Cmm::ManualTimerService timers(&clock);
    Cmm::ScopedTimerService useTimers(&timers);
    class Veto : public INotifcationHandler {
    public:
        void OnNotification(NotifyCode, UINT_PTR, INT_PTR) override {}
        int OnQueryNotification(NotifyCode, UINT_PTR, INT_PTR) override { return hold; }
        int hold = 1;
    } veto;
    CNotificationCenter::GetInstance().Subscribe(NotifyCode::ExitQuery, &veto);
    SinkRecorder exits;
    exits.Listen({NotifyCode::ApplicationExit});
    Raise(DlgCmd::Exit);
    EXPECT_TRUE(ui->IsExitPending());
    timers.Advance(400);
    EXPECT_TRUE(exits.events.empty());
    veto.hold = 0;
    timers.Advance(200);
    EXPECT_EQ(exits.events, (std::vector<std::string>{"ApplicationExit(0,0)"}));
    CNotificationCenter::GetInstance().Unsubscribe(&veto);
}

TEST_F(DialogCommandFlow, InstallCommandsExitLaterThroughTheDeferredCalls) {
    SinkRecorder exits;
    exits.Listen({NotifyCode::ApplicationExit});
    Raise(DlgCmd::RestartToUpdate);
    EXPECT_EQ(env.Log().ArgsOf("InstallAndRestart"), L"19,");
    EXPECT_TRUE(exits.events.empty());  // the dialog closes first
    env.PumpPending();
    EXPECT_EQ(exits.events, (std::vector<std::string>{"ApplicationExit(0,0)"}));
}

TEST_F(DialogCommandFlow, SessionCommandsReachTheMessenger) {
    HostMessenger& messenger = env.App().Messenger();
    const WideText ben = L"ben@chat.kovrano.test";
    recorder.Listen({NotifyCode::SessionListChanged, NotifyCode::MessageResent, NotifyCode::StarredMessagesChanged});
    recorder.Read(NotifyCode::HistoryCleared, SinkRecorder::TextD);
    recorder.Read(NotifyCode::MessageResent, SinkRecorder::TextD);
    messenger.SetSessionFlaggedForTest(L"ben@chat.kovrano.test");
    Raise(DlgCmd::RemoveSession, 0, ben);  // flagged: the flag is cleared before the removal
    Raise(DlgCmd::RemoveSession, 0, L"other");
    EXPECT_EQ(env.Log().Count("Messenger.ClearSessionFlag"), 1);
    EXPECT_EQ(env.Log().ArgsOf("Messenger.RemoveSession", 1), L"other");
    Raise(DlgCmd::ClearSessionHistory, 0, ben);
    Raise(DlgCmd::ClearSessionHistory, 0, L"nobody");  // an unknown session sends nothing
    Raise(DlgCmd::FlagSession, 0, ben);
    Raise(DlgCmd::FlagSession, 0, L"");
    EXPECT_EQ(env.Log().ArgsOf("Messenger.SetSessionFlag"), L"ben@chat.kovrano.test,1,1");
    Raise(DlgCmd::ResendSession, 0, ben);
    EXPECT_EQ(env.Log().ArgsOf("Messenger.ResendMessages"), L"ben@chat.kovrano.test,Ben Ortiz,ben@chat.kovrano.test,32");
    g_hooks.clear();
    Raise(DlgCmd::ResendSession, 0, L"nobody");  // no session object: ends without the hook
    EXPECT_TRUE(g_hooks.empty());
    Raise(DlgCmd::AddSession, 0, ben);
    EXPECT_EQ(env.Log().ArgsOf("Messenger.AddSessions"), L"ben@chat.kovrano.test");
    env.PumpPending();
    EXPECT_EQ(recorder.events,
              (std::vector<std::string>{"HistoryCleared{ben@chat.kovrano.test}(0)", "StarredMessagesChanged(0,0)", "MessageResent{ben@chat.kovrano.test}(1)",
                                        "SessionListReloaded(0,0)", "SessionListReloaded(0,0)", "SessionListChanged(0,0)"}));
}

TEST_F(DialogCommandFlow, FileShareRepliesAnswersAndUpgrade) {
    Raise(DlgCmd::ShareFile, 0, WideText(L"file-1\0ben@chat.kovrano.test", 29));
    Raise(DlgCmd::ShareFile, 0, L"no separator");
    Raise(DlgCmd::ShareFile, 0, WideText(L"file-1\0", 7));  // an empty second part
    EXPECT_EQ(env.Log().Count("FileObjectProvider.ShareFile"), 1);
    EXPECT_EQ(env.Log().ArgsOf("FileObjectProvider.ShareFile"), L"file-1,ben@chat.kovrano.test");
    SimpleModifyResult body{7, L"on my way"};  // what the modify dialog reports
    Raise(DlgCmd::ReplyMessage, reinterpret_cast<UINT_PTR>(&body), L"m1");
    Raise(DlgCmd::ReplyMessage, 0, L"m1");  // no reply text: nothing
    Raise(DlgCmd::AnswerMessage, 0, L"m1");
    EXPECT_EQ(env.Log().Count("Messenger.ReplyMessage"), 1);
    EXPECT_EQ(env.Log().ArgsOf("Messenger.ReplyMessage"), L"m1,on my way");
    EXPECT_EQ(env.Log().ArgsOf("Messenger.AnswerMessage"), L"m1");
    // The public-room join needs the chat data manager's room key.
    Raise(DlgCmd::JoinPublicRoom);
    EXPECT_FALSE(env.Log().WasCalled("PublicRoomSearch.JoinByKey"));

    SinkRecorder exits;
    exits.Listen({NotifyCode::ApplicationExit});
    env.App().Messenger().SetUpgradeAnswer(0);
    Raise(DlgCmd::ConfirmUpgrade);
    EXPECT_FALSE(env.Log().WasCalled("InstallAndRestart"));
    env.App().Messenger().SetUpgradeAnswer(1);
    Raise(DlgCmd::ConfirmUpgrade);
    EXPECT_EQ(env.Log().ArgsOf("InstallAndRestart"), L"25,");
    EXPECT_TRUE(exits.events.empty());
    env.PumpPending();
    EXPECT_EQ(exits.events, (std::vector<std::string>{"ApplicationExit(0,0)"}));
}

TEST_F(DialogCommandFlow, StarredListIsSentOnlyWhenNotEmpty) {
    recorder.Listen({NotifyCode::StarredContactsLoaded});
    recorder.Read(NotifyCode::StarredContactsChanged, SinkRecorder::SetD);
    recorder.Listen({NotifyCode::StarredContactsChanged});
    ui->OnStarredLoaded();
    env.App().Messenger().SetStarredForTest({L"b", L"a"});
    ui->OnStarredLoaded();
    env.PumpPending();
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"StarredContactsChanged{a,b}(0)", "StarredContactsLoaded(0,0)"}));
}

TEST_F(DialogCommandFlow, DomainRecordsAreFreedByTheirCommands) {
    Raise(DlgCmd::DomainRedirectClosed, 0);  // nothing to free
    Raise(DlgCmd::DomainRedirectClosed, reinterpret_cast<UINT_PTR>(new DomainRedirectRecord()));
    Raise(DlgCmd::DomainRedirect, reinterpret_cast<UINT_PTR>(new DomainRedirectRecord()));
    env.PumpPending();
    // The redirect signs the signed-in user out (hook 1 point 37) first; 46
    // also switches the first-run window's page (hook 2).
    std::vector<std::string> hookOne;
    for (const std::string& h : g_hooks) {
        if (h.rfind("1/", 0) == 0) hookOne.push_back(h);
    }
    EXPECT_EQ(hookOne, (std::vector<std::string>{"1/35/4:47", "1/35/4:47", "1/35/4:46", "1/37/1"}));
}

TEST(DomainRedirect, DomainComesFromTheRecordOrTheFixedCloud) {
    DomainRedirectRecord record;
    record.c = L"corp.test";
    EXPECT_EQ(Narrow(CHVPTUI::RedirectDomain(record)), "corp.test");
    record.c = L"";
    record.d = L"gov.test";
    EXPECT_EQ(Narrow(CHVPTUI::RedirectDomain(record)), ".gov.test");
    record.d = L".gov.test";
    EXPECT_EQ(Narrow(CHVPTUI::RedirectDomain(record)), ".gov.test");
    record.d = L"";
    EXPECT_FALSE(CHVPTUI::RedirectDomain(record).IsEmpty());
}

}  // namespace

namespace {

TEST_F(DialogCommandFlow, StaleWindowsAndUnknownCodesDoNoHarm) {
    HWND stale = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    DestroyWindow(stale);
    Raise(1000, reinterpret_cast<UINT_PTR>(stale));  // a closing notice of a window long gone
    Raise(-5, 0, L"x");
    Raise(0x7FFFFFFF, 0, L"x");
    EXPECT_EQ(g_hooks, (std::vector<std::string>{"1/35/4:1000", "1/35/4:-5", "1/35/4:2147483647"}));
    EXPECT_TRUE(env.Log().Names().empty());
}

}  // namespace

namespace {

// Commands that act on the chat services, the module's own and recording
// stand-ins: the session service applies user setting 162 (27), the stored
// room request is read back (37) and the data manager's two prompt texts go
// out with 333 (39).
TEST_F(DialogCommandFlow, ChatServiceCommandsReachTheirServices) {
    recorder.Listen({NotifyCode::JumpToMessage});
    recorder.Read(NotifyCode::JumpToMessage, SinkRecorder::TextD);
    recorder.Read(NotifyCode::RoomRequestStatus, SinkRecorder::TextD);
    Raise(DlgCmd::ApplyUserSetting);
    Raise(DlgCmd::SendPromptTexts);
    env.PumpPending();
    // The module's own services: 27 flips the thread setting and stores the
    // new value, 39 sends the (still empty) prompt text.
    const std::vector<std::string> flip = {"Messenger.GetThreadData()", "ThreadData.IsThreadsEnabled()",
                                           "ThreadData.SetThreadsEnabled(0)"};
    std::vector<std::string> calls = flip;
    calls.insert(calls.end(), flip.begin(), flip.end());
    EXPECT_EQ(CallsOf(env.Log()), calls);
    ASSERT_EQ(recorder.events.size(), 1u);
    EXPECT_EQ(recorder.events[0].rfind("JumpToMessage{}(", 0), 0u) << recorder.events[0];
    EXPECT_EQ(g_hooks, (std::vector<std::string>{"1/35/4:27", "1/35/4:39"}));
    env.Log().Clear();
    recorder.Clear();

    RecordingManagers managers(&env.Log());
    managers.chat.room = RoomRequestRecord{L"id", L"a", L"Stored room", 5, L"key"};
    Raise(DlgCmd::ApplyUserSetting);
    Raise(DlgCmd::SendPromptTexts);
    Raise(DlgCmd::LetInRoomRequest);
    env.PumpPending();
    // 37 signs the user out before the stored request is read.
    EXPECT_EQ(CallsOf(env.Log()), (std::vector<std::string>{"Chat.ToggleThreadsSetting()", "SignOut(0,102)"}));
    ASSERT_EQ(recorder.events.size(), 3u);
    EXPECT_EQ(recorder.events[0].rfind("JumpToMessage{first prompt}(", 0), 0u) << recorder.events[0];
    EXPECT_EQ(recorder.events[1], "ApplicationExit(0,0)");
    EXPECT_EQ(recorder.events[2], "RoomRequestStatus{Stored room}(5)");
}

}  // namespace

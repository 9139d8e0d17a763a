#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "Cmm/CmmAppContext.h"
#include "Cmm/CmmPolicy.h"
#include "bases/CPTUIDataModelBase.h"
#include "RecordedWindows.h"
#include "StubMeetingManagers.h"
#include "SinkRecorder.h"
#include "StartedModule.h"
#include "notify/CBlockedUserManageWnd.h"
#include "contacts/invite/CInviteToJoinDlgEx.h"
#include "container/CHVWndContainer.h"
#include "custom/CInviteToJoinDlgExPso.h"
#include "custom/CustomizationHooks.h"
#include "dialogs/CSimpleMessageDialog.h"
#include "host/HostCallLog.h"
#include "mainframe/firstrun/CFTEWindowEx.h"
#include "notification/CNotificationCenter.h"
#include "managers/IDirectShareUIManager.h"
#include "managers/IMeetingListUIManager.h"
#include "managers/IPTUIMeetingManager.h"
#include "notify/CDirectShareWnd.h"
#include "notify/CWaitingBOAnimationWnd.h"
#include "notify/CWaitingPromoteWndEx.h"
#include "notify/CContactNotificationSettingsWnd.h"
#include "notify/CGroupNotificationSettingsWnd.h"
#include "notify/CKeywordNotificationSessingWnd.h"
#include "notify/CMessageDlgEx.h"
#include "notify/CToasterManager.h"
#include "ptui/DialogCommands.h"
#include "notify/CUpdateWndEx.h"
#include "registry/CPTUIManager.h"
#include "services/PolicyIds.h"
#include "sinks/HostCommands.h"
#include "strings/ResourceStrings.h"
#include "toolkit/windows/CCommonConnectingWnd.h"

// Every host command type raised through the host stand-in: the
// notifications, windows and host calls it leads to, then hook 1 point 21.

namespace {

std::vector<std::string> g_hooks;

void RecordHook(int hook, int point, int count, const INT_PTR* values) {
    if (hook != 1 || point != 21) return;
    std::string entry = "21:";
    for (int i = 0; i < count; ++i) entry += (i ? "," : "") + std::to_string(static_cast<long long>(values[i]));
    g_hooks.push_back(entry);
}

std::string S(int id) {
    return Narrow8(LoadResString(id).GetString());
}

// The codes of recorded notifications (their records live at other
// addresses on every call).
std::vector<std::string> Codes(const std::vector<std::string>& events) {
    std::vector<std::string> codes;
    for (const std::string& e : events) codes.push_back(e.substr(0, e.find_first_of("({")));
    return codes;
}

class RecordingUpdate : public Recorded<CUpdateWndEx> {
public:
    void SetState(int mode, int forced, const Cmm::CStringT<wchar_t>& text) override {
        CUpdateWndEx::SetState(mode, forced, text);
        Note("SetState(" + std::to_string(mode) + "," + std::to_string(forced) + "," + Narrow8(text.GetString()) + ")");
    }
    void OnCheckResult() override { Note("OnCheckResult"); }
    void SetDownloadProgress(int percent, int active) override {
        Note("SetDownloadProgress(" + std::to_string(percent) + "," + std::to_string(active) + ")");
    }
};

// The breakout card is no DuiLib window: its double only notes its shows.
class RecordingBreakout : public CWaitingBOAnimationWnd {
public:
    ~RecordingBreakout() override { Note("delete"); }
    void Show(bool joining) override { Note(std::string("Show(") + (joining ? "joining" : "leaving") + ")"); }
    void Note(const std::string& what) { WindowLog().push_back(name + "." + what); }
    std::string name;
};

class MeetingList : public StubMeetingList {
public:
    void RefreshUpcomingMeetings() override { WindowLog().push_back("list.Refresh"); }
};

class DirectShare : public StubDirectShare {
public:
    int IsDirectShareAllowed() override { return restricted; }
    int ToggleDirectShare(int start) override {
        WindowLog().push_back("share.Toggle(" + std::to_string(start) + ")");
        return 1;
    }
    int restricted = 0;
};

// The registry's meeting manager with a recording list and direct-share
// manager, each of which a test can take away.
class MeetingManagers : public StubMeetingManager {
public:
    MeetingManagers() {
        list = &meetingList;
        directShare = &share;
    }
    void SetList(bool present) { list = present ? &meetingList : nullptr; }
    void SetShare(bool present) { directShare = present ? &share : nullptr; }
    MeetingList meetingList;
    DirectShare share;
};

class HostCommands : public StartedModule {
protected:
    void SetUp() override {
        StartedModule::SetUp();
        if (HasFatalFailure()) return;
        ui = MainUI();
        ASSERT_NE(ui, nullptr);
        previous = SetHookObserver(&RecordHook);
        // No start-with-video value saved by an earlier exit: the meeting-
        // option model answers 267 with no notice of its own.
        CPTUIDataModelBase::WriteValue(L"is_start_with_video", Cmm::CStringT<wchar_t>());
        recorder.ListenToAllButTheMainUIObjects();
        // The dispatcher's own notifications only: the first-run window would
        // take 5 on to open the main window, whose notifications are its own.
        if (CFTEWindowEx* firstRun = CHVWndContainer::GetInstance().GetFirstRunWindow())
            CNotificationCenter::GetInstance().Unsubscribe(firstRun);
        recorder.Read(NotifyCode::SenderChanged, SinkRecorder::TextD);
        InstallDouble<CBlockedUserManageWnd>("blocked");
        InstallDouble<CGroupNotificationSettingsWnd>("group settings");
        InstallDouble<CContactNotificationSettingsWnd>("contact settings");
        InstallDouble<CKeywordNotificationSessingWnd>("keyword settings");
        InstallDouble<CWaitingPromoteWndEx>("promote");
        InstallDouble<CWaitingBOAnimationWnd, RecordingBreakout>("breakout");
        InstallDouble<CCommonConnectingWnd>("connecting");
        InstallDouble<CUpdateWndEx, RecordingUpdate>("update");
        InstallDouble<CDirectShareWnd>("direct share");
        InstallDouble<CInviteToJoinDlgExPso>("invite");
        oldMeetings = g_ptuiManager->ReplaceMeetingUIManager(&meetings);
        Clear();
    }
    void TearDown() override {
        CHVWndContainer::GetInstance().Uninit();
        if (g_ptuiManager) g_ptuiManager->ReplaceMeetingUIManager(oldMeetings);
        ResetWindowFactories();
        SetHookObserver(previous);
        StartedModule::TearDown();
    }
    void Clear() {
        recorder.Clear();
        g_hooks.clear();
        WindowLog().clear();
        env.Log().Clear();
    }
    void Raise(int type, UINT_PTR value) {
        EXPECT_TRUE(env.App().RaiseAppEvent("OnHostCommand", [&](IHVPTAppSink& s) { s.OnHostCommand(type, value); }));
        env.PumpPending();
    }
    std::string Hook(int type, UINT_PTR value) { return "21:" + std::to_string(type) + "," + std::to_string(value); }

    CHVPTUI* ui = nullptr;
    SinkRecorder recorder;
    MeetingManagers meetings;
    IPTUIMeetingManager* oldMeetings = nullptr;
    HookObserver previous = nullptr;
};

struct Row {
    int type;
    UINT_PTR value;
    std::vector<std::string> events;
    std::vector<std::string> windows;
};

TEST_F(HostCommands, EachTypeRaisesItsNotificationsAndWindowsThenTheClosingHook) {
    const std::string popup = "popup dialog";
    const std::vector<Row> rows = {
        {2, 0, {}, {}},  // not a command: nothing but the hook
        {HostCommand::WebSignInPageShown, 0, {"SignInBrowserRelayout(0,0)"}, {}},
        {HostCommand::UserDataLoaded, 7, {"SettingsLoaded(7,0)", "UserDataLoaded(7,0)"}, {}},
        {HostCommand::AvatarChanged, 0, {"SenderChanged{ada@chat.kovrano.test}(0)", "MyAvatarChanged(0,0)"}, {}},  // the chat side names its own contact
        {HostCommand::WebSignInPageLoaded, 3, {"SignInBrowserResult(3,0)"}, {}},
        {HostCommand::WebSignInRestarted, 0, {"SignInBrowserReload(0,0)"}, {}},
        {HostCommand::HostValueNotice, 4, {"HostValueNotice(4,0)"}, {}},
        {HostCommand::ShowNotificationSettings, NotificationSettingsWindow::BlockedUsers, {}, {"blocked.new", "blocked.create(null|" + S(10680) + "|sizable|topmost)", "blocked.shown"}},
        {HostCommand::ShowNotificationSettings, NotificationSettingsWindow::Groups, {}, {"group settings.new", "group settings.create(null|" + S(32185) + "|captioned|topmost)", "group settings.shown"}},
        {HostCommand::ShowNotificationSettings, NotificationSettingsWindow::Contacts, {}, {"contact settings.new", "contact settings.create(null|" + S(10833) + "|captioned|topmost)", "contact settings.shown"}},
        {HostCommand::ShowNotificationSettings, NotificationSettingsWindow::Keywords, {}, {"keyword settings.new", "keyword settings.create(null|" + S(10837) + "|captioned|topmost)", "keyword settings.shown"}},
        {HostCommand::ShowNotificationSettings, 5, {}, {}},  // no such window
        {HostCommand::HostNotice, 0, {"HostNotice(0,0)"}, {}},
        {HostCommand::MeetingViewsChanged, 0, {"MeetingViewsRefresh(0,0)"}, {}},
        {HostCommand::WaitingForPromotion, 1, {}, {"promote.new", "promote.create(null|" + S(8015) + "|sizable|topmost+edge)", "promote.shown"}},
        {HostCommand::WaitingForPromotion, 0, {}, {"promote.destroyed"}},
        {HostCommand::UpgradeNotice, 2, {"UpgradeNoticeChanged(2,0)"}, {}},
        {HostCommand::UpdateDownloadPaused, 0, {"UpdateDownloadPaused(0,0)"}, {}},
        {HostCommand::UpdateDownloadResumed, 0, {"UpdateDownloadResumed(0,0)"}, {}},
        {HostCommand::GoogleSignInWaiting, 0, {"BrowserSignInWaiting(0,0)"}, {}},
        {HostCommand::SignInPageRestored, 0, {"SignInPageRestore(0,0)"}, {}},
        {HostCommand::SignInFailed, 0, {"SignInErrorPage(0,0)"}, {}},
        {HostCommand::ShowTopWindow, 0, {}, {}},
        {HostCommand::AccountPlanChanged, 0, {"AccountTypeChanged(0,0)"}, {}},
        {HostCommand::BreakoutWaiting, 1, {}, {"breakout.new", "breakout.Show(joining)"}},
        {HostCommand::BreakoutWaiting, 2, {}, {"breakout.Show(leaving)"}},
        {HostCommand::ShowConnecting, 0, {}, {"connecting.new", "connecting.create(null|" + S(5002) + "|" + popup + "|topmost+edge)",
                     "connecting.shown"}},
        {HostCommand::AccountFeaturesChanged, 0, {"ScheduleForListArrived(0,0)"}, {}},
        {HostCommand::IntegrationChanged, 0, {"ContactsIntegrationChanged(0,0)"}, {}},
        {HostCommand::CheckRunning, 0, {}, {}},
        {HostCommand::VerificationCodeResult, 3, {"VerificationCodeResult(3,0)"}, {}},
        {99, 5, {}, {}},  // not a command
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.type);
        Clear();
        Raise(row.type, row.value);
        EXPECT_EQ(recorder.events, row.events);
        EXPECT_EQ(WindowLog(), row.windows);
        EXPECT_EQ(g_hooks, std::vector<std::string>{Hook(row.type, row.value)});
    }
}

TEST_F(HostCommands, UserDataLoadedPassesTheValueToBothOfItsNotices) {
    Raise(HostCommand::UserDataLoaded, 41);
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"SettingsLoaded(41,0)", "UserDataLoaded(41,0)"}));
}

TEST_F(HostCommands, TheSignInAndConnectionTypesRunTheSinkOperations) {
    // Each type does what its operation does when the host calls it directly.
    const std::vector<std::pair<int, std::function<void(CHVPTUI&)>>> direct = {
        {HostCommand::SignStateChanged, [](CHVPTUI& u) { u.OnSignStateChanged(1); }}, {HostCommand::SignedOut, [](CHVPTUI& u) { u.OnSignedOut(1); }},
        {HostCommand::SessionValue, [](CHVPTUI& u) { u.OnSessionValue(1); }},      {HostCommand::AccountData, [](CHVPTUI& u) { u.OnConnectionData(1); }},
        {HostCommand::ConnectionLost, [](CHVPTUI& u) { u.OnConnectionLost(1); }},   {HostCommand::ConnectionValue, [](CHVPTUI& u) { u.OnConnectionValue(1); }},
    };
    for (const auto& d : direct) {
        SCOPED_TRACE(d.first);
        Clear();
        d.second(*ui);
        env.PumpPending();
        const std::vector<std::string> expected = Codes(recorder.events);
        Clear();
        Raise(d.first, 1);
        EXPECT_EQ(Codes(recorder.events), expected);
        EXPECT_EQ(g_hooks, std::vector<std::string>{Hook(d.first, 1)});
    }
}

TEST_F(HostCommands, ConnectionRestoredStopsTheConnectionWaitAndSendsTheValuesAddress) {
    GetToasterList().SetReminderEnabled(true);
    recorder.Read(NotifyCode::ConnectionRestored, SinkRecorder::IntD);
    Raise(HostCommand::ConnectionRestored, 9);
    EXPECT_EQ(recorder.events, std::vector<std::string>{"ConnectionRestored{9}(0)"});
    EXPECT_FALSE(GetToasterList().IsReminderEnabled());
}

TEST_F(HostCommands, MeetingStatusChangedClosesTheWaitingWindowsWhenTheMeetingEndsOrMovesOn) {
    CHVWndContainer& container = CHVWndContainer::GetInstance();
    for (UINT_PTR state : {0, 1, 2}) {
        SCOPED_TRACE(state);
        container.ShowWaitingPromoteWindow();
        container.ShowCommonConnectingWindow(Cmm::CStringT<wchar_t>());
        container.ShowDirectShareWindow();
        Clear();
        Raise(HostCommand::MeetingStatusChanged, state);
        std::vector<std::string> events = {"MeetingStateChanged(" + std::to_string(state) + ",0)"};
        std::vector<std::string> windows;
        if (state != 1) windows = {"promote.destroyed", "direct share.destroyed", "connecting.destroyed"};
        if (state == 0) events.push_back("MeetingWindowsClosed(0,0)");
        EXPECT_EQ(recorder.events, events);
        EXPECT_EQ(WindowLog(), windows);
    }
}

TEST_F(HostCommands, UpdateFlagOffersTheUpdateUnlessAMeetingRunsOrTheWindowIsUp) {
    env.App().Script().inMeeting = 1;
    Raise(HostCommand::UpdateFlag, 0);
    EXPECT_EQ(recorder.events, std::vector<std::string>{"UpdateFlagChanged(0,0)"});
    EXPECT_EQ(CHVWndContainer::GetUpdateProgressValue(), 100);
    EXPECT_TRUE(WindowLog().empty());

    env.App().Script().inMeeting = 0;
    Clear();
    Raise(HostCommand::UpdateFlag, 0);
    EXPECT_EQ(WindowLog(), (std::vector<std::string>{"update.new",
                                                      "update.create(null|" + S(8008) + "|popup dialog|edge)",
                                                      "update.SetState(0,0,)", "update.OnCheckResult", "update.shown",
                                                      // the posted 83 refreshes the mode-0 window's page
                                                      "update.OnCheckResult"}));
    Clear();
    Raise(HostCommand::UpdateFlag, 1);  // visible: not opened again, only refreshed
    EXPECT_EQ(WindowLog(), std::vector<std::string>{"update.OnCheckResult"});
    CHVWndContainer::GetInstance().GetUpdateWindow()->ShowWindowCmd(SW_HIDE);
    Clear();
    Raise(HostCommand::UpdateFlag, 1);
    EXPECT_EQ(WindowLog(), (std::vector<std::string>{"update.SetState(1,0,)", "update.OnCheckResult", "update.shown"}));
}

TEST_F(HostCommands, UpdateProgressReachesTheWindow) {
    CHVWndContainer::GetInstance().ShowUpdateWindow(L"", 0, 0, L"", 0, nullptr);
    Clear();
    Raise(HostCommand::UpdateDownloadProgress, 40);
    EXPECT_EQ(CHVWndContainer::GetUpdateProgressValue(), 40);
    // A percent outside 0-100 is no progress: neither stored nor passed on.
    for (int bad : {150, -1}) Raise(HostCommand::UpdateDownloadProgress, bad);
    EXPECT_EQ(CHVWndContainer::GetUpdateProgressValue(), 40);
    Raise(HostCommand::UpdateDownloadFailed, 0);
    EXPECT_EQ(CHVWndContainer::GetUpdateProgressValue(), 0);
    EXPECT_EQ(WindowLog(), (std::vector<std::string>{"update.SetDownloadProgress(40,1)", "update.SetDownloadProgress(0,0)"}));
    CHVWndContainer::SetUpdateProgressValue(70);
    Raise(HostCommand::UpdateDownloadDone, 0);
    EXPECT_EQ(CHVWndContainer::GetUpdateProgressValue(), 0);
    EXPECT_EQ(recorder.events, std::vector<std::string>{"UpdateProgressReset(0,0)"});
}

TEST_F(HostCommands, ShowHostMessageShowsTheMessageOfItsKindAndNothingForNullOrKindZero) {
    CHVWndContainer& container = CHVWndContainer::GetInstance();
    const std::vector<std::pair<int, int>> kinds = {{1, 5076}, {2, 5077}, {3, 5078}, {4, 1014}, {9, 5078}};
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.first);
        tagHVHostMessage message{L"details", k.first};
        Raise(HostCommand::ShowHostMessage, reinterpret_cast<UINT_PTR>(&message));
        ASSERT_NE(container.GetMessageBox(), nullptr);
        EXPECT_EQ(container.GetMessageBox()->titleId, k.second);
    }
    container.CloseSessionWindows();
    tagHVHostMessage none{L"details", 0};
    Raise(HostCommand::ShowHostMessage, reinterpret_cast<UINT_PTR>(&none));
    Raise(HostCommand::ShowHostMessage, 0);
    EXPECT_EQ(container.GetMessageBox(), nullptr);
    EXPECT_EQ(g_hooks.size(), 7u);
}

TEST_F(HostCommands, AskToExitAsksBeforeExiting) {
    Raise(HostCommand::AskToExit, 0);
    CMessageDlgEx* box = CHVWndContainer::GetInstance().GetMessageBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->titleId, 1039);
    EXPECT_EQ(box->firstButtonId, 6028);
    EXPECT_EQ(box->firstCommand, DlgCmd::Exit);
}

TEST_F(HostCommands, SignInErrorTextSwitchesTheFirstRunWindowOnlyFor1001) {
    CFTEWindowEx* firstRun = CHVWndContainer::GetInstance().GetFirstRunWindow();
    ASSERT_NE(firstRun, nullptr);
    firstRun->currentPage = 0;
    for (const wchar_t* text : {L"1002", L"abc", L"", L"1001x"}) {
        Raise(HostCommand::SignInErrorText, reinterpret_cast<UINT_PTR>(text));
        EXPECT_EQ(firstRun->currentPage, 0);
    }
    Raise(HostCommand::SignInErrorText, 0);
    EXPECT_EQ(firstRun->currentPage, 0);
    Raise(HostCommand::SignInErrorText, reinterpret_cast<UINT_PTR>(L"1001"));
    EXPECT_EQ(firstRun->currentPage, 4);
    EXPECT_EQ(g_hooks.size(), 6u);
}

TEST_F(HostCommands, ReturnToSignInSignsOutAtTheHostAndShowsTheFirstRunWindow) {
    CHVWndContainer::GetInstance().SetTopWindowState(1);
    Raise(HostCommand::ReturnToSignIn, 0);
    EXPECT_EQ(env.Log().ArgsOf("SetLoginState"), L"102,0");
    EXPECT_EQ(CHVWndContainer::GetInstance().GetTopWindowState(), 0);
}

TEST_F(HostCommands, RefreshMeetingsRefreshesTheMeetingListAndEndsEarlyWithoutOne) {
    Raise(HostCommand::RefreshMeetings, 0);
    EXPECT_EQ(WindowLog(), std::vector<std::string>{"list.Refresh"});
    EXPECT_EQ(g_hooks, std::vector<std::string>{Hook(68, 0)});
    meetings.SetList(false);
    Clear();
    Raise(HostCommand::RefreshMeetings, 0);
    EXPECT_TRUE(WindowLog().empty());
    EXPECT_TRUE(g_hooks.empty());
}

TEST_F(HostCommands, DirectShareTreatsANonZeroPermissionAnswerAsRestricted) {
    CHVWndContainer& container = CHVWndContainer::GetInstance();
    for (int restricted : {1, -1}) {
        meetings.share.restricted = restricted;
        Raise(HostCommand::DirectShare, 0);
        CSimpleMessageDialog* dialog = container.GetSimpleDialog();
        ASSERT_NE(dialog, nullptr);
        EXPECT_TRUE(WindowLog().empty());
        container.CloseSessionWindows();
    }
    meetings.SetShare(false);
    Raise(HostCommand::DirectShare, 0);
    EXPECT_NE(container.GetSimpleDialog(), nullptr);
    container.CloseSessionWindows();

    meetings.SetShare(true);
    meetings.share.restricted = 0;
    Clear();
    Raise(HostCommand::DirectShare, 0);
    EXPECT_EQ(WindowLog(), std::vector<std::string>{"share.Toggle(1)"});
    EXPECT_EQ(container.GetSimpleDialog(), nullptr);

    env.App().Script().inMeeting = 1;
    Clear();
    Raise(HostCommand::DirectShare, 0);
    EXPECT_TRUE(WindowLog().empty());
    ASSERT_NE(container.GetMessageBox(), nullptr);
    EXPECT_EQ(container.GetMessageBox()->titleId, 4018);
    EXPECT_EQ(container.GetMessageBox()->firstCommand, DlgCmd::StartDirectShare);
}

}  // namespace

// The update and language flows of menus, dialogs and the tray.
namespace {

class UpdateFlows : public HostCommands {};

TEST_F(UpdateFlows, StartUpdateFlowInstallsAReadyUpdateElseShowsTheCheckResult) {
    env.App().Script().updateReady = 1;
    ui->StartUpdateFlow();
    EXPECT_EQ(env.Log().ArgsOf("InstallAndRestart"), L"0,");
    env.App().Script().updateReady = 0;
    Clear();
    ui->StartUpdateFlow();
    EXPECT_EQ(WindowLog(), (std::vector<std::string>{"update.new",
                                                      "update.create(null|" + S(8008) + "|popup dialog|edge)",
                                                      "update.SetState(2,2,)", "update.OnCheckResult", "update.shown"}));
    Clear();
    ui->StartUpdateFlow();  // already visible
    EXPECT_TRUE(WindowLog().empty());
}

TEST_F(UpdateFlows, InstallUpdateAndExitEndsARunningMeetingFirst) {
    env.App().Script().inMeeting = 1;
    env.App().Script().leaveAgrees = 0;
    ui->InstallUpdateAndExit();
    EXPECT_EQ(env.Log().ArgsOf("RequestLeaveMeeting"), L",4");
    EXPECT_FALSE(env.Log().WasCalled("InstallAndRestart"));
}

TEST_F(UpdateFlows, ThePolicyHidesTheHostsCheckButNotTheUsersOwn) {
    Cmm::SetBooleanPolicyValueInMemory(PolicyId::NoUpdateReminder, true);
    ui->ShowUpdateWindowFromHost();
    EXPECT_TRUE(WindowLog().empty());
    ui->StartUpdateFlow();
    EXPECT_FALSE(WindowLog().empty());
    Cmm::RemovePolicyValueFromMemory(PolicyId::NoUpdateReminder);
}

TEST_F(UpdateFlows, SwitchUILanguageTakesOnlyTheShippedLanguagesAndStoresTheChoice) {
    Cmm::ISHVAppContext* context = Cmm::GetAppContext();
    ASSERT_NE(context, nullptr);
    context->RemoveKey(L"com.client.langid", L"KovranoChat");
    for (int id : {1031, 0, -1, ui->GetUILanguage()}) {
        ui->SwitchUILanguage(id);
        int stored = 0;
        EXPECT_FALSE(context->ReadInt(L"com.client.langid", stored, L"KovranoChat")) << id;
        EXPECT_FALSE(env.Log().WasCalled("InstallAndRestart")) << id;
    }
    ui->SwitchUILanguage(2052);
    int stored = 0;
    EXPECT_TRUE(context->ReadInt(L"com.client.langid", stored, L"KovranoChat"));
    EXPECT_EQ(stored, 2052);
    EXPECT_EQ(env.Log().ArgsOf("InstallAndRestart"), L"0,");
    context->RemoveKey(L"com.client.langid", L"KovranoChat");
}

TEST_F(UpdateFlows, InstantMeetingHandsTheHostAnEmptyRecord) {
    ui->StartInstantMeeting();
    EXPECT_TRUE(env.Log().WasCalled("StartMeeting"));
    EXPECT_EQ(env.Log().ArgsOf("StartMeeting"), L"");
    int state = -1;
    env.App().Script().pendingUpdateState = 3;
    EXPECT_EQ(ui->QueryPendingUpdate(state), 1);
    EXPECT_EQ(state, 3);
    EXPECT_EQ(env.Log().ArgsOf("QueryPendingUpdate"), L"1,0");
}

}  // namespace

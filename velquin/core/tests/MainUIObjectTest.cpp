#include <gtest/gtest.h>
#include <windows.h>

#include <vector>

#include "Cmm/CmmClock.h"
#include "Cmm/CmmCommandLine.h"
#include "Cmm/CmmTestTimers.h"
#include "Ulvent.h"
#include "bases/CPTUIDataModelBase.h"
#include "entry/CHVPTUIModuleClient.h"
#include "entry/ModuleEntry.h"
#include "host/HostEnvironment.h"
#include "container/CHVWndContainer.h"
#include "custom/CustomizationHooks.h"
#include "invoke/CMethodInvokeManager.h"
#include "invoke/MethodInvoke.h"
#include "notification/CNotificationCenter.h"
#include "notification/INotifcationHandler.h"
#include "ptui/CHVPTUI.h"
#include "ptui/DialogCommands.h"
#include "ptui/JumpList.h"
#include "registry/CPTUIManager.h"
#include "registry/PTUIAccessors.h"

// The module core linked into this program, started through its own
// InitModule against the in-memory host: what the host cannot see
// (notifications, the exit wait) is checked from inside.

namespace {

class Recorder : public INotifcationHandler {
public:
    explicit Recorder(int answer = 0) : answer_(answer) {}
    void OnNotification(NotifyCode code, UINT_PTR, INT_PTR) override { codes.push_back(NotifyNumber(code)); }
    int OnQueryNotification(NotifyCode, UINT_PTR, INT_PTR) override {
        ++queries;
        return answer_;
    }
    void Listen(std::initializer_list<NotifyCode> list) {
        for (NotifyCode code : list) CNotificationCenter::GetInstance().Subscribe(code, this);
    }
    std::vector<int> codes;
    int queries = 0;

private:
    int answer_;
};

bool QuitWasPosted() {
    MSG msg;
    bool quit = false;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) quit = true;
        else DispatchMessageW(&msg);
    }
    return quit;
}

class MainUIObject : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(env.Registered());
        client = static_cast<Cmm::ICmmMessageQueueClient*>(InitModule());
        ASSERT_NE(client, nullptr) << GetLastError();
        ui = dynamic_cast<CHVPTUI*>(client);
        provider = dynamic_cast<Cmm::IHVUIProvider*>(client);
        ASSERT_NE(ui, nullptr);
        ASSERT_EQ(GetHVPTUI(), ui);
    }
    void TearDown() override {
        if (client) TermModule(client);
        EXPECT_EQ(GetHVPTUI(), nullptr);
        EXPECT_EQ(g_ptuiManager, nullptr);
        QuitWasPosted();
    }
    HostEnvironment env;
    Cmm::ICmmMessageQueueClient* client = nullptr;
    CHVPTUI* ui = nullptr;
    Cmm::IHVUIProvider* provider = nullptr;
};

TEST_F(MainUIObject, StartUpAndShutDownNotificationsAreSentOnce) {
    Recorder recorder;
    recorder.Listen({NotifyCode::ModuleInitBegin, NotifyCode::ModuleInit, NotifyCode::ModuleInitEnd,
                     NotifyCode::ModuleUninitBegin, NotifyCode::ModuleUninit, NotifyCode::ModuleUninitEnd,
                     NotifyCode::ApplicationExit});
    EXPECT_EQ(provider->Init(0, 0), 1);
    EXPECT_EQ(recorder.codes, (std::vector<int>{261, 262, 263}));
    EXPECT_EQ(GetHostAppAPI(), static_cast<IHVPTAppAPI*>(&env.App()));
    EXPECT_EQ(provider->Uninit(0), 1);
    EXPECT_EQ(recorder.codes, (std::vector<int>{261, 262, 263, 264, 265, 266}));
    EXPECT_EQ(GetHostAppAPI(), nullptr);  // withdrawn, while the registry stays
    EXPECT_NE(g_ptuiManager, nullptr);
}

TEST_F(MainUIObject, InitSetsScreenReaderTextsAndFindsTheUsersSettings) {
    provider->Init(0, 0);
    wchar_t text[64] = {};
    qAccGetCustomText(0, text, 64);
    EXPECT_STREQ(text, L"checked, ");
    qAccGetCustomText(1, text, 64);
    EXPECT_STREQ(text, L"unchecked, ");
    // The signed-in user's client.config is reachable now.
    const Cmm::CStringT<wchar_t> path = CPTUIDataModelBase::GetClientConfigPath();
    ASSERT_FALSE(path.IsEmpty());
    EXPECT_NE(path.Find(L"\\client.config"), nullptr);
    EXPECT_TRUE(CPTUIDataModelBase::WriteIntValue(L"last_im_selected_page", 4));
    int page = 0;
    EXPECT_TRUE(CPTUIDataModelBase::ReadIntValue(L"last_im_selected_page", page));
    EXPECT_EQ(page, 4);
    CPTUIDataModelBase::WriteValue(L"last_im_selected_page", L"");
}

TEST_F(MainUIObject, KeyboardFilterPassesOrdinaryMessagesOn) {
    provider->Init(0, 0);
    EXPECT_FALSE(ui->PreTranslateMessage(nullptr));
    MSG tab = {};
    tab.message = WM_KEYDOWN;
    tab.wParam = VK_TAB;
    EXPECT_FALSE(ui->PreTranslateMessage(&tab));  // no main frame: DuiLib decides
    // The host's loop asks the module's filter.
    EXPECT_FALSE(env.Loop().PreTranslateMessage(&tab));
}

TEST(JumpListSwitch, ActionArgumentsKeepTheListAlone) {
    Cmm::CommandLine::ResetForCurrentProcess(L"host.exe --action=uploadCrashDump");
    EXPECT_TRUE(StartedWithActionArgument());
    Cmm::CommandLine::ResetForCurrentProcess(L"host.exe --initparam=exit");
    EXPECT_FALSE(StartedWithActionArgument());
    Cmm::CommandLine::ResetForCurrentProcess(nullptr);
}

TEST_F(MainUIObject, HookDefaultsAnswerFromTheHostsFeatureOptions) {
    provider->Init(0, 0);
    env.App().Script().featureRestricted = 1;
    bool restricted = false;
    RunHook(Hooks::FeatureRestricted, &restricted);
    EXPECT_TRUE(restricted);
    env.App().FeatureOptions().optionMode = 1;
    bool modeOne = false;
    RunHook(Hooks::MeetingOptionMode, &modeOne);
    EXPECT_TRUE(modeOne);

    env.App().FeatureOptions().chatEnabled = 0;
    for (int id : {219, 220, 226, 227}) {
        int disabled = 0;
        RunHook(Hooks::ShortcutDisabled, id, &disabled);
        EXPECT_EQ(disabled, (id >= 220 && id <= 226) ? 1 : 0) << id;
    }
    int chat = 5;
    RunHook(Hooks::ChatEnabled, &chat);
    EXPECT_EQ(chat, 0);
    env.App().FeatureOptions().chatEnabled = 1;
    int stillOn = 0;
    RunHook(Hooks::ShortcutDisabled, 220, &stillOn);
    EXPECT_EQ(stillOn, 0);

    env.App().FeatureOptions().enabledMask = 0;
    int option = 1, untouched = 0;
    RunHook(Hooks::PmiOptionEnabled, &option);
    RunHook(Hooks::SchedulerOptionEnabled, &untouched);
    EXPECT_EQ(option, 0);
    EXPECT_EQ(untouched, 0);
}

TEST_F(MainUIObject, TheTitlesMeetingNumberKeepsAllItsDigits) {
    provider->Init(0, 0);
    const std::pair<int64_t, const wchar_t*> cases[] = {
        {123456789, L"Meeting ID: 123456789"},
        {2147483648LL, L"Meeting ID: 2147483648"},
        {9876543210LL, L"Meeting ID: 9876543210"},
    };
    tagHVMeetingItem item;
    item.id = 77;
    env.App().EditData().meetings.push_back(item);
    env.App().Meetings().currentItemId = 77;
    for (const auto& c : cases) {
        env.App().EditData().meetings.back().meetingNumber = c.first;
        Cmm::CStringT<wchar_t> text;
        RunHook(Hooks::TitleSuffix, &text);
        EXPECT_STREQ(text.c_str(), c.second);
    }
    env.App().Meetings().currentItemId = 0;
    Cmm::CStringT<wchar_t> none = L"kept";
    RunHook(Hooks::TitleSuffix, &none);
    EXPECT_STREQ(none.c_str(), L"kept") << "not in a meeting";
}

TEST_F(MainUIObject, QuitDuringAMeetingAsksTheHostToLeaveFirst) {
    Recorder exitWatch;
    exitWatch.Listen({NotifyCode::ApplicationExit});
    provider->Init(0, 0);
    env.App().Script().inMeeting = 1;
    env.App().Script().leaveAgrees = 0;
    ui->RequestQuit(7);
    EXPECT_TRUE(exitWatch.codes.empty());  // the host refused: no exit
    EXPECT_NE(env.Log().ArgsOf("RequestLeaveMeeting").find(L"7"), std::wstring::npos);
    env.App().Script().leaveAgrees = 1;
    ui->RequestQuit(7);
    EXPECT_EQ(exitWatch.codes, std::vector<int>{18});
    EXPECT_TRUE(env.Log().WasCalled("SetLoginState"));  // a profile was there
    EXPECT_TRUE(QuitWasPosted());
}

TEST_F(MainUIObject, TermModuleWithoutUninitStillTearsDown) {
    provider->Init(0, 0);
    TermModule(client);
    client = nullptr;
    EXPECT_EQ(CNotificationCenter::GetInstance().GetWindow(), nullptr);
    EXPECT_EQ(GetMethodInvokeWnd(), nullptr);
}

TEST_F(MainUIObject, UploadCrashDumpModeStopsAfterTheHostIsConnected) {
    Cmm::CommandLine::ResetForCurrentProcess(L"host.exe --action=uploadCrashDump");
    provider->Init(0, 0);
    Cmm::CommandLine::ResetForCurrentProcess(nullptr);
    EXPECT_TRUE(env.Log().WasCalled("SetSink"));
    EXPECT_EQ(ui->GetNotifyIconMgr(), nullptr);  // no tray icon, no UI
}

TEST_F(MainUIObject, ExitWithoutVetoHappensAtOnce) {
    Recorder recorder;
    recorder.Listen({NotifyCode::ApplicationExit});
    provider->Init(0, 0);
    ui->TryExit();
    EXPECT_EQ(recorder.codes, std::vector<int>{18});
    EXPECT_EQ(ui->GetExitState(), 2);
    EXPECT_TRUE(QuitWasPosted());
    ui->TryExit();  // after the exit nothing more happens
    EXPECT_FALSE(QuitWasPosted());
}

TEST_F(MainUIObject, VetoedExitIsForcedAfterFiveSeconds) {
    Cmm::ManualClock clock;
    Cmm::ScopedClock useClock(&clock);
    Cmm::ManualTimerService timers(&clock);
    Cmm::ScopedTimerService useTimers(&timers);
    Recorder exitWatch;
    exitWatch.Listen({NotifyCode::ApplicationExit});
    Recorder veto(1);
    CNotificationCenter::GetInstance().Subscribe(NotifyCode::ExitQuery, &veto);
    provider->Init(0, 0);

    ui->TryExit();
    ASSERT_TRUE(ui->IsExitPending());
    EXPECT_EQ(timers.ElapseOf(ui->GetExitTimer()), 200u);
    ui->TryExit();  // a second request while waiting changes nothing
    // The exit wait's timer, beside the call manager's 200 ms tick.
    EXPECT_EQ(timers.RunningCount(), 2u);
    timers.Advance(4990);
    EXPECT_TRUE(exitWatch.codes.empty());
    EXPECT_GT(veto.queries, 20);  // asked on every 200 ms tick
    timers.Advance(10);
    EXPECT_EQ(exitWatch.codes, std::vector<int>{18});
    EXPECT_EQ(ui->GetExitState(), 2);
    EXPECT_EQ(timers.RunningCount(), 1u);  // the call manager's tick alone
    EXPECT_TRUE(QuitWasPosted());
}

TEST_F(MainUIObject, ExitWaitSurvivesTheTickCounterWrapping) {
    Cmm::ManualClock clock;
    clock.SetTick(0xFFFFFF00u);
    Cmm::ScopedClock useClock(&clock);
    Cmm::ManualTimerService timers(&clock);
    Cmm::ScopedTimerService useTimers(&timers);
    Recorder veto(1);
    CNotificationCenter::GetInstance().Subscribe(NotifyCode::ExitQuery, &veto);
    Recorder exitWatch;
    exitWatch.Listen({NotifyCode::ApplicationExit});
    ui->TryExit();
    timers.Advance(1000);
    EXPECT_TRUE(exitWatch.codes.empty());
    timers.Advance(4000);
    EXPECT_EQ(exitWatch.codes, std::vector<int>{18});
}

TEST_F(MainUIObject, ConsentingHandlerEndsTheWaitOnTheNextTick) {
    Cmm::ManualClock clock;
    Cmm::ScopedClock useClock(&clock);
    Cmm::ManualTimerService timers(&clock);
    Cmm::ScopedTimerService useTimers(&timers);
    auto* veto = new Recorder(1);
    CNotificationCenter::GetInstance().Subscribe(NotifyCode::ExitQuery, veto);
    Recorder exitWatch;
    exitWatch.Listen({NotifyCode::ApplicationExit});
    ui->TryExit();
    timers.Advance(400);
    EXPECT_TRUE(exitWatch.codes.empty());
    delete veto;  // the holder goes away: the next tick exits
    timers.Advance(200);
    EXPECT_EQ(exitWatch.codes, std::vector<int>{18});
}

}  // namespace

namespace {

class CommandRecorder : public CHVPTUI {
public:
    void OnDlgCommand(int code, UINT_PTR value, const Cmm::CStringT<wchar_t>& text, int option) override {
        codes.push_back(code);
        values.push_back(value);
        texts.push_back(text);
        options.push_back(option);
    }
    std::vector<int> codes;
    std::vector<UINT_PTR> values;
    std::vector<Cmm::CStringT<wchar_t>> texts;
    std::vector<int> options;
};

void PumpAll() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
}

TEST(DialogCommands, ValueKeepsAPointerAboveFourGigabytes) {
    CommandRecorder ui;
    const UINT_PTR record = static_cast<UINT_PTR>(0x7A5500001234ull);
    // Straight from a message box and a simple dialog through the container.
    CHVWndContainer::GetInstance().OnMessageCommand(DlgCmd::DomainRedirect, record, L"text", 1);
    CHVWndContainer::GetInstance().OnSimpleDlgCommand(DlgCmd::DomainRedirectClosed, record, L"");
    // And deferred, the way dialogs that must close first report it.
    PostMethodInvoke(GetMethodInvokeWnd(),
                     NewMethodInvoke<int, UINT_PTR, Cmm::CStringT<wchar_t>, int>(
                         &ui, &CHVPTUI::OnDlgCommand, DlgCmd::AcceptDisclaimer, record, L"later", 0));
    PumpAll();
    ASSERT_EQ(ui.codes, (std::vector<int>{46, 47, 48}));
    for (UINT_PTR value : ui.values) EXPECT_EQ(value, record);
    EXPECT_EQ(ui.texts[2], L"later");
    EXPECT_EQ(ui.options, (std::vector<int>{1, 0, 0}));
}

}  // namespace

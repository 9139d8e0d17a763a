// The update window, opened through the window container in the started
// module against the host stand-in, at 100% and 150%: its pages and
// heights from the host's state and the download progress, the host's
// update events, the buttons and keys with the dialog commands they raise,
// the remind option, the notice with its link, and bad input.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "Cmm/CmmConvert.h"
#include "Cmm/CmmPolicy.h"
#include "DrivenWindows.h"
#include "RecordingShell.h"
#include "notification/CNotificationCenter.h"
#include "container/WindowFactory.h"
#include "custom/CustomizationHooks.h"
#include "notify/CUpdateWndEx.h"
#include "ptui/DialogCommands.h"
#include "services/PolicyIds.h"
#include "sinks/IHVPTAppSink.h"
#include "strings/ResourceStrings.h"

namespace updatetest {

using namespace drivenwnd;
using Text = Cmm::CStringT<wchar_t>;

std::string N(const Text& text) { return Cmm::W2UTF8(text).c_str(); }
std::string N(const DuiLib::CDuiString& text) { return N(Text(text.GetData())); }
std::string S(int id) { return N(LoadResString(id)); }

// The dialog commands that reached the main UI object: each ends with
// hook 1 at point 35, which carries the code.
std::vector<int> g_commands;
void RecordCommand(int hook, int point, int count, const INT_PTR* values) {
    if (hook == 1 && point == 35 && count == 4) g_commands.push_back(static_cast<int>(values[0]));
}

// Counts the application's exits.
class ExitCounter : public INotifcationHandler {
public:
    ExitCounter() { CNotificationCenter::GetInstance().Subscribe(NotifyCode::ApplicationExit, this); }
    ~ExitCounter() override { CNotificationCenter::GetInstance().Unsubscribe(this); }
    void OnNotification(NotifyCode, UINT_PTR, INT_PTR) override { ++exits; }
    int exits = 0;
};

// An update window whose notice text measures as high as the test says.
class MeasuredUpdate : public CUpdateWndEx {
public:
    static int& NoticeHeight() {
        static int height = 0;
        return height;
    }

protected:
    int MeasureNoticeText(const Text& text, int width) override {
        return NoticeHeight() > 0 ? NoticeHeight() : CUpdateWndEx::MeasureNoticeText(text, width);
    }
};

class UpdateWindow : public ModuleWindows {
protected:
    void SetUp() override {
        ModuleWindows::SetUp();
        if (HasFatalFailure()) return;
        WindowFactory<CUpdateWndEx>::Override() = [] { return static_cast<CUpdateWndEx*>(new MeasuredUpdate); };
        MeasuredUpdate::NoticeHeight() = 0;
        env.App().EditData().host.availableVersion = L"6.4.2";
        CHVWndContainer::SetUpdateProgressValue(0);
        Cmm::RemovePolicyValueFromMemory(PolicyId::NoUpdateReminder);
        g_commands.clear();
        previousHook_ = SetHookObserver(&RecordCommand);
    }
    void TearDown() override {
        SetHookObserver(previousHook_);
        Cmm::RemovePolicyValueFromMemory(PolicyId::NoUpdateReminder);
        CHVWndContainer::SetUpdateProgressValue(0);
        ModuleWindows::TearDown();
        WindowFactory<CUpdateWndEx>::Override() = nullptr;
    }

    CUpdateWndEx* Open(int mode, const Text& notes = Text(), int request = 0, const Text& notice = Text(),
                       const wchar_t* link = nullptr) {
        container.ShowUpdateWindow(notes, request, mode, notice, 0, link);
        Relayout();
        return Window();
    }
    CUpdateWndEx* Window() { return container.GetUpdateWindow(); }
    HWND Hwnd() { return Window() ? Window()->GetHWND() : nullptr; }
    void Relayout() {
        Pump();
        if (Window() && Window()->IsWindow()) LayOut(Hwnd(), Window()->GetPaintManager());
    }
    template <class T = DuiLib::CControlUI>
    T* C(const wchar_t* name) {
        return Window() ? Named<T>(Window()->GetPaintManager(), name) : nullptr;
    }
    bool Shown(const wchar_t* name) {
        DuiLib::CControlUI* control = C(name);
        return control && control->IsVisible();
    }
    std::string TextOf(const wchar_t* name) {
        DuiLib::CControlUI* control = C(name);
        return control ? N(control->GetText()) : std::string("<none>");
    }
    SIZE LogicalSize() {
        RECT r = {};
        Window()->GetWindowRectHdpi(&r);
        return SIZE{r.right - r.left, r.bottom - r.top};
    }
    void ClickNamed(const wchar_t* name) {
        Relayout();
        Click(Hwnd(), C(name));
        Pump();
    }
    std::string VersionLine() {
        Text line;
        line.Format(LoadResString(33137).GetString(), L"6.4.2", Cmm::GetDisplayVersion().GetString());
        return N(line);
    }

    HookObserver previousHook_ = nullptr;
};

class UpdateWindowScales : public UpdateWindow, public ::testing::WithParamInterface<UINT> {};

// What a page shows: its number, height, headline and the parts shown.
struct PageCase {
    const char* label;
    int mode;
    const wchar_t* notes;
    int progress;  // UpdateDownloadProgress before the opening
    int ready;     // the host's IsUpdateReady
    int paused;    // the host's IsUpdateDownloadPaused
    int page;
    int height;
    std::vector<const wchar_t*> shown;
    std::vector<const wchar_t*> hidden;
};

TEST_P(UpdateWindowScales, EachOpeningShowsThePageAndHeightOfTheHostsState) {
    Scale(GetParam());
    const std::vector<PageCase> cases = {
        {"mode 1 with release notes: ready, with the remind option", 1, L"What is new", 0, 0, 0, 4, 446,
         {L"update_content", L"panel_releasenote", L"edit_releasenote", L"chk_remind_flag", L"btn_updatenow",
          L"btn_later", L"lb_desc"},
         {L"update_checking_status", L"hl_download_progress_operae", L"btn_manually_update", L"text_error"}},
        {"mode 1 without release notes", 1, L"", 0, 0, 0, 4, 215, {L"btn_updatenow"}, {L"edit_releasenote"}},
        {"mode 0 checking", 0, L"", 0, 0, 0, 2, 446, {L"update_checking_status"}, {L"update_content"}},
        {"mode 0 paused at 0: downloading, paused", 0, L"", 0, 0, 1, 3, 215,
         {L"hl_download_progress_operae", L"lb_update_pause"}, {L"hl_update_btn_operae", L"btn_later"}},
        {"mode 2 at 37: downloading", 2, L"notes", 37, 0, 0, 3, 446, {L"hl_download_progress_operae"},
         {L"lb_update_pause", L"hl_update_btn_operae", L"chk_remind_flag"}},
        {"mode 0 at 100: ready", 0, L"", 100, 0, 0, 4, 215, {L"btn_updatenow", L"btn_later"}, {L"chk_remind_flag"}},
        {"the host has the update ready", 0, L"", 12, 1, 0, 4, 215, {L"btn_updatenow"}, {}},
    };
    for (const PageCase& c : cases) {
        SCOPED_TRACE(c.label);
        CHVWndContainer::SetUpdateProgressValue(c.progress);
        env.App().Script().updateReady = c.ready;
        env.App().Script().updateDownloadPaused = c.paused;
        ASSERT_NE(Open(c.mode, c.notes), nullptr);
        EXPECT_EQ(Window()->GetPage(), c.page);
        EXPECT_NEAR(LogicalSize().cx, CUpdateWndEx::kWidth, 1);
        EXPECT_NEAR(LogicalSize().cy, c.height, 1);
        for (const wchar_t* name : c.shown) EXPECT_TRUE(Shown(name)) << N(Text(name));
        for (const wchar_t* name : c.hidden) EXPECT_FALSE(Shown(name)) << N(Text(name));
        if (c.page == 3 || c.page == 4) {
            EXPECT_EQ(TextOf(L"lb_info"), S(33138));
            EXPECT_EQ(TextOf(L"lb_desc"), VersionLine());
        }
        if (c.page == 3) EXPECT_EQ(C<DuiLib::CProgressUI>(L"download_progress")->GetValue(), c.progress);
        if (c.page == 2) EXPECT_TRUE(C<DuiLib::CGifAnimUI>(L"gif_waiting")->IsPlaying());
        Window()->DestroyWindow();
        Pump();
    }
}

TEST_P(UpdateWindowScales, TheUpToDateFailedAndInstallingPagesHaveTheirTextsAndHeights) {
    Scale(GetParam());
    ASSERT_NE(Open(2, L"notes"), nullptr);
    env.App().RaiseNoUpdate();
    Pump();
    EXPECT_EQ(Window()->GetPage(), CUpdateWndEx::kUpToDate);
    EXPECT_NEAR(LogicalSize().cy, 190, 1);
    EXPECT_TRUE(Shown(L"update_no_available"));
    EXPECT_FALSE(Shown(L"update_content"));
    Text upToDate;
    upToDate.Format(LoadResString(33145).GetString(), Cmm::GetDisplayVersion().GetString());
    EXPECT_EQ(TextOf(L"text_last_version"), N(upToDate));
    EXPECT_EQ(TextOf(L"lb_nua_title"), S(33144));

    // A failed download: the error text, a manual download and a retry.
    Window()->SetDownloadProgress(40, 0);
    Relayout();
    EXPECT_EQ(Window()->GetPage(), CUpdateWndEx::kFailed);
    EXPECT_EQ(CHVWndContainer::GetUpdateProgressValue(), 0);
    EXPECT_NEAR(LogicalSize().cy, 446, 1);
    EXPECT_EQ(TextOf(L"text_error"), S(5064));
    EXPECT_TRUE(Shown(L"text_error"));
    EXPECT_TRUE(Shown(L"btn_manually_update"));
    EXPECT_EQ(TextOf(L"btn_updatenow"), S(6039));
    EXPECT_EQ(C(L"text_error")->GetPadding().left, 24);
    EXPECT_EQ(C(L"text_error")->GetPadding().top, 3);

    // Without a latest version the failed page says the check failed.
    env.App().EditData().host.availableVersion = L"";
    Window()->ShowPage(CUpdateWndEx::kFailed, L"ignored");
    Relayout();
    EXPECT_EQ(TextOf(L"lb_info"), S(33200));
    EXPECT_EQ(TextOf(L"text_error"), S(33201));
    EXPECT_FALSE(Shown(L"lb_desc"));
    EXPECT_FALSE(Shown(L"edit_releasenote"));
    EXPECT_FALSE(Shown(L"btn_manually_update"));
    EXPECT_NEAR(LogicalSize().cy, 215, 1);
    const RECT infoPadding = C(L"lb_info")->GetPadding();
    EXPECT_EQ(infoPadding.left, 48);
    EXPECT_EQ(infoPadding.top, 35);

    env.App().EditData().host.availableVersion = L"6.4.2";
    Window()->ShowPage(CUpdateWndEx::kInstalling, Text());
    Relayout();
    EXPECT_EQ(TextOf(L"lb_info"), S(33139));
    EXPECT_FALSE(Shown(L"btn_later"));
    EXPECT_EQ(TextOf(L"lb_desc"), "");
    EXPECT_NEAR(LogicalSize().cy, 446, 1);
    EXPECT_EQ(C(L"lb_info")->GetPadding().left, 24);
}

INSTANTIATE_TEST_SUITE_P(Scales, UpdateWindowScales, ::testing::Values(100u, 150u));

TEST_F(UpdateWindow, ProgressAboveAHundredOrBelowZeroChangesNothing) {
    CHVWndContainer::SetUpdateProgressValue(37);
    ASSERT_NE(Open(0), nullptr);
    ASSERT_EQ(Window()->GetPage(), CUpdateWndEx::kDownloading);
    for (int bad : {150, -1}) {
        SCOPED_TRACE(bad);
        CHVWndContainer::SetUpdateProgressValue(bad);
        Window()->OnCheckResult();
        Relayout();
        EXPECT_EQ(Window()->GetPage(), CUpdateWndEx::kDownloading);
        EXPECT_EQ(C<DuiLib::CProgressUI>(L"download_progress")->GetValue(), 37);
    }
    // The host's progress reaches the bar; a mode-1 window not started
    // ignores it.
    env.App().RaiseUpdateProgress(64);
    Pump();
    EXPECT_EQ(C<DuiLib::CProgressUI>(L"download_progress")->GetValue(), 64);
    // A percent the host gives outside 0-100 is no progress: the window, the
    // bar and the stored value stay, and a later check still shows 64.
    Window()->ShowPage(CUpdateWndEx::kReady, Text());
    for (int bad : {150, -1}) {
        SCOPED_TRACE(bad);
        env.App().RaiseUpdateProgress(bad);
        Pump();
        EXPECT_EQ(Window()->GetPage(), CUpdateWndEx::kReady);
        EXPECT_EQ(C<DuiLib::CProgressUI>(L"download_progress")->GetValue(), 64);
        EXPECT_EQ(CHVWndContainer::GetUpdateProgressValue(), 64);
    }
    Window()->OnCheckResult();
    EXPECT_EQ(Window()->GetPage(), CUpdateWndEx::kDownloading);
    Window()->DestroyWindow();
    ASSERT_NE(Open(1), nullptr);
    env.App().RaiseUpdateProgress(80);
    Pump();
    EXPECT_EQ(Window()->GetPage(), CUpdateWndEx::kReady);
}

TEST_F(UpdateWindow, UpdateNowCloseAndLaterRaiseTheirDialogCommands) {
    struct Case {
        const char* label;
        int request;
        const wchar_t* button;  // null: Escape
        std::vector<int> commands;
    };
    const std::vector<Case> cases = {
        {"update now, not requested: install", 0, L"btn_updatenow", {DlgCmd::InstallUpdate}},
        {"update now, requested: the update flow", 1, L"btn_updatenow", {DlgCmd::StartUpdate}},
        {"later: closed", 0, L"btn_later", {DlgCmd::UpdateWindowClosed}},
        {"Escape: closed", 1, nullptr, {DlgCmd::UpdateWindowClosed}},
    };
    env.App().Script().inMeeting = 1;  // the install asks to leave the meeting first: nothing exits
    env.App().Script().leaveAgrees = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        g_commands.clear();
        CHVWndContainer::SetUpdateProgressValue(100);
        ASSERT_NE(Open(0, L"", c.request), nullptr);
        if (c.button) EXPECT_EQ(Shown(L"btn_later"), c.request == 0);
        if (c.button) ClickNamed(c.button);
        else Key(Hwnd(), VK_ESCAPE);
        Pump();
        EXPECT_EQ(g_commands, c.commands);
        // The update flow opens the window again for its check, in mode 2.
        const bool flow = c.commands == std::vector<int>{DlgCmd::StartUpdate};
        EXPECT_EQ(Window()->IsWindow() != FALSE, flow);
        EXPECT_EQ(Window()->GetMode(), flow ? 2 : 0);
        if (Window()->IsWindow()) Window()->DestroyWindow();
        Pump();
    }
}

TEST_F(UpdateWindow, InModeOneTheUpdateStartsAndNotificationEightyThreeClosesItOnlyAfterTheStart) {
    env.App().Script().inMeeting = 1;
    env.App().Script().leaveAgrees = 0;
    ASSERT_NE(Open(1, L"notes"), nullptr);
    // Before the start 83 leaves the window as it is.
    env.App().RaiseUpdateReady(0);
    Pump();
    ASSERT_TRUE(Window()->IsWindow());
    EXPECT_EQ(Window()->GetPage(), CUpdateWndEx::kReady);
    EXPECT_TRUE(g_commands.empty());
    // The host's download is not ready yet: the download page, started.
    CHVWndContainer::SetUpdateProgressValue(0);
    env.App().Script().pendingUpdateState = 0;
    ClickNamed(L"btn_updatenow");
    EXPECT_EQ(env.Log().ArgsOf("QueryPendingUpdate"), L"1,0");
    EXPECT_TRUE(Window()->IsStarted());
    EXPECT_EQ(Window()->GetPage(), CUpdateWndEx::kDownloading);
    EXPECT_FALSE(Shown(L"chk_remind_flag"));
    EXPECT_TRUE(Window()->IsWindow());
    // After the start 83 closes it with the install command.
    env.App().RaiseUpdateReady(0);
    Pump();
    EXPECT_FALSE(Window()->IsWindow());
    EXPECT_EQ(g_commands, std::vector<int>{DlgCmd::InstallUpdate});

    // Ready at once (Enter): closed with the command.
    g_commands.clear();
    ASSERT_NE(Open(1), nullptr);
    env.App().Script().pendingUpdateState = 1;
    Key(Hwnd(), VK_RETURN);
    Pump();
    EXPECT_FALSE(Window()->IsWindow());
    EXPECT_EQ(g_commands, std::vector<int>{DlgCmd::InstallUpdate});
}

// The host reports its update text while a check runs: the open window takes
// the text and keeps its own mode, request flag and notice.
TEST_F(UpdateWindow, TheHostsUpdateTextKeepsTheWindowsOwnMode) {
    ExitCounter exits;
    env.App().Script().dialogExitCondition = 1;
    env.App().Script().messengerEnabled = 0;
    const struct {
        int mode, request;
    } rows[] = {{0, 0}, {1, 0}, {2, 2}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.mode);
        ASSERT_NE(Open(row.mode, L"old notes", row.request), nullptr);
        Window()->SetNotice(L"A notice", 0);
        const bool topmost = (Window()->GetExStyle() & WS_EX_TOPMOST) != 0;
        env.App().RaiseAppEvent("OnUpdateAvailable",
                                [](IHVPTAppSink& sink) { sink.OnUpdateAvailable(0, L"new notes"); });
        Relayout();
        EXPECT_EQ(Window()->GetMode(), row.mode);
        EXPECT_EQ(Window()->GetRequestFlag(), row.request);
        EXPECT_EQ(TextOf(L"edit_releasenote"), "new notes");
        EXPECT_EQ(Shown(L"chk_remind_flag"), row.mode == 1);
        EXPECT_EQ((Window()->GetExStyle() & WS_EX_TOPMOST) != 0, topmost);
        Text notice, link;
        int html = 0;
        Window()->GetNotice(notice, html, link);
        EXPECT_EQ(N(notice), "A notice");
        Window()->DestroyWindow();
        Pump();
    }

    // The update flow's window, with nothing else shown: Escape only closes
    // it, and the update being ready closes it with the flow's command.
    frame.ShowWindowCmd(SW_HIDE);
    ASSERT_NE(Open(2, L"", 2), nullptr);
    env.App().RaiseAppEvent("OnUpdateAvailable", [](IHVPTAppSink& sink) { sink.OnUpdateAvailable(0, L"notes"); });
    Pump();
    g_commands.clear();
    Key(Hwnd(), VK_ESCAPE);
    Pump();
    EXPECT_EQ(exits.exits, 0);
    EXPECT_EQ(g_commands, std::vector<int>{DlgCmd::UpdateWindowClosed});

    env.App().Script().inMeeting = 1;  // the flow's install asks to leave the meeting first
    env.App().Script().leaveAgrees = 0;
    env.App().Script().updateReady = 1;
    ASSERT_NE(Open(2, L"", 2), nullptr);
    env.App().RaiseAppEvent("OnUpdateAvailable", [](IHVPTAppSink& sink) { sink.OnUpdateAvailable(0, L"notes"); });
    Pump();
    g_commands.clear();
    env.App().RaiseUpdateReady(0);
    Pump();
    EXPECT_FALSE(Window()->IsWindow());
    EXPECT_EQ(g_commands, std::vector<int>{DlgCmd::StartUpdate});
    EXPECT_EQ(exits.exits, 0);
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
    }
}

TEST_F(UpdateWindow, AModeOneCloseEndsTheApplicationOnlyWhenNothingShowsAndTheHostAgrees) {
    ExitCounter exits;
    env.App().Script().dialogExitCondition = 1;
    env.App().Script().messengerEnabled = 0;
    // The main window shows: the close only closes.
    ASSERT_NE(Open(1), nullptr);
    ClickNamed(L"btn_later");
    EXPECT_FALSE(Window()->IsWindow());
    EXPECT_EQ(exits.exits, 0);
    EXPECT_TRUE(g_commands.empty());
    // Nothing else shows: the application ends.
    ASSERT_NE(Open(1), nullptr);
    frame.ShowWindowCmd(SW_HIDE);
    ClickNamed(L"btn_later");
    EXPECT_EQ(exits.exits, 1);
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
    }
}

TEST_F(UpdateWindow, TheRemindOptionWritesItsPolicyAndShowsOnlyInModeOne) {
    Cmm::SetBooleanPolicyValueInMemory(PolicyId::NoUpdateReminder, true);
    ASSERT_NE(Open(1, L"", 1), nullptr);  // requested: shown despite the policy
    auto* remind = C<DuiLib::COptionUI>(L"chk_remind_flag");
    ASSERT_NE(remind, nullptr);
    EXPECT_TRUE(remind->IsVisible());
    EXPECT_TRUE(remind->IsSelected());
    EXPECT_EQ(TextOf(L"chk_remind_flag"), S(64109));
    ClickNamed(L"chk_remind_flag");
    bool value = true, locked = false, recommended = false;
    Cmm::QueryBooleanPolicyValueFromMemory(PolicyId::NoUpdateReminder, value, locked, recommended);
    EXPECT_FALSE(value);
    Window()->SetState(0, 0, Text());
    Relayout();
    EXPECT_FALSE(Shown(L"chk_remind_flag"));
}

TEST_F(UpdateWindow, PauseEventsShowTheDownloadPageOrTheCheckAgain) {
    ASSERT_NE(Open(0), nullptr);
    ASSERT_EQ(Window()->GetPage(), CUpdateWndEx::kChecking);
    env.App().RaiseUpdatePaused(true);
    Pump();
    Relayout();
    EXPECT_EQ(Window()->GetPage(), CUpdateWndEx::kDownloading);
    EXPECT_TRUE(Shown(L"lb_update_pause"));
    EXPECT_EQ(TextOf(L"lb_update_pause"), S(64117));
    env.App().RaiseUpdatePaused(false);
    Pump();
    Relayout();
    EXPECT_EQ(Window()->GetPage(), CUpdateWndEx::kChecking);
    EXPECT_FALSE(Shown(L"lb_update_pause"));
}

TEST_P(UpdateWindowScales, ANoticeEightyHighMakesTheLabelEightyEightAndTheWindowThirtyEightTaller) {
    Scale(GetParam());
    MeasuredUpdate::NoticeHeight() = 80;
    ASSERT_NE(Open(1, L"", 0, L"A notice long enough for four lines"), nullptr);
    EXPECT_NEAR(LogicalSize().cy, 215 + 38, 1);
    EXPECT_EQ(C(L"text_error")->GetFixedHeight(), 88);
    EXPECT_TRUE(Shown(L"text_error"));
    // A short notice keeps the label at 30 and the window as it is.
    Window()->DestroyWindow();
    MeasuredUpdate::NoticeHeight() = 18;
    ASSERT_NE(Open(1, L"", 0, L"A notice"), nullptr);
    EXPECT_EQ(C(L"text_error")->GetFixedHeight(), 30);
    EXPECT_NEAR(LogicalSize().cy, 215, 1);
}

TEST_F(UpdateWindow, ANoticeThatGrowsTheWindowBelowTheWorkAreaMovesItUp) {
    MeasuredUpdate::NoticeHeight() = 80;
    ASSERT_NE(Open(1, L"", 0, L"A notice long enough for four lines"), nullptr);
    MONITORINFO monitor = {sizeof(monitor)};
    ASSERT_TRUE(::GetMonitorInfoW(::MonitorFromWindow(Hwnd(), MONITOR_DEFAULTTONEAREST), &monitor));
    // The ready page without the growth, its bottom on the work area's edge.
    Window()->ShowPage(CUpdateWndEx::kReady, Text());
    RECT r = {};
    ::GetWindowRect(Hwnd(), &r);
    ASSERT_NEAR(r.bottom - r.top, 215, 1);
    const int top = monitor.rcWork.bottom - (r.bottom - r.top);
    ::SetWindowPos(Hwnd(), nullptr, r.left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    Window()->SetNotice(L"A notice long enough for four lines", 0);
    ::GetWindowRect(Hwnd(), &r);
    EXPECT_NEAR(r.bottom - r.top, 215 + 38, 1);
    EXPECT_LE(r.bottom, monitor.rcWork.bottom);
    EXPECT_NEAR(r.top, top - 38, 1);
}

TEST(UpdateNoticeRule, LabelHeightAndGrowth) {
    const struct {
        int text, label, growth;
    } rows[] = {{0, 30, 0}, {21, 30, 0}, {22, 30, 0}, {42, 50, 0}, {43, 51, 1}, {80, 88, 38}};
    for (const auto& r : rows) {
        EXPECT_EQ(CUpdateWndEx::NoticeLabelHeight(r.text), r.label) << r.text;
        EXPECT_EQ(CUpdateWndEx::NoticeGrowth(CUpdateWndEx::NoticeLabelHeight(r.text)), r.growth) << r.text;
    }
}

TEST_F(UpdateWindow, NoticeLinksOpenOnlyWebAddressesAfterTheNotification) {
    RecordingShell shell;
    const struct {
        const wchar_t* link;
        std::vector<std::wstring> opened;
    } rows[] = {
        {L"https://kovrano.test/update-notes", {L"open|https://kovrano.test/update-notes|"}},
        {L"C:\\Windows\\notepad.exe", {}},
        {L"javascript:alert(1)", {}},
        {L"", {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(N(Text(row.link)));
        shell.calls.clear();
        ASSERT_NE(Open(1, L"", 0, L"See {a}the notes{/a}", row.link), nullptr);
        auto* notice = C<DuiLib::CLabelUI>(L"text_error");
        ASSERT_NE(notice, nullptr);
        ::SendMessageW(Hwnd(), WM_PTUI_CONTROL_LINK, reinterpret_cast<WPARAM>(notice), 0);
        EXPECT_TRUE(shell.calls.empty());  // deferred: not yet
        Pump();
        EXPECT_EQ(shell.calls, row.opened);
        Window()->DestroyWindow();
        Pump();
    }
    // The up-to-date page's link opens the release notes' page.
    shell.calls.clear();
    ASSERT_NE(Open(0), nullptr);
    Window()->ShowPage(CUpdateWndEx::kUpToDate, Text());
    ::SendMessageW(Hwnd(), WM_PTUI_CONTROL_LINK, reinterpret_cast<WPARAM>(C(L"text_last_version")), 0);
    Pump();
    EXPECT_EQ(shell.calls, std::vector<std::wstring>{L"open|" + std::wstring(LoadResString(33146).GetString()) + L"|"});
    // A link message whose window is gone before it runs opens nothing.
    shell.calls.clear();
    ::SendMessageW(Hwnd(), WM_PTUI_CONTROL_LINK, reinterpret_cast<WPARAM>(C(L"text_last_version")), 0);
    Window()->DestroyWindow();
    Pump();
    EXPECT_TRUE(shell.calls.empty());
}

TEST_F(UpdateWindow, ManualDownloadAsksTheHostForItsPage) {
    ASSERT_NE(Open(0), nullptr);
    Window()->SetDownloadProgress(0, 0);
    ClickNamed(L"btn_manually_update");
    EXPECT_EQ(env.Log().ArgsOf("OpenWebPage"), L"3,");
    // The retry on the failed page checks again instead of updating.
    g_commands.clear();
    env.App().Script().updateReady = 1;
    ClickNamed(L"btn_updatenow");
    EXPECT_TRUE(Window()->IsWindow());
    EXPECT_EQ(Window()->GetPage(), CUpdateWndEx::kReady);
    EXPECT_TRUE(g_commands.empty());
}

TEST_F(UpdateWindow, EventsAfterTheOwnerOrTheContainerIsGoneDoNothing) {
    ASSERT_NE(Open(0), nullptr);
    // The owner destroyed: the update window goes with it.
    ASSERT_EQ(::GetWindow(Hwnd(), GW_OWNER), frame.GetHWND());
    ::DestroyWindow(frame.GetHWND());
    Pump();
    EXPECT_FALSE(Window()->IsWindow());
    // The window's own events find no window (the host's update flag would
    // offer a new one: not raised here).
    env.App().RaiseNoUpdate();
    env.App().RaiseUpdatePaused(true);
    env.App().RaiseUpdateProgress(50);
    env.App().RaiseUpdateFailed();
    Pump();
    EXPECT_FALSE(Window()->IsWindow());
    // After the container's Uninit the object is gone and nothing opens.
    container.Uninit();
    EXPECT_EQ(Window(), nullptr);
    env.App().RaiseUpdateReady(1);
    env.App().RaiseUpdateProgress(50);
    Pump();
    EXPECT_EQ(Window(), nullptr);
    container.Init();
}

}  // namespace updatetest

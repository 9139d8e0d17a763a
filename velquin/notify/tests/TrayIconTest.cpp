#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "TrayFixture.h"
#include "notification/CNotificationCenter.h"
#include "services/MainUIServices.h"
#include "strings/ResourceStrings.h"

// The notification-area icon against a scripted shell: what it adds and
// changes, its flash, its retries, and its hidden window's messages.

namespace {

using traytest::TrayModule;

class TrayIcon : public TrayModule {};

void Send(NotifyCode code, UINT_PTR data = 0) { CNotificationCenter::GetInstance().Send(code, data, 0); }

TEST_F(TrayIcon, StartShowsTheNormalIconWithTheWholeStructureAndTheSignedOutTip) {
    // A module started with this shell in place: its first add is read here.
    MainUI()->GetNotifyIconMgr()->Uninit();
    ASSERT_TRUE(tray->Init());
    ASSERT_EQ(Count(NIM_ADD), 1);
    const auto& add = shell.calls.back();
    EXPECT_EQ(add.size, sizeof(NOTIFYICONDATAW));
    EXPECT_EQ(add.window, tray->GetHwnd());
    EXPECT_EQ(add.callback, 0x8027u);
    EXPECT_EQ(add.id, 0u);
    EXPECT_NE(tray->GetLoadedIcon(124), nullptr);
    EXPECT_NE(tray->GetLoadedIcon(125), nullptr);
    EXPECT_EQ(add.icon, tray->GetLoadedIcon(124));
    EXPECT_EQ(add.tip, std::wstring(LoadResString(1002).c_str()));
    EXPECT_FALSE(add.tip.empty());
    EXPECT_EQ(tray->GetIconId(), 124u);
    EXPECT_TRUE(shell.Shows(tray->GetHwnd()));
    // The window is the toasts' owner, hidden and without a taskbar button.
    EXPECT_EQ(GetTrayOwnerHwnd(), tray->GetHwnd());
    EXPECT_FALSE(::IsWindowVisible(tray->GetHwnd()));
    EXPECT_TRUE(::GetWindowLongW(tray->GetHwnd(), GWL_EXSTYLE) & WS_EX_TOOLWINDOW);
}

TEST_F(TrayIcon, AMessageWhileHiddenFlashesFiveStepsAt700MsEndingOnTheAlert) {
    HideMainWindow();
    Send(NotifyCode::NewMessageNotice);
    ASSERT_TRUE(tray->IsFlashing());
    Advance(699);
    EXPECT_TRUE(ShownIds().empty());
    Advance(1);
    EXPECT_EQ(ShownIds(), std::vector<unsigned>{125});
    Advance(700 * 5);
    EXPECT_EQ(ShownIds(), (std::vector<unsigned>{125, 124, 125, 124, 125}));
    EXPECT_FALSE(tray->IsFlashing());
    EXPECT_EQ(tray->GetIconId(), 125u);
    EXPECT_EQ(Cmm::CountThreadTimers(tray), 0);
    Advance(5000);
    EXPECT_EQ(ShownIds().size(), 5u);  // the alert stays
}

TEST_F(TrayIcon, AMessageFlashesOnlyWhileTheWindowIsHiddenChatIsOnAndClosingHides) {
    const struct {
        const char* name;
        bool hidden;
        int hideOnClose;
        int messengerMode;
        bool flashes;
    } cases[] = {
        {"hidden", true, 1, 1, true},
        {"main window visible", false, 1, 1, false},
        {"closing minimises", true, 0, 1, false},
        {"chat off", true, 1, 2, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ::ShowWindow(frame.GetHWND(), c.hidden ? SW_HIDE : SW_SHOWNOACTIVATE);
        env.App().Script().hideOnClose = c.hideOnClose;
        env.App().Messenger().mode = c.messengerMode;
        Send(NotifyCode::NewMessageNotice);
        EXPECT_EQ(tray->IsFlashing(), c.flashes);
        tray->SetIcon(124);
    }
}

TEST_F(TrayIcon, SetIconWhileFlashingStopsTheFlashAndShowsTheIcon) {
    tray->StartFlash({125, 124});
    Advance(700);
    ASSERT_EQ(tray->GetIconId(), 125u);
    EXPECT_TRUE(tray->SetIcon(124));
    EXPECT_FALSE(tray->IsFlashing());
    EXPECT_EQ(tray->GetIconId(), 124u);
    Advance(2800);
    EXPECT_EQ(ShownIds(), (std::vector<unsigned>{125, 124}));
}

TEST_F(TrayIcon, AnIdNeverLoadedChangesNothingFlashAndRetryIncluded) {
    const struct {
        const char* name;
        bool flashing;
        bool pending;
    } cases[] = {{"shown", false, false}, {"flashing", true, false}, {"waiting for the shell", false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        tray->SetIcon(124);
        if (c.flashing) tray->StartFlash({125, 124});
        if (c.pending) {
            shell.RestartShell();
            shell.RefuseAdds(true);
            tray->SetIcon(124);
        }
        const size_t calls = shell.calls.size();
        const unsigned shown = tray->GetIconId();
        const int timersBefore = Cmm::CountThreadTimers(tray);
        EXPECT_FALSE(tray->SetIcon(999));
        EXPECT_EQ(shell.calls.size(), calls);
        EXPECT_EQ(tray->GetIconId(), shown);
        EXPECT_EQ(tray->IsFlashing(), c.flashing);
        EXPECT_EQ(tray->GetPendingIconId(), c.pending ? 124u : 0u);
        EXPECT_EQ(Cmm::CountThreadTimers(tray), timersBefore);
        shell.RefuseAdds(false);
        tray->StopFlash();
    }
}

TEST_F(TrayIcon, ARefusedAddIsShownAtTheFirst5000MsRetryThatSucceeds) {
    tray->RemoveIcon();
    shell.calls.clear();
    shell.RefuseAdds(true);
    EXPECT_FALSE(tray->SetIcon(124));
    EXPECT_EQ(shell.sleeps, std::vector<DWORD>{500});
    EXPECT_EQ(tray->GetIconId(), 0u);
    EXPECT_EQ(tray->GetPendingIconId(), 124u);
    Advance(4990);
    EXPECT_EQ(Count(NIM_ADD), 1);
    Advance(10);
    EXPECT_EQ(Count(NIM_ADD), 2);  // refused again: the next try is 5000 ms on
    EXPECT_FALSE(shell.Shows(tray->GetHwnd()));
    shell.RefuseAdds(false);
    Advance(4990);
    EXPECT_FALSE(shell.Shows(tray->GetHwnd()));
    Advance(10);
    EXPECT_TRUE(shell.Shows(tray->GetHwnd()));
    EXPECT_EQ(tray->GetIconId(), 124u);
    EXPECT_EQ(tray->GetPendingIconId(), 0u);
    EXPECT_EQ(ShownIds(), std::vector<unsigned>{124});
    Advance(10000);
    EXPECT_EQ(Count(NIM_ADD), 3);
}

TEST_F(TrayIcon, ARefusedChangeTriesOnceMoreOnlyForTheMissingTokenError) {
    const struct {
        DWORD error;
        bool shown;
        int modifies;
    } cases[] = {{ERROR_NO_TOKEN, true, 2}, {ERROR_TIMEOUT, false, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.error);
        tray->SetIcon(124);
        Advance(5000);
        shell.calls.clear();
        shell.RefuseNext(NIM_MODIFY, c.error);
        EXPECT_EQ(tray->SetIcon(125), c.shown);
        EXPECT_EQ(Count(NIM_MODIFY), c.modifies);
        EXPECT_EQ(Count(NIM_DELETE), c.shown ? 0 : 1);
        EXPECT_EQ(tray->GetIconId(), c.shown ? 125u : 0u);
        EXPECT_EQ(tray->GetPendingIconId(), c.shown ? 0u : 125u);
    }
}

TEST_F(TrayIcon, AfterAnExplorerRestartTheIconComesBack) {
    tray->SetIcon(124);
    shell.RestartShell();
    shell.calls.clear();
    ::SendMessageW(tray->GetHwnd(), CNotifyIconMgr::TaskbarCreatedMessage(), 0, 0);
    // The new shell does not know the icon: it is added at the retry.
    EXPECT_EQ(Count(NIM_MODIFY), 1);
    EXPECT_FALSE(shell.Shows(tray->GetHwnd()));
    Advance(5000);
    EXPECT_TRUE(shell.Shows(tray->GetHwnd()));
    EXPECT_EQ(tray->GetIconId(), 124u);

    // An icon still waiting for its retry is added when Explorer is back.
    shell.RestartShell();
    shell.RefuseAdds(true);
    tray->SetIcon(124);
    shell.RefuseAdds(false);
    ::SendMessageW(tray->GetHwnd(), CNotifyIconMgr::TaskbarCreatedMessage(), 0, 0);
    EXPECT_TRUE(shell.Shows(tray->GetHwnd()));
    EXPECT_EQ(tray->GetPendingIconId(), 0u);
}

TEST_F(TrayIcon, AFlashStartedAgainWhileItRunsStepsAWholeIntervalAfterTheLastStart) {
    tray->StartFlash({125, 124});
    const int timers = Cmm::CountThreadTimers(tray);
    // A burst of messages: each starts the flash over, none sets a timer.
    for (int i = 0; i < 5; ++i) {
        Advance(100);
        tray->StartFlash({125, 124});
        EXPECT_EQ(Cmm::CountThreadTimers(tray), timers);
    }
    Advance(699);
    EXPECT_TRUE(ShownIds().empty());
    Advance(1);
    EXPECT_EQ(ShownIds(), std::vector<unsigned>{125});
    // Steps go on every 700 ms from there, the cycles counted from the last
    // start (the normal icon shown: the first step ends a cycle).
    Advance(700 * 3);
    EXPECT_EQ(ShownIds(), (std::vector<unsigned>{125, 124, 125, 124}));
    Advance(700 * 3);
    EXPECT_EQ(ShownIds(), (std::vector<unsigned>{125, 124, 125, 124, 125}));
    EXPECT_FALSE(tray->IsFlashing());
}

TEST_F(TrayIcon, ADpiChangeWhileFlashingReloadsTheIconsAndRestartsTheFlash) {
    tray->StartFlash({125, 124});
    Advance(700 * 3);
    ASSERT_EQ(ShownIds(), (std::vector<unsigned>{125, 124, 125}));
    shell.calls.clear();
    ::SendMessageW(tray->GetHwnd(), 0x02E0, MAKEWPARAM(144, 144), 0);  // WM_DPICHANGED
    EXPECT_EQ(tray->GetDpi(), 144u);
    EXPECT_NE(tray->GetLoadedIcon(124), nullptr);
    EXPECT_NE(tray->GetLoadedIcon(125), nullptr);
    EXPECT_EQ(Count(NIM_DELETE), 1);
    ASSERT_TRUE(tray->IsFlashing());
    // The cycle counter starts again: a whole flash from the first icon.
    Advance(700 * 8);
    EXPECT_EQ(ShownIds(), (std::vector<unsigned>{125, 124, 125, 124, 125, 124, 125}));
    EXPECT_FALSE(tray->IsFlashing());
    EXPECT_EQ(tray->GetIconId(), 125u);

    tray->SetIcon(124);
    shell.calls.clear();
    ::SendMessageW(tray->GetHwnd(), 0x02E0, MAKEWPARAM(96, 96), 0);
    EXPECT_EQ(ShownIds(), std::vector<unsigned>{124});  // not flashing: the same icon again
}

TEST_F(TrayIcon, WmCloseLeavesTheTrayWindowAlive) {
    EXPECT_EQ(::SendMessageW(tray->GetHwnd(), WM_CLOSE, 0, 0), 0);
    drivenwnd::Pump();
    EXPECT_TRUE(::IsWindow(tray->GetHwnd()));
    EXPECT_EQ(tray->GetIconId(), 124u);
}

TEST_F(TrayIcon, NotificationsSetTheTipAndTheNormalIcon) {
    const std::wstring signedOut = LoadResString(1002).c_str();
    const std::wstring product = LoadResString(8015).c_str();
    const struct {
        const char* name;
        NotifyCode code;
        UINT_PTR data;
        const std::wstring* tip;  // null: nothing shown
    } cases[] = {
        {"signed in", NotifyCode::SignInStateChanged, 0, &product},
        {"sign-in failed", NotifyCode::SignInStateChanged, 5, &signedOut},
        {"browser page reloads", NotifyCode::SignInBrowserReload, 0, &signedOut},
        {"signed out", NotifyCode::SignedOut, 1, &signedOut},
        {"signed out without a reason", NotifyCode::SignedOut, 0, nullptr},
        {"main window hidden", NotifyCode::MainWindowHidden, 0, &product},
        {"chat toast clicked", NotifyCode::TrayIconReset, 0, &signedOut},
        {"data loaded", NotifyCode::UserDataLoaded, 0, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        tray->SetTooltipText(L"before");
        tray->StartFlash({125, 124});
        Advance(700);
        shell.calls.clear();
        Send(c.code, c.data);
        if (!c.tip) {
            EXPECT_TRUE(shell.calls.empty());
            EXPECT_TRUE(tray->IsFlashing());
            continue;
        }
        EXPECT_FALSE(tray->IsFlashing());
        EXPECT_EQ(tray->GetIconId(), 124u);
        ASSERT_FALSE(shell.calls.empty());
        // The toast click keeps the tip it had.
        EXPECT_EQ(shell.calls.back().tip, c.code == NotifyCode::TrayIconReset ? L"before" : *c.tip);
    }
}

TEST_F(TrayIcon, HidingTheWindowWhileSignedOutLeavesTheIcon) {
    env.App().Script().signedIn = 0;
    tray->SetIcon(125);
    shell.calls.clear();
    Send(NotifyCode::MainWindowHidden);
    EXPECT_TRUE(shell.calls.empty());
    EXPECT_EQ(tray->GetIconId(), 125u);
}

TEST_F(TrayIcon, ALeftClickShowsTheMainWindowFromTheTrayAndTheNormalIcon) {
    for (int inMeeting : {0, 1}) {
        SCOPED_TRACE(inMeeting);
        env.App().Script().inMeeting = inMeeting;
        container.SetTopWindowState(1);
        container.SetHiddenToTray(1);
        GetMainFrameController()->SetStayHidden(1);
        HideMainWindow();
        tray->SetIcon(125);
        env.Log().Clear();
        // The shell's callback runs nothing itself: the click is handled afterwards.
        ::SendMessageW(tray->GetHwnd(), kTrayCallbackMessage, 0, WM_LBUTTONUP);
        EXPECT_FALSE(::IsWindowVisible(frame.GetHWND()));
        drivenwnd::Pump();
        EXPECT_TRUE(::IsWindowVisible(frame.GetHWND()));
        EXPECT_EQ(tray->GetIconId(), 124u);
        EXPECT_EQ(container.IsHiddenToTray(), 0);
        EXPECT_EQ(GetMainFrameController()->GetStayHidden(), 0);
        EXPECT_EQ(env.Log().ArgsOf("ReportUiAction"), L"12,");
        EXPECT_EQ(env.Log().ArgsOf("ConfMgr.SendToConfProcess"),
                  inMeeting ? L",BringToolbarToTopFromSystmeTray" : L"");
    }
}

TEST_F(TrayIcon, OtherMouseMessagesAreIgnored) {
    HideMainWindow();
    container.SetTopWindowState(1);
    for (UINT message : {WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONDBLCLK, WM_RBUTTONDOWN}) {
        ::SendMessageW(tray->GetHwnd(), kTrayCallbackMessage, 0, message);
    }
    drivenwnd::Pump();
    EXPECT_FALSE(::IsWindowVisible(frame.GetHWND()));
    EXPECT_FALSE(env.Log().WasCalled("ReportUiAction"));
}

bool TakeQuit() {
    MSG msg;
    bool quit = false;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) quit = true;
        else ::DispatchMessageW(&msg);
    }
    return quit;
}

// Any process may post these: a posted message names no sender, and each
// asks only for what the tray menu offers anyway.
TEST_F(TrayIcon, MessagesOtherProcessesPostAreCarriedOut) {
    container.SetTopWindowState(1);
    HideMainWindow();
    ::PostMessageW(tray->GetHwnd(), WM_APP + 1, 0, 0);
    drivenwnd::Pump();
    EXPECT_TRUE(::IsWindowVisible(frame.GetHWND()));

    ::PostMessageW(tray->GetHwnd(), 0xB6B9, 0, 0);
    drivenwnd::Pump();
    EXPECT_TRUE(env.Log().WasCalled("GetUpdateText"));

    ::PostMessageW(tray->GetHwnd(), WM_APP + 2, 0, 0);
    drivenwnd::Pump();
    EXPECT_EQ(env.Log().Count("SignOut"), 1);

    env.Log().Clear();
    ::PostMessageW(tray->GetHwnd(), WM_APP + 3, 0, 0);
    EXPECT_TRUE(TakeQuit());
    EXPECT_EQ(env.Log().ArgsOf("ReportEntryPoint"), L"9,From Jump List");
}

TEST_F(TrayIcon, UninitRemovesTheIconAndLaterNotificationsDoNothing) {
    CNotifyIconMgr own;
    ASSERT_TRUE(own.Init());
    const HWND window = own.GetHwnd();
    ASSERT_TRUE(shell.Shows(window));
    own.StartFlash({125, 124});
    own.Uninit();
    EXPECT_FALSE(shell.Shows(window));
    EXPECT_FALSE(::IsWindow(window));
    EXPECT_FALSE(own.IsFlashing());
    shell.calls.clear();
    HideMainWindow();
    Send(NotifyCode::SignInStateChanged);
    // The module's own icon answers; the one taken down does not.
    for (const auto& call : shell.calls) EXPECT_NE(call.window, window);
    EXPECT_FALSE(own.SetIcon(124));
}

}  // namespace

#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "TrayFixture.h"
#include "chat/services/CChatDataManager.h"
#include "notify/CPTFocusNotificationMgr.h"
#include "notify/CPTNotificationAppBarWnd.h"
#include "notify/CToasterManager.h"

// On-screen notices over the working window, and the app bar that hears of
// full-screen presentations.

namespace {

using traytest::TrayModule;

RECT WindowRect(HWND window) {
    RECT rect = {};
    ::GetWindowRect(window, &rect);
    return rect;
}

POINT Centre(const RECT& rect) { return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2}; }

// A plain top-level window of a class of our choosing (a presentation's
// slide show is "screenClass").
class PlainWindow {
public:
    PlainWindow(const wchar_t* className, RECT rect, DWORD style = WS_POPUP | WS_VISIBLE) {
        WNDCLASSEXW wc = {sizeof(wc)};
        wc.lpfnWndProc = ::DefWindowProcW;
        wc.hInstance = ::GetModuleHandleW(nullptr);
        wc.lpszClassName = className;
        ::RegisterClassExW(&wc);
        hwnd = ::CreateWindowExW(WS_EX_NOACTIVATE, className, L"", style, rect.left, rect.top, rect.right - rect.left,
                                 rect.bottom - rect.top, nullptr, nullptr, wc.hInstance, nullptr);
    }
    ~PlainWindow() { ::DestroyWindow(hwnd); }
    HWND hwnd = nullptr;
};

RECT PrimaryMonitor() {
    MONITORINFO info = {sizeof(info)};
    ::GetMonitorInfoW(::MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY), &info);
    return info.rcMonitor;
}

class Notices : public TrayModule {
protected:
    void TearDown() override {
        notices.Stop();
        GetToasterList().DestroyAllToasts();
        if (CChatDataManager* data = GetChatDataManager()) data->fullScreenPresentation = false;
        TrayModule::TearDown();
    }
    HWND NoticeWindow() { return notices.NoticeWindow().GetHWND(); }
    void ShowToasts(int n) {
        for (int i = 0; i < n; ++i) {
            ToastRequest toast;
            toast.key = (L"toast" + std::to_wstring(i)).c_str();
            toast.sessionId = toast.key;
            toast.kind = 1;
            GetToasterList().Show(toast);
        }
    }
    HWND AppBar() { return ::FindWindowW(L"qumo_pt_notification_app_bar_wnd", nullptr); }

    CPTFocusNotificationMgr& notices = GetFocusNotificationMgr();
    PlainWindow anchor{L"NoticeTestAnchor", RECT{200, 150, 700, 550}};
};

TEST_F(Notices, ANoticeShowsCentredOverItsAnchorWithoutTakingTheFocus) {
    const HWND focused = ::GetForegroundWindow();
    notices.ShowNotice(1, 0, anchor.hwnd, L"110%");
    ASSERT_NE(NoticeWindow(), nullptr);
    EXPECT_TRUE(::IsWindowVisible(NoticeWindow()));
    EXPECT_EQ(::GetForegroundWindow(), focused);
    EXPECT_TRUE(::GetWindowLongW(NoticeWindow(), GWL_EXSTYLE) & WS_EX_TOPMOST);
    EXPECT_EQ(::GetWindow(NoticeWindow(), GW_OWNER), frame.GetHWND());
    const POINT centre = Centre(WindowRect(NoticeWindow()));
    const POINT expected = Centre(WindowRect(anchor.hwnd));
    EXPECT_NEAR(centre.x, expected.x, 1);
    EXPECT_NEAR(centre.y, expected.y, 1);
    EXPECT_EQ(std::wstring(notices.NoticeWindow().GetMessageLabel()->GetText().GetData()), L"110%");
    // The narrow notice is at least 100 wide around its text.
    EXPECT_GE(WindowRect(NoticeWindow()).right - WindowRect(NoticeWindow()).left, 100);
}

TEST_F(Notices, ASecondNoticeWithinFiveSecondsReplacesTheFirstAndRestartsTheTime) {
    notices.ShowNotice(1, 0, anchor.hwnd, L"110%");
    Advance(3000);
    notices.ShowNotice(1, 0, anchor.hwnd, L"120%");
    EXPECT_EQ(std::wstring(notices.NoticeWindow().GetMessageLabel()->GetText().GetData()), L"120%");
    Advance(4800);  // 7.8 s after the first, 4.8 s after the second
    EXPECT_TRUE(::IsWindow(NoticeWindow()));
    Advance(600);
    EXPECT_EQ(NoticeWindow(), nullptr);
    EXPECT_FALSE(notices.IsActive());
    EXPECT_EQ(Cmm::CountThreadTimers(&notices), 0);
}

TEST_F(Notices, QueuedNoticesFollowAfterFiveSecondsOrAClick) {
    notices.ShowNotice(2, 0, anchor.hwnd, L"first");
    notices.ShowNotice(2, 1, anchor.hwnd, L"second");
    notices.ShowNotice(2, 1, anchor.hwnd, L"third");
    EXPECT_EQ(notices.QueuedCount(), 2u);
    // A wide notice is at least 500 across.
    EXPECT_GE(WindowRect(NoticeWindow()).right - WindowRect(NoticeWindow()).left, 500);
    Advance(5100);
    EXPECT_EQ(std::wstring(notices.NoticeWindow().GetMessageLabel()->GetText().GetData()), L"second");
    ::SendMessageW(NoticeWindow(), WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    EXPECT_EQ(std::wstring(notices.NoticeWindow().GetMessageLabel()->GetText().GetData()), L"third");
    ::SendMessageW(NoticeWindow(), WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    EXPECT_EQ(NoticeWindow(), nullptr);
    EXPECT_FALSE(notices.IsActive());
}

TEST_F(Notices, ANoticeOverAMinimisedWindowIsCentredOnTheMainWindowsScreen) {
    ::ShowWindow(anchor.hwnd, SW_MINIMIZE);
    notices.ShowNotice(1, 0, anchor.hwnd, L"90%");
    MONITORINFO info = {sizeof(info)};
    ::GetMonitorInfoW(::MonitorFromWindow(frame.GetHWND(), MONITOR_DEFAULTTONEAREST), &info);
    const POINT centre = Centre(WindowRect(NoticeWindow()));
    EXPECT_NEAR(centre.x, Centre(info.rcWork).x, 1);
    EXPECT_NEAR(centre.y, Centre(info.rcWork).y, 1);
}

TEST_F(Notices, ANoticeThatWouldCoverAnotherGoes20PixelsBelowIt) {
    CPTFocusNotificationWnd& other = notices.FurtherNoticeWindow(0);
    ASSERT_NE(other.Create(nullptr, nullptr, WS_POPUP, WS_EX_NOACTIVATE | WS_EX_TOPMOST, 0, 0, 0, 0), nullptr);
    other.SetSink(&notices);
    other.SetText(L"other");
    CPTFocusNotificationMgr::PlaceNotice(anchor.hwnd, other);
    const RECT below = WindowRect(other.GetHWND());
    notices.ShowNotice(1, 0, anchor.hwnd, L"100%");
    const RECT placed = WindowRect(NoticeWindow());
    EXPECT_EQ(placed.top, below.bottom + 20);
    EXPECT_NEAR(Centre(placed).x, Centre(below).x, 1);
    // Clicking the other notice closes just that one.
    ::SendMessageW(other.GetHWND(), WM_LBUTTONUP, 0, 0);
    EXPECT_EQ(other.GetHWND(), nullptr);
    EXPECT_TRUE(::IsWindowVisible(NoticeWindow()));
}

TEST_F(Notices, TheAppBarIsRegisteredWithTheContainerAndRemovedAtItsEnd) {
    container.Uninit();
    shell.appBarCalls.clear();
    container.Init();
    const HWND bar = AppBar();
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(shell.appBarCalls.size(), 1u);
    EXPECT_EQ(shell.appBarCalls[0].message, static_cast<DWORD>(ABM_NEW));
    EXPECT_EQ(shell.appBarCalls[0].size, sizeof(APPBARDATA));
    EXPECT_EQ(shell.appBarCalls[0].window, bar);
    EXPECT_EQ(shell.appBarCalls[0].callback, 0x8028u);
    const LONG ex = ::GetWindowLongW(bar, GWL_EXSTYLE);
    EXPECT_TRUE(ex & WS_EX_NOACTIVATE);
    EXPECT_TRUE(ex & WS_EX_TOOLWINDOW);
    container.Init();  // once: the window is there already
    EXPECT_EQ(shell.appBarCalls.size(), 1u);
    container.Uninit();
    ASSERT_EQ(shell.appBarCalls.size(), 2u);
    EXPECT_EQ(shell.appBarCalls[1].message, static_cast<DWORD>(ABM_REMOVE));
    EXPECT_EQ(shell.appBarCalls[1].window, bar);
    EXPECT_FALSE(::IsWindow(bar));
}

TEST_F(Notices, AFullScreenSlideShowDropsEveryToastAndItsEndBringsNoneBack) {
    CChatDataManager* data = GetChatDataManager();
    ASSERT_NE(data, nullptr);
    const RECT monitor = PrimaryMonitor();
    const struct {
        const char* name;
        const wchar_t* className;
        RECT rect;
        WPARAM notice;
        bool dropped;
    } cases[] = {
        {"slide show", L"screenClass", monitor, 2, true},
        {"another program full screen", L"OtherFullScreen", monitor, 2, false},
        {"slide show in a window", L"screenClass", RECT{10, 10, 300, 200}, 2, false},
        {"another notice", L"screenClass", monitor, 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GetToasterList().DestroyAllToasts();
        ShowToasts(3);
        PlainWindow show(c.className, c.rect);
        EXPECT_EQ(::SendMessageW(AppBar(), 0x8028, c.notice, 1), 0);
        EXPECT_EQ(GetToasterList().Toasts().size(), c.dropped ? 0u : 3u);
        EXPECT_EQ(data->fullScreenPresentation, c.dropped);
        if (!c.dropped) continue;
        EXPECT_EQ(::SendMessageW(AppBar(), 0x8028, 2, 0), 0);
        EXPECT_FALSE(data->fullScreenPresentation);
        EXPECT_TRUE(GetToasterList().Toasts().empty());
    }
}

}  // namespace

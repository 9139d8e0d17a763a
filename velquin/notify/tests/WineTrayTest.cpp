#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <vector>

#include "DrivenWindows.h"
#include "TestWaits.h"
#include "notify/CNotifyIconMgr.h"
#include "ptui/CHVPTUI.h"
#include "tests/ToolkitTestSupport.h"

// The real shell: Wine shows the icon in its own tray window, and a click
// there, sent as real input, reaches the icon's window. Run alone: it moves
// the pointer and the menu takes the foreground.

namespace {

constexpr UINT kGetMenu = 0x01E1;  // MN_GETHMENU

// Wine's tray window when it shows one, else null.
HWND FindTrayWindow() {
    if (HWND tray = ::FindWindowW(nullptr, L"Wine System Tray")) return tray;
    return ::FindWindowW(L"Shell_TrayWnd", nullptr);
}

// The first icon's place on the screen: Wine lays the icons out in a row of
// small-icon squares with a 2-pixel border, from the window's left.
POINT FirstIconPoint(HWND trayWindow) {
    const int slot = ::GetSystemMetrics(SM_CXSMICON) + 4;
    POINT at = {slot / 2, slot / 2};
    ::ClientToScreen(trayWindow, &at);
    return at;
}

void ClickAt(POINT at, bool right) {
    const int width = ::GetSystemMetrics(SM_CXSCREEN);
    const int height = ::GetSystemMetrics(SM_CYSCREEN);
    INPUT inputs[3] = {};
    inputs[0].type = INPUT_MOUSE;
    inputs[0].mi.dx = MulDiv(at.x, 65535, width - 1);
    inputs[0].mi.dy = MulDiv(at.y, 65535, height - 1);
    inputs[0].mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    inputs[1] = inputs[0];
    inputs[1].mi.dwFlags = (right ? MOUSEEVENTF_RIGHTDOWN : MOUSEEVENTF_LEFTDOWN) | MOUSEEVENTF_ABSOLUTE;
    inputs[2] = inputs[0];
    inputs[2].mi.dwFlags = (right ? MOUSEEVENTF_RIGHTUP : MOUSEEVENTF_LEFTUP) | MOUSEEVENTF_ABSOLUTE;
    ::SendInput(3, inputs, sizeof(INPUT));
}

class WineTray : public drivenwnd::ModuleWindows {
protected:
    void SetUp() override {
        drivenwnd::ModuleWindows::SetUp();
        if (HasFatalFailure()) return;
        tray = MainUI()->GetNotifyIconMgr();
        ASSERT_NE(tray, nullptr);
        // The shell shows the icon (Wine's explorer may still be starting).
        ASSERT_TRUE(vqtest::PumpUntil([&] { return tray->GetIconId() == 124u && FindTrayWindow(); }));
        trayWindow = FindTrayWindow();
        ASSERT_TRUE(::IsWindowVisible(trayWindow));
    }
    CNotifyIconMgr* tray = nullptr;
    HWND trayWindow = nullptr;
};

TEST_F(WineTray, ALeftClickOnTheIconShowsTheMainWindowWithTheNormalIcon) {
    container.SetTopWindowState(1);
    ::ShowWindow(frame.GetHWND(), SW_HIDE);
    ASSERT_TRUE(tray->SetIcon(125));
    vqtest::PumpFor(100);
    ClickAt(FirstIconPoint(trayWindow), false);
    EXPECT_TRUE(vqtest::PumpUntil([&] { return ::IsWindowVisible(frame.GetHWND()) != FALSE; }));
    EXPECT_EQ(tray->GetIconId(), 124u);
    EXPECT_EQ(env.Log().ArgsOf("ReportUiAction"), L"12,");
}

TEST_F(WineTray, ARightClickOpensTheTrayMenuWhoseFirstItemShowsTheClient) {
    container.SetTopWindowState(1);
    ::ShowWindow(frame.GetHWND(), SW_HIDE);
    tktest::OwnerWindow steps{WS_POPUP};
    std::vector<UINT> shown;
    // Runs again until it runs inside the menu's loop: then it reads the menu
    // and chooses the first item with posted keys.
    std::function<void()> whenMenuOpens = [&] {
        HWND menuWindow = ::FindWindowW(L"#32768", nullptr);
        HMENU menu = menuWindow ? reinterpret_cast<HMENU>(::SendMessageW(menuWindow, kGetMenu, 0, 0)) : nullptr;
        if (!menu || !::IsWindowVisible(menuWindow)) {
            ::Sleep(10);
            steps.Later(whenMenuOpens);
            return;
        }
        for (int i = 0; i < ::GetMenuItemCount(menu); ++i) shown.push_back(::GetMenuItemID(menu, i));
        for (UINT vk : {UINT(VK_DOWN), UINT(VK_RETURN)}) {
            ::PostMessageW(steps.hwnd, WM_KEYDOWN, vk, 1);
            ::PostMessageW(steps.hwnd, WM_KEYUP, vk, 0xC0000001);
        }
    };
    ClickAt(FirstIconPoint(trayWindow), true);
    steps.Later(whenMenuOpens);
    EXPECT_TRUE(vqtest::PumpUntil([&] { return ::IsWindowVisible(frame.GetHWND()) != FALSE; }));
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.front(), 40001u);
    EXPECT_EQ(env.Log().ArgsOf("ReportUiAction"), L"13,");
    steps.steps.clear();
}

}  // namespace

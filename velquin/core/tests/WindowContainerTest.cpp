#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "container/CHVWndContainer.h"
#include "custom/CustomizationHooks.h"
#include "toolkit/windows/CNewTipXWndMgr.h"
#include "toolkit/windows/CPTAccNotifyWnd.h"

// The container's slots, start-up, session close and fixed teardown order.

namespace {

std::vector<std::string> g_calls;

void RecordHook11(int hook, int point, int, const INT_PTR*) {
    if (hook == 11) g_calls.push_back("hook11/" + std::to_string(point));
}

class WindowContainer : public ::testing::Test {
protected:
    void SetUp() override {
        g_calls.clear();
        previous = SetHookObserver(&RecordHook11);
    }
    void TearDown() override {
        container.Uninit();
        SetHookObserver(previous);
    }
    CHVWndContainer& container = CHVWndContainer::GetInstance();
    HookObserver previous = nullptr;
};

TEST_F(WindowContainer, InitAsksForTheFirstRunWindowAndReadiesThePicker) {
    container.Init();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"hook11/116"}));
    EXPECT_NE(container.GetEmojiPicker(), nullptr);
    // The first-run window has its window, hidden until it is shown.
    const HWND firstRun = container.GetTopWindowHandle(2);
    ASSERT_NE(firstRun, nullptr);
    EXPECT_EQ(container.IsTopWindowVisible(2), 0);
    EXPECT_EQ(container.IsTopWindowVisible(1), 0);
    EXPECT_EQ(container.GetTopWindowHandle(3), nullptr);
    EXPECT_EQ(container.GetCurrentTopWindowHandle(), firstRun);
    EXPECT_EQ(GetWindowLongW(firstRun, GWL_STYLE) & (WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX),
              static_cast<LONG>(WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX));
}

TEST_F(WindowContainer, ASecondStartBeginsAtTheFirstRunWindow) {
    container.Init();
    container.SetTopWindowState(1);
    container.SetHiddenToTray(1);
    container.Uninit();
    container.Init();
    EXPECT_EQ(container.GetTopWindowState(), 0);
    EXPECT_EQ(container.IsHiddenToTray(), 0);
    EXPECT_NE(container.GetCurrentTopWindowHandle(), nullptr);
    EXPECT_EQ(container.GetCurrentTopWindowHandle(), container.GetTopWindowHandle(2));
}

TEST_F(WindowContainer, SessionCloseKeepsThePickerObject) {
    container.Init();
    container.ShowMainFrameTipX(L"Saved", 0, 0, L"", 0, nullptr, L"t1", 0, 0);
    ASSERT_EQ(CNewTipXWndMgr::GetInstance().GetShownTips().size(), 1u);
    container.CloseSessionWindows();
    EXPECT_NE(container.GetEmojiPicker(), nullptr);
    EXPECT_TRUE(CNewTipXWndMgr::GetInstance().GetShownTips().empty());
}

TEST_F(WindowContainer, UninitTellsTheHooksAndTipsEveryTime) {
    container.Init();
    g_calls.clear();
    container.ShowMainFrameTipX(L"Saved", 0, 0, L"", 0, nullptr, L"t1", 0, 0);
    container.Uninit();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"hook11/120"}));
    EXPECT_EQ(container.GetEmojiPicker(), nullptr);
    EXPECT_TRUE(CNewTipXWndMgr::GetInstance().GetShownTips().empty());
    // A second Uninit finds every slot empty and only tells them again.
    container.Uninit();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"hook11/120", "hook11/120"}));
}

TEST_F(WindowContainer, ParentsForSourcesWithoutTheirWindows) {
    EXPECT_EQ(container.GetParentWindowForSource(3), nullptr);
    EXPECT_EQ(container.GetParentWindowForSource(5), container.GetMainFrameHwnd());
    EXPECT_EQ(container.GetParentWindowForSource(9), nullptr);
}

TEST_F(WindowContainer, TheAnnouncerSpeaksOnlyBetweenInitAndUninit) {
    EXPECT_FALSE(AnnounceText(L"before the container"));
    container.Init();
    HWND announcer = GetAnnouncerHolder().window ? GetAnnouncerHolder().window->GetHWND() : nullptr;
    ASSERT_TRUE(::IsWindow(announcer));
    EXPECT_NE(::GetForegroundWindow(), announcer);  // never activated
    EXPECT_TRUE(AnnounceText(L"while the container runs"));
    container.Uninit();
    EXPECT_FALSE(::IsWindow(announcer));
    EXPECT_EQ(GetAnnouncerHolder().window, nullptr);
    EXPECT_FALSE(AnnounceText(L"after the container"));
}

}  // namespace

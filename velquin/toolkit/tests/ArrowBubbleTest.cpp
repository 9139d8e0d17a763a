#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "ToolkitTestSupport.h"
#include "windows/ArrowBubbleGeometry.h"
#include "windows/CShadowArrowContainer.h"
#include "windows/CShadowImpl.h"
#include "windows/CSimpleBubble.h"

namespace {

using tktest::SameRect;
using tktest::Show;

TEST(ArrowBubble, ContentAndFrameTouchTheAnchorWithTheArrow) {
    const RECT in = {10, 20, 30, 40};
    struct Case {
        int side;
        RECT content;
    } cases[] = {
        {0, {110, 195, 210, 245}},  // right of the tip
        {1, {-30, 195, 70, 245}},   // left of it
        {2, {95, 220, 195, 270}},   // below it
        {3, {95, 110, 195, 160}},   // above it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.side);
        RECT content = {}, frame = {};
        ASSERT_TRUE(PlaceArrowBubble(c.side, POINT{100, 200}, SIZE{100, 50}, 5, in, content, frame));
        EXPECT_TRUE(SameRect(content, c.content)) << Show(content);
        EXPECT_TRUE(SameRect(frame, RECT{content.left - 10, content.top - 20, content.right + 30, content.bottom + 40}));
    }
    RECT content = {1, 1, 1, 1}, frame = {1, 1, 1, 1};
    EXPECT_FALSE(PlaceArrowBubble(4, POINT{0, 0}, SIZE{10, 10}, 0, in, content, frame));
    EXPECT_TRUE(SameRect(content, RECT{}));
}

TEST(ArrowBubble, FrameSplitsAroundTheArrow) {
    const RECT client = {0, 0, 200, 100};
    RECT parts[3];
    ASSERT_TRUE(SplitArrowFrame(3, client, DefaultArrowInsets(3), 50, SIZE{20, 100}, parts));
    EXPECT_TRUE(SameRect(parts[2], RECT{55, 0, 75, 100})) << Show(parts[2]);  // 50 + 15 - 10
    EXPECT_TRUE(SameRect(parts[0], RECT{0, 0, 55, 100}));
    EXPECT_TRUE(SameRect(parts[1], RECT{75, 0, 200, 100}));
    ASSERT_TRUE(SplitArrowFrame(0, client, DefaultArrowInsets(0), 0, SIZE{45, 40}, parts));
    EXPECT_TRUE(SameRect(parts[2], RECT{0, 0, 200, 40})) << Show(parts[2]);  // pushed to the top edge
    ASSERT_TRUE(SplitArrowFrame(1, client, DefaultArrowInsets(1), 90, SIZE{45, 40}, parts));
    EXPECT_EQ(parts[2].bottom, 100);  // kept inside the client
    EXPECT_FALSE(SplitArrowFrame(3, client, DefaultArrowInsets(3), 0, SIZE{0, 0}, parts));
    EXPECT_FALSE(SplitArrowFrame(5, client, RECT{}, 0, SIZE{10, 10}, parts));
    EXPECT_TRUE(SameRect(DefaultArrowInsets(9), RECT{}));
}

TEST(ArrowBubble, SimpleBubbleKeepsFifteenUnitsInsideTheScreen) {
    const RECT screen = {0, 0, 1000, 800};
    EXPECT_EQ(SimpleBubbleArrowPosition(500, 200, screen), 100);
    EXPECT_EQ(SimpleBubbleArrowPosition(40, 200, screen), 25);      // bubble's left at 15
    EXPECT_EQ(SimpleBubbleArrowPosition(960, 200, screen), 175);    // bubble's right at 985
}

class ArrowBubbleWindows : public ::testing::Test {
protected:
    tktest::ResourceModuleScope resources;
};

TEST_F(ArrowBubbleWindows, SimpleBubbleShowsInItsFrameAndASecondShowClosesIt) {
    tktest::OwnerWindow owner;
    CSimpleBubble bubble;
    ASSERT_TRUE(bubble.Show(RECT{400, 300, 440, 320}, owner.hwnd));
    EXPECT_EQ(bubble.GetBubbleSize().cx, 200);  // an empty message
    EXPECT_EQ(bubble.GetBubbleSize().cy, 70);
    CShadowArrowContainer* container = bubble.GetContainer();
    ASSERT_TRUE(::IsWindowVisible(container->m_hWnd));
    ASSERT_TRUE(::IsWindowVisible(container->Frame().m_hWnd));
    EXPECT_TRUE(container->Frame().HasPictures());
    EXPECT_EQ(::GetParent(bubble.GetHWND()), container->m_hWnd);
    RECT r = {};
    ::GetWindowRect(container->m_hWnd, &r);
    EXPECT_EQ(r.bottom, 300 - 20);       // the arrow's tip on the rectangle's top
    EXPECT_EQ(r.left, 420 - 100);        // centred
    EXPECT_EQ(r.right - r.left, 200);
    RECT f = {};
    ::GetWindowRect(container->Frame().m_hWnd, &f);
    EXPECT_TRUE(SameRect(f, RECT{r.left - 13, r.top - 11, r.right + 13, r.bottom + 20})) << Show(f);
    EXPECT_FALSE(bubble.Show(RECT{400, 300, 440, 320}, owner.hwnd));
    EXPECT_FALSE(::IsWindow(container->m_hWnd));
    // Shown again after it closed, with a long message it grows.
    bubble.message = L"This message is long enough to need a second line in the bubble, and a third one too.";
    ASSERT_TRUE(bubble.Show(RECT{400, 300, 440, 320}, owner.hwnd));
    EXPECT_GT(bubble.GetBubbleSize().cy, 35);
    bubble.Close(false);
    EXPECT_FALSE(::IsWindow(container->m_hWnd));
    // Losing the focus closes it, once the close message comes round.
    ASSERT_TRUE(bubble.Show(RECT{400, 300, 440, 320}, owner.hwnd));
    ::SendMessageW(bubble.GetHWND(), WM_KILLFOCUS, 0, 0);
    EXPECT_TRUE(::IsWindow(container->m_hWnd));
    tktest::Pump();
    EXPECT_FALSE(::IsWindow(container->m_hWnd));
    EXPECT_FALSE(::IsWindow(container->Frame().m_hWnd));
}

TEST_F(ArrowBubbleWindows, ATopArrowWithoutItsOwnPicturesPaintsNoFrame) {
    CShadowArrowContainer container;
    ArrowBubbleParams params;
    params.side = 2;
    params.x = 200;
    params.y = 200;
    params.width = 100;
    params.height = 50;
    ASSERT_TRUE(container.Create(params));
    container.Show();
    EXPECT_FALSE(container.Frame().HasPictures());
    RECT r = {};
    ::GetWindowRect(container.m_hWnd, &r);
    EXPECT_EQ(r.top, 200 + 30);  // below the tip by the side's top inset
}

// A window with a shadow that can be turned off before it is made.
class ShadowedWindow : public CQUIWindowBaseImpl, public CShadowImpl<ShadowedWindow> {
public:
    explicit ShadowedWindow(bool shadow) { SetShadowEnabled(shadow); }
    UINT GetSkinResId() override { return 816; }

protected:
    LPCTSTR GetWindowClassName() const override { return L"QPTestShadowedWndClass"; }
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
        LRESULT ignored = 0;
        CShadowImpl<ShadowedWindow>::ProcessWindowMessage(m_hWnd, message, wParam, lParam, ignored, 0);
        return CQUIWindowBaseImpl::HandleMessage(message, wParam, lParam);
    }
};

TEST_F(ArrowBubbleWindows, ShadowFollowsItsWindowUnlessTurnedOff) {
    for (bool shadow : {true, false}) {
        SCOPED_TRACE(shadow);
        ShadowedWindow window(shadow);
        ASSERT_NE(window.Create(nullptr, L"shadowed", WS_POPUP, 0, 100, 100, 200, 150), nullptr);
        // The shadow comes right after the window's first paint, shown with it.
        window.ShowWindowCmd(SW_SHOWNOACTIVATE);
        EXPECT_FALSE(window.HasShadowWindow());
        ::UpdateWindow(window.GetHWND());
        tktest::Pump();
        EXPECT_EQ(window.HasShadowWindow(), shadow);
        if (!shadow) continue;
        HWND frame = window.GetShadowFrame()->m_hWnd;
        EXPECT_TRUE(::IsWindowVisible(frame));
        RECT around = {};
        ::GetWindowRect(frame, &around);
        EXPECT_EQ(around.left, 100 - 11);
        ::SetWindowPos(window.GetHWND(), nullptr, 300, 200, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        RECT r = {};
        ::GetWindowRect(frame, &r);
        EXPECT_EQ(r.left, 300 - 11);  // the default margins
        EXPECT_EQ(r.top, 200 - 14);
        window.ShowWindowCmd(SW_HIDE);
        EXPECT_FALSE(::IsWindowVisible(frame));
        window.DestroyWindow();
        EXPECT_FALSE(::IsWindow(frame));
    }
}

}  // namespace

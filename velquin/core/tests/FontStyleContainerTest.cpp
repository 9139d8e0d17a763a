#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <vector>

#include "DrivenWindows.h"
#include "container/ChatPopupRequests.h"
#include "tests/ToolkitTestSupport.h"
#include "toolkit/windows/CFontStyleWnd.h"
#include "utils/LayeredWindowPush.h"

// The window container's formatting-bar operations open the real bar over
// a conversation's window; a click on it reaches the conversation's sink.

namespace {

class Conversation : public IFontStyleWndSink {
public:
    void OnFontStyleClicked(int style) override { codes.push_back(style); }
    std::vector<int> codes;
};

class FontStyleFromContainer : public drivenwnd::ModuleWindows {
protected:
    void SetUp() override {
        ModuleWindows::SetUp();
        if (HasFatalFailure()) return;
        compose = std::make_unique<tktest::DuiHost>(new DuiLib::CControlUI(), 400, 200);
    }
    void TearDown() override {
        container.Uninit();
        compose.reset();
        ModuleWindows::TearDown();
    }
    CFontStyleWnd* Bar() { return drivenwnd::WindowObject<CFontStyleWnd>(L"QPFontSizeWndClass"); }

    std::unique_ptr<tktest::DuiHost> compose;
    Conversation conversation;
};

TEST_F(FontStyleFromContainer, ShowingOpensTheBarAtThePointWithTheStates) {
    FontStyleRequest request;
    request.key = L"session-1";
    request.sink = &conversation;
    request.states[0] = 1;  // bold
    request.point = POINT{300, 500};
    container.ShowFontStyleWindow(request, &compose->pm);
    CFontStyleWnd* bar = Bar();
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(container.IsFontStyleWindowVisible());
    EXPECT_EQ(::GetWindow(bar->GetHWND(), GW_OWNER), compose->GetHWND());
    EXPECT_TRUE(bar->GetStyleState(CFontStyleWnd::kBold));
    RECT r = {};
    ::GetWindowRect(bar->GetHWND(), &r);
    EXPECT_EQ(r.left, 302);
    EXPECT_EQ(r.bottom, 492);
    container.UpdateFontStyleButtons(0, 1, 0, 1);
    EXPECT_FALSE(bar->GetStyleState(CFontStyleWnd::kBold));
    EXPECT_TRUE(bar->GetStyleState(CFontStyleWnd::kBulletedList));
    // A click on a button goes to the conversation's sink.
    bar->GetPaintManager()->UpdateLayout();
    drivenwnd::Click(bar->GetHWND(), bar->GetButton(CFontStyleWnd::kStrikethrough));
    EXPECT_EQ(conversation.codes, std::vector<int>{4});
    container.HideInputPopups();
    EXPECT_FALSE(container.IsFontStyleWindowVisible());
}

// The bar stands in a soft shadow: translucent at its outer edge, never a
// dark opaque band; hiding the input popups (the selection collapsed, the
// message sent) takes the frame along with the bar.
TEST_F(FontStyleFromContainer, TheBarsFrameIsASoftShadowThatGoesWithTheBar) {
    std::vector<uint32_t> pixels;
    SIZE size = {0, 0};
    HWND frame = nullptr;
    SetLayeredPushObserver([&](const LayeredPush& push) {
        wchar_t name[64] = {};
        ::GetClassNameW(push.window, name, 64);
        if (std::wstring(name) != L"QPLayeredWndFrameClass") return;
        frame = push.window;
        size = push.size;
        pixels.assign(push.pixels, push.pixels + push.size.cx * push.size.cy);
    });
    FontStyleRequest request;
    request.key = L"session-1";
    request.sink = &conversation;
    request.point = POINT{300, 500};
    container.ShowFontStyleWindow(request, &compose->pm);
    SetLayeredPushObserver(nullptr);
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(::IsWindowVisible(frame));
    RECT bar = {}, outer = {};
    ::GetWindowRect(Bar()->GetHWND(), &bar);
    ::GetWindowRect(frame, &outer);
    const int margin = bar.left - outer.left;
    ASSERT_GT(margin, 4);
    ASSERT_EQ(size.cx, outer.right - outer.left);
    // Across the left margin at the bar's middle height, and the corner.
    const int y = size.cy / 2;
    auto alpha = [&](int x, int row) { return pixels[static_cast<size_t>(row) * size.cx + x] >> 24; };
    EXPECT_LT(alpha(0, y), 0x20u);
    EXPECT_LT(alpha(0, 0), 0x20u);
    for (int x = 0; x < margin - 2; ++x) EXPECT_LT(alpha(x, y), 0x80u) << x;
    container.HideInputPopups();
    EXPECT_FALSE(container.IsFontStyleWindowVisible());
    EXPECT_FALSE(::IsWindowVisible(frame)) << "the frame stays behind without its bar";
}

}  // namespace

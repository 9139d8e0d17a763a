#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <vector>

#include "DrivenWindows.h"
#include "container/ChatPopupRequests.h"
#include "tests/ToolkitTestSupport.h"
#include "toolkit/windows/CFontStyleWnd.h"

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

}  // namespace

// The breakout card and the waiting-for-promotion window, opened through the
// window container in the started module. The card is read from the bitmaps
// it pushes to its layered window, not from the screen.
#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "Cmm/CmmConvert.h"
#include "DrivenWindows.h"
#include "controls/AnimateButtonUI.h"
#include "host/HostMeetings.h"
#include "notify/CWaitingBOAnimationWnd.h"
#include "notify/CWaitingPromoteWndEx.h"
#include "strings/ResourceStrings.h"
#include "utils/LayeredWindowPush.h"

namespace {

using namespace drivenwnd;
using Text = Cmm::CStringT<wchar_t>;

constexpr wchar_t kCardClass[] = L"qumo_bo_waiting_animation_wnd";
constexpr wchar_t kPromoteClass[] = L"qWaitPromoteWndClass";

// The bitmaps pushed to layered windows, the last one kept whole.
struct Pushes {
    Pushes() {
        SetLayeredPushObserver([this](const LayeredPush& push) {
            windows.push_back(push.window);
            size = push.size;
            last.assign(push.pixels, push.pixels + push.size.cx * push.size.cy);
        });
    }
    ~Pushes() { SetLayeredPushObserver(nullptr); }
    uint32_t At(int x, int y) const { return last[static_cast<size_t>(y) * size.cx + x]; }
    // The pixels of a rectangle of the last bitmap.
    std::vector<uint32_t> Area(const RECT& r) const {
        std::vector<uint32_t> out;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x) out.push_back(At(x, y));
        return out;
    }
    std::vector<HWND> windows;
    SIZE size = {0, 0};
    std::vector<uint32_t> last;
};

class WaitingWindows : public ModuleWindows, public ::testing::WithParamInterface<UINT> {
protected:
    void SetUp() override {
        Scale(GetParam());
        ModuleWindows::SetUp();
    }
    HWND Card() { return ::FindWindowW(kCardClass, nullptr); }
    CWaitingBOAnimationWnd* CardObject() { return cardObject; }
    int Px(int logical) { return MulDiv(logical, static_cast<int>(GetParam()), 100); }
    RECT Px(const RECT& r) { return RECT{Px(r.left), Px(r.top), Px(r.right), Px(r.bottom)}; }
    void Tick(HWND card) { ::SendMessageW(card, WM_TIMER, CWaitingBOAnimationWnd::kAnimationTimer, 0); }
    static std::string S(int id) { return Cmm::W2UTF8(LoadResString(id)).c_str(); }
    static std::string N(const Text& text) { return Cmm::W2UTF8(text).c_str(); }
    HostBreakoutInfo& Breakout() { return env.App().Breakout(); }

    // The container's card object, found through its window.
    CWaitingBOAnimationWnd* cardObject = nullptr;
    void ShowCard(bool joining) {
        container.ShowBOAnimationWindow(joining);
        Pump();
        cardObject = container.GetBOAnimationWindow();
    }
};

TEST_P(WaitingWindows, TheCardIsATopmostLayeredToolWindowOfItsSizeCentredOnTheScreen) {
    Pushes pushes;
    ShowCard(true);
    const HWND card = Card();
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(::IsWindowVisible(card));
    const LONG ex = ::GetWindowLongW(card, GWL_EXSTYLE);
    EXPECT_EQ(ex & (WS_EX_LAYERED | WS_EX_TOOLWINDOW | WS_EX_TOPMOST),
              static_cast<LONG>(WS_EX_LAYERED | WS_EX_TOOLWINDOW | WS_EX_TOPMOST));
    EXPECT_EQ(static_cast<DWORD>(::GetWindowLongW(card, GWL_STYLE)) & WS_CAPTION, 0u);
    RECT placed = {};
    ::GetWindowRect(card, &placed);
    EXPECT_EQ(placed.right - placed.left, Px(CWaitingBOAnimationWnd::kWidth));
    EXPECT_EQ(placed.bottom - placed.top, Px(CWaitingBOAnimationWnd::kHeight));
    MONITORINFO monitor = {sizeof(monitor)};
    ::GetMonitorInfoW(::MonitorFromWindow(card, MONITOR_DEFAULTTOPRIMARY), &monitor);
    EXPECT_NEAR((placed.left + placed.right) / 2, (monitor.rcWork.left + monitor.rcWork.right) / 2, 1);
    ASSERT_FALSE(pushes.windows.empty());
    EXPECT_EQ(pushes.windows.back(), card);
    EXPECT_EQ(pushes.size.cx, Px(CWaitingBOAnimationWnd::kWidth));
    EXPECT_EQ(pushes.size.cy, Px(CWaitingBOAnimationWnd::kHeight));
    // A card with rounded corners: clear in the corner, nearly opaque inside.
    EXPECT_EQ(pushes.At(0, 0) >> 24, 0u);
    EXPECT_GE(pushes.At(pushes.size.cx / 2, Px(30)) >> 24, 0xE0u);
}

TEST_P(WaitingWindows, TheAnimationAdvancesOneFrameARepaintAndCyclesThroughFour) {
    Pushes pushes;
    ShowCard(true);
    const HWND card = Card();
    ASSERT_NE(card, nullptr);
    const RECT animation = Px(CardObject()->AnimationRect());
    std::vector<std::vector<uint32_t>> frames;
    std::vector<int> counters;
    for (int i = 0; i < 5; ++i) {
        Tick(card);
        counters.push_back(CWaitingBOAnimationWnd::CurrentFrame());
        frames.push_back(pushes.Area(animation));
    }
    for (int i = 1; i < 4; ++i) EXPECT_EQ(counters[i], (counters[i - 1] + 1) % 4) << i;
    EXPECT_NE(frames[0], frames[1]);
    EXPECT_NE(frames[1], frames[2]);
    EXPECT_NE(frames[2], frames[3]);
    EXPECT_EQ(frames[4], frames[0]) << "four frames, then the first again";
    // A resize repaints, and so advances the animation too.
    const int before = CWaitingBOAnimationWnd::CurrentFrame();
    ::SendMessageW(card, WM_SIZE, 0, 0);
    EXPECT_EQ(CWaitingBOAnimationWnd::CurrentFrame(), (before + 1) % 4);
}

TEST_P(WaitingWindows, TwoCardsShareOneAnimationCounter) {
    CWaitingBOAnimationWnd first, second;
    first.Show(true);
    second.Show(false);
    ASSERT_TRUE(::IsWindow(first.GetHWND()) && ::IsWindow(second.GetHWND()));
    const int start = CWaitingBOAnimationWnd::CurrentFrame();
    Tick(first.GetHWND());
    Tick(second.GetHWND());
    Tick(first.GetHWND());
    EXPECT_EQ(CWaitingBOAnimationWnd::CurrentFrame(), (start + 3) % 4);
}

TEST_P(WaitingWindows, TheTitleNamesTheRoomWhenTheHostNamesOneInItsTallerBox) {
    struct Case {
        bool present;
        int kind;
        const wchar_t* name;
        int titleId;  // 0: generic
    };
    const Case cases[] = {{false, 0, L"", 0}, {true, 0, L"Room 4", 32157}, {true, 1, L"Design", 32175},
                          {true, 7, L"Other", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        Breakout().present = c.present;
        Breakout().roomKind = c.kind;
        Breakout().roomName = c.name;
        container.HideBOAnimationWindow();
        Pushes pushes;
        ShowCard(true);
        ASSERT_NE(Card(), nullptr);
        Text expected = LoadResString(32066);
        if (c.titleId) expected.Format(LoadResString(c.titleId).GetString(), c.name);
        EXPECT_EQ(N(CardObject()->Title()), N(expected));
        EXPECT_EQ(CardObject()->HasRoomName(), c.titleId != 0);
        const RECT title = CardObject()->TitleRect();
        const RECT subtitle = CardObject()->SubtitleRect();
        EXPECT_EQ(title.bottom - title.top, c.titleId ? 69 : 35);
        EXPECT_EQ(title.left, c.titleId ? 10 : 0);
        EXPECT_EQ(title.right, CWaitingBOAnimationWnd::kWidth - (c.titleId ? 10 : 0));
        EXPECT_EQ(subtitle.bottom - subtitle.top, 20);
        // The title's text is drawn into its box: dark pixels there.
        int dark = 0;
        for (uint32_t pixel : pushes.Area(Px(title)))
            if ((pixel >> 24) > 0x80 && (pixel & 0xFF) < 0x90) ++dark;
        EXPECT_GT(dark, 20);
        EXPECT_EQ(N(CardObject()->AnnouncementText()), N(expected) + ", " + S(32068));
    }
}

TEST_P(WaitingWindows, JoiningTwiceKeepsTheCardAndLeavingReplacesItWithTheLeaveArrowAndText) {
    ShowCard(true);
    const HWND joining = Card();
    ASSERT_NE(joining, nullptr);
    const RECT joinArrow = CardObject()->ArrowRect();
    ShowCard(true);
    EXPECT_EQ(Card(), joining);
    Breakout().present = true;  // not asked when leaving
    Breakout().roomKind = 0;
    Breakout().roomName = L"Room";
    env.Log().Clear();
    ShowCard(false);
    EXPECT_FALSE(::IsWindow(joining));
    ASSERT_NE(Card(), nullptr);
    EXPECT_TRUE(CardObject()->IsLeaving());
    EXPECT_FALSE(CardObject()->HasRoomName());
    EXPECT_EQ(Calls("GetBreakoutInfo"), 0);
    EXPECT_EQ(N(CardObject()->AnnouncementText()), S(32067) + ", " + S(32068));
    const RECT leaveArrow = CardObject()->ArrowRect();
    EXPECT_EQ(leaveArrow.right, joinArrow.right);
    EXPECT_EQ(leaveArrow.right, CardObject()->AnimationRect().left - 12);
    container.HideBOAnimationWindow();
    EXPECT_EQ(Card(), nullptr);
    EXPECT_NE(CardObject(), nullptr) << "the object stays for the next show";
}

TEST_P(WaitingWindows, APressAnywhereOnTheCardDragsIt) {
    ShowCard(true);
    const HWND card = Card();
    ASSERT_NE(card, nullptr);
    MSG pending = {};
    while (::PeekMessageW(&pending, card, WM_NCLBUTTONDOWN, WM_NCLBUTTONDOWN, PM_REMOVE)) {}
    ::SendMessageW(card, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(Px(300), Px(250)));
    ASSERT_TRUE(::PeekMessageW(&pending, card, WM_NCLBUTTONDOWN, WM_NCLBUTTONDOWN, PM_REMOVE));
    EXPECT_EQ(pending.wParam, static_cast<WPARAM>(HTCAPTION));
}

TEST_P(WaitingWindows, AVeryLongRoomNameEndsInTheTitleBox) {
    Breakout().present = true;
    Breakout().roomKind = 1;
    Breakout().roomName = Text(std::wstring(10000, L'W').c_str());
    Pushes pushes;
    ShowCard(true);
    ASSERT_NE(Card(), nullptr);
    EXPECT_TRUE(CardObject()->HasRoomName());
    ASSERT_FALSE(pushes.last.empty());
    // The text stays out of the title box's side margins: there the rows
    // are the card's background, as in a row without text.
    const RECT title = Px(CardObject()->TitleRect());
    int differing = 0;
    for (int y = title.top; y < title.bottom; ++y)
        for (int x = 0; x < Px(9); ++x) differing += pushes.At(x, y) != pushes.At(x, Px(100));
    EXPECT_EQ(differing, 0);
}

TEST_P(WaitingWindows, ThePromotionWindowSpinsItsButtonIsCreatedOnceAndDragsByItsBody) {
    container.ShowWaitingPromoteWindow();
    Pump();
    const HWND window = ::FindWindowW(kPromoteClass, nullptr);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(::IsWindowVisible(window));
    EXPECT_TRUE(::GetWindowLongW(window, GWL_EXSTYLE) & WS_EX_TOPMOST);
    auto* promote = WindowObject<CWaitingPromoteWndEx>(kPromoteClass);
    ASSERT_NE(promote, nullptr);
    AnimateButtonUI* join = promote->JoinButton();
    ASSERT_NE(join, nullptr);
    EXPECT_EQ(N(Text(join->GetText().GetData())), S(2828));
    EXPECT_TRUE(join->IsAnimating());
    LayOut(window, promote->GetPaintManager());
    RECT client = {};
    ::GetClientRect(window, &client);
    EXPECT_LE(join->GetPos().right, client.right);
    POINT middle = {client.right / 2, client.bottom / 2};
    ::ClientToScreen(window, &middle);
    EXPECT_EQ(::SendMessageW(window, WM_NCHITTEST, 0, MAKELPARAM(middle.x, middle.y)), HTCAPTION);
    EXPECT_EQ(::SendMessageW(window, WM_NCACTIVATE, FALSE, 0), TRUE);

    container.ShowWaitingPromoteWindow();
    Pump();
    EXPECT_EQ(::FindWindowW(kPromoteClass, nullptr), window) << "shown again, not made again";
    container.HideWaitingPromoteWindow();
    EXPECT_FALSE(::IsWindow(window));
    container.ShowWaitingPromoteWindow();
    Pump();
    EXPECT_NE(::FindWindowW(kPromoteClass, nullptr), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Scales, WaitingWindows, ::testing::Values(100u, 150u),
                         [](const ::testing::TestParamInfo<UINT>& info) { return "At" + std::to_string(info.param); });

}  // namespace

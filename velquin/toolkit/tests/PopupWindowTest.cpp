#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "CHighContrastStateProvider.h"
#include "ToolkitTestSupport.h"
#include "windows/CPopupWindow.h"
#include "windows/CTransparentBkContainer.h"
#include "windows/PopupPlacement.h"

namespace {

using tktest::SameRect;
using tktest::Show;

TEST(PopupPlacement, SidesArrowAndFallBack) {
    const RECT screen = {0, 0, 1280, 1024};
    struct Case {
        const char* what;
        RECT anchor;
        RECT workArea;
        SIZE content;
        int side;
        float arrow;
        int gap;
        bool fitted;
        RECT window;
        int chosen;
        float arrowAfter;
    } cases[] = {
        {"above, centred on the anchor", {500, 500, 540, 520}, screen, {200, 60}, 3, 0.5f, 0, true,
         {401, 400, 641, 500}, 3, 0.5f},
        {"the gap lies between anchor and arrow", {500, 500, 540, 520}, screen, {200, 60}, 3, 0.5f, 8, true,
         {401, 392, 641, 492}, 3, 0.5f},
        {"no room above: right of the anchor", {500, 50, 540, 70}, screen, {200, 60}, 3, 0.5f, 0, true,
         {540, 11, 780, 111}, 0, 0.5f},
        {"no room above nor right: below, slid left", {1200, 50, 1240, 70}, screen, {200, 60}, 3, 0.5f, 0, true,
         {1040, 70, 1280, 170}, 1, (180.0f - 12.0f) / 215.0f},
        {"a centre too near the left edge fails above and below", {10, 500, 30, 520}, screen, {200, 60}, 3, 0.5f,
         0, true, {30, 461, 270, 561}, 0, 0.5f},
        {"a centre too near the top edge fails right and left", {500, 5, 540, 25}, screen, {200, 60}, 0, 0.5f, 0,
         true, {401, 25, 641, 125}, 1, 0.5f},
        {"an arrow at 0 is kept clear of the corner", {500, 500, 540, 520}, screen, {200, 60}, 3, 0.0f, 0, true,
         {488, 400, 728, 500}, 3, 20.0f / 215.0f},
        {"an unknown side tries 0 first", {500, 500, 540, 520}, screen, {200, 60}, 7, 0.5f, 0, true,
         {540, 461, 780, 561}, 0, 0.5f},
        {"left of the anchor", {700, 500, 740, 520}, screen, {200, 60}, 2, 0.5f, 0, true, {460, 461, 700, 561}, 2,
         0.5f},
        {"no side fits", {150, 130, 170, 150}, {0, 0, 400, 300}, {300, 200}, 3, 0.3f, 0, false, {}, 3, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PopupPlacementInput in;
        in.content = c.content;
        in.border = RECT{20, 15, 20, 25};
        in.scaledBorder = in.border;
        in.arrowWidth = 25;
        in.gap = c.gap;
        in.anchor = c.anchor;
        in.workArea = c.workArea;
        in.side = c.side;
        in.arrowPosition = c.arrow;
        const PopupPlacement out = PlacePopup(in);
        EXPECT_EQ(out.fitted, c.fitted);
        EXPECT_NEAR(out.arrowPosition, c.arrowAfter, 1e-4);
        if (!c.fitted) continue;
        EXPECT_TRUE(SameRect(out.window, c.window)) << Show(out.window);
        EXPECT_EQ(out.side, c.chosen);
        EXPECT_TRUE(SameRect(out.turnedBorder, TurnPopupBorder(in.border, c.chosen)));
    }
}

TEST(PopupPlacement, BorderTurnsWithTheSide) {
    const RECT b = {1, 2, 3, 4};
    EXPECT_TRUE(SameRect(TurnPopupBorder(b, 0), RECT{4, 1, 2, 3}));
    EXPECT_TRUE(SameRect(TurnPopupBorder(b, 1), RECT{3, 4, 1, 2}));
    EXPECT_TRUE(SameRect(TurnPopupBorder(b, 2), RECT{2, 3, 4, 1}));
    EXPECT_TRUE(SameRect(TurnPopupBorder(b, 3), b));
}

// A popup whose content (the tooltip text layout) asks for a set size.
class TestPopup : public CPopupWindow {
public:
    TestPopup() : CPopupWindow(true, 375) {}
    void OnContentCreated() override { ++contentCreated; }
    void GetContentSize(SIZE& size) override { size = contentSize; }
    SIZE contentSize = {200, 60};
    int contentCreated = 0;

protected:
    LPCTSTR GetWindowClassName() const override { return L"QPTestPopupWndClass"; }
};

class PopupWindow : public ::testing::Test {
protected:
    void TearDown() override { DuiLib::CHighContrastStateProvider::ForceHighContrast(-1); }
    tktest::ResourceModuleScope resources;
};

RECT WindowRect(HWND window) {
    RECT r = {};
    ::GetWindowRect(window, &r);
    return r;
}

TEST_F(PopupWindow, PlacesTheBubbleAtEachScale) {
    struct Case {
        UINT scale;
        SIZE content;
        RECT expected;
        RECT inset;  // the content container's, pixels
    } cases[] = {
        {100, {200, 60}, {401, 400, 641, 500}, {20, 15, 20, 25}},
        {150, {300, 90}, {340, 349, 700, 500}, {30, 23, 30, 38}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scale);
        TestPopup popup;
        popup.contentSize = c.content;
        ASSERT_NE(popup.Create(nullptr, L"popup", c.scale), nullptr);
        EXPECT_EQ(popup.contentCreated, 1);
        ASSERT_NE(popup.GetContentContainer(), nullptr);
        EXPECT_NE(popup.GetPaintManager()->FindControl(L"text"), nullptr);  // the content layout is inside "all"
        EXPECT_TRUE(popup.ShowAt(RECT{500, 500, 540, 520}, 3, 0.5f, 0, true));
        EXPECT_FALSE(::IsWindowVisible(popup.GetHWND()));
        EXPECT_TRUE(SameRect(WindowRect(popup.GetHWND()), c.expected)) << Show(WindowRect(popup.GetHWND()));
        EXPECT_TRUE(popup.IsArrowDrawn());
        auto* all = static_cast<DuiLib::CContainerUI*>(popup.GetContentContainer());
        EXPECT_TRUE(SameRect(all->GetInset(true), c.inset)) << Show(all->GetInset(true));
        EXPECT_EQ(popup.GetBackgroundSize().cx, 275);
        EXPECT_TRUE(popup.ShowAt(RECT{500, 500, 540, 520}, 3, 0.5f, 0, false));
        EXPECT_TRUE(::IsWindowVisible(popup.GetHWND()));
        EXPECT_TRUE(popup.Hide());
        EXPECT_FALSE(::IsWindowVisible(popup.GetHWND()));
    }
}

TEST_F(PopupWindow, TurnedBubbleAndClampedArrow) {
    TestPopup popup;
    ASSERT_NE(popup.Create(nullptr, L"popup", 100), nullptr);
    ASSERT_TRUE(popup.ShowAt(RECT{300, 60, 340, 80}, 3, 1.5f, 0, true));
    EXPECT_EQ(popup.GetSide(), 0);  // no room above: right of the anchor
    EXPECT_FLOAT_EQ(popup.GetArrowPosition(), 0.5f);  // restarted after the failed side
    EXPECT_EQ(popup.GetBackgroundSize().cx, 70);  // the image turned a quarter
    EXPECT_EQ(popup.GetBackgroundSize().cy, 275);
    ASSERT_TRUE(popup.ShowAt(RECT{500, 500, 540, 520}, 3, -0.2f, 0, true));
    EXPECT_EQ(popup.GetSide(), 3);
    EXPECT_NEAR(popup.GetArrowPosition(), 20.0f / 215.0f, 1e-4);  // 0, then pushed clear of the corner
}

// The bubble is decoded once and kept, also for the popup's next window: a
// kept bubble must still follow the side and the image.
TEST_F(PopupWindow, TheKeptBubbleFollowsTheSideAndTheImage) {
    const RECT roomAbove = {500, 500, 540, 520};
    const RECT noRoomAbove = {300, 60, 340, 80};
    struct Step {
        const char* what;
        bool newWindow;
        RECT anchor;
        bool altImage;
        int side;
        SIZE background;
    } steps[] = {
        {"first window, above", true, roomAbove, false, 3, {275, 70}},
        {"moved on the same side", false, roomAbove, false, 3, {275, 70}},
        {"the next window, same side", true, roomAbove, false, 3, {275, 70}},
        {"turned right of the anchor", false, noRoomAbove, false, 0, {70, 275}},
        {"the next window, above again", true, roomAbove, false, 3, {275, 70}},
        {"the other image", false, roomAbove, true, 3, {275, 48}},
        {"back to the first image", true, roomAbove, false, 3, {275, 70}},
    };
    TestPopup popup;
    popup.SetAltSkinImage(L"popup_without_arrow.png");
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        if (step.newWindow) {
            if (popup.GetHWND()) ::DestroyWindow(popup.GetHWND());
            ASSERT_NE(popup.Create(nullptr, L"popup", 100), nullptr);
        }
        popup.UseAltSkinImage(step.altImage);
        ASSERT_TRUE(popup.ShowAt(step.anchor, 3, 0.5f, 0, true));
        EXPECT_EQ(popup.GetSide(), step.side);
        EXPECT_EQ(popup.GetBackgroundSize().cx, step.background.cx);
        EXPECT_EQ(popup.GetBackgroundSize().cy, step.background.cy);
    }
}

TEST_F(PopupWindow, WithoutWindowValuesAreKeptAndNothingShows) {
    TestPopup popup;
    EXPECT_FALSE(popup.ShowAt(RECT{1, 2, 3, 4}, 2, 2.0f, 0, false));
    EXPECT_EQ(popup.GetSide(), 2);
    EXPECT_FLOAT_EQ(popup.GetArrowPosition(), 1.0f);
    EXPECT_FALSE(popup.ShowCentered(nullptr, false));
    EXPECT_FALSE(popup.Hide());
    EXPECT_FALSE(popup.Reposition());
}

TEST_F(PopupWindow, EmptyAnchorAndCentred) {
    TestPopup popup;
    ASSERT_NE(popup.Create(nullptr, L"popup", 100), nullptr);
    RECT window = {};
    popup.ComputePlacement(window);
    EXPECT_TRUE(SameRect(window, RECT{0, 0, 240, 100}));
    ASSERT_TRUE(popup.ShowCentered(nullptr, true));
    RECT work = {};
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    const RECT r = WindowRect(popup.GetHWND());
    EXPECT_EQ(r.right - r.left, 240);
    EXPECT_EQ(r.bottom - r.top, 100);
    EXPECT_NEAR((r.left + r.right) / 2, (work.left + work.right) / 2, 1);
}

TEST_F(PopupWindow, NoSideFitsGivesAnArrowlessBubbleOnScreen) {
    TestPopup popup;
    ASSERT_NE(popup.Create(nullptr, L"popup", 100), nullptr);
    RECT work = {};
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    // Too tall for above or below the anchor, too wide for either side of it.
    popup.contentSize = SIZE{work.right - work.left - 90, work.bottom - work.top - 50};
    ASSERT_TRUE(popup.ShowAt(RECT{work.right - 60, 300, work.right - 40, 320}, 3, 0.5f, 0, true));
    EXPECT_FALSE(popup.IsArrowDrawn());
    const RECT r = WindowRect(popup.GetHWND());
    EXPECT_GE(r.left, work.left);
    EXPECT_GE(r.top, work.top);
    EXPECT_LE(r.right, work.right);
    EXPECT_LE(r.bottom, work.bottom);
    auto* all = static_cast<DuiLib::CContainerUI*>(popup.GetContentContainer());
    EXPECT_TRUE(SameRect(all->GetInset(), RECT{20, 15, 20, 25}));
}

TEST_F(PopupWindow, ADpiChangeWhileShownScalesAndPlacesItAgain) {
    TestPopup popup;
    ASSERT_NE(popup.Create(nullptr, L"popup", 100), nullptr);
    ASSERT_TRUE(popup.ShowAt(RECT{500, 500, 540, 520}, 3, 0.5f, 0, false));
    RECT suggested = {0, 0, 10, 10};
    ::SendMessageW(popup.GetHWND(), WM_DPICHANGED, MAKEWPARAM(144, 144), reinterpret_cast<LPARAM>(&suggested));
    EXPECT_EQ(popup.GetScaleFactor(), 150u);
    // The border and arrow at 150 % around the same content, still above the anchor.
    EXPECT_TRUE(SameRect(WindowRect(popup.GetHWND()), RECT{390, 379, 650, 500})) << Show(WindowRect(popup.GetHWND()));
    auto* all = static_cast<DuiLib::CContainerUI*>(popup.GetContentContainer());
    EXPECT_TRUE(SameRect(all->GetInset(true), RECT{30, 23, 30, 38}));
}

TEST_F(PopupWindow, HighContrastWidensTheGap) {
    DuiLib::CHighContrastStateProvider::ForceHighContrast(1);
    TestPopup popup;
    ASSERT_NE(popup.Create(nullptr, L"popup", 150), nullptr);
    ASSERT_TRUE(popup.ShowAt(RECT{500, 500, 540, 520}, 3, 0.5f, 0, true));
    EXPECT_EQ(WindowRect(popup.GetHWND()).bottom, 500 - 6);  // 4 logical pixels at 150 %
}

// Paints the popup's tree over magenta and reads pixels back.
COLORREF PixelOf(TestPopup& popup, POINT at) {
    RECT client = {};
    ::GetClientRect(popup.GetHWND(), &client);
    DuiLib::CPaintManagerUI* pm = popup.GetPaintManager();
    pm->UpdateLayout();
    HDC dc = ::CreateCompatibleDC(pm->GetPaintDC());
    BITMAPINFO info = {};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), client.right, -client.bottom, 1, 32};
    void* bits = nullptr;
    HBITMAP bitmap = ::CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = ::SelectObject(dc, bitmap);
    HBRUSH magenta = ::CreateSolidBrush(RGB(255, 0, 255));
    ::FillRect(dc, &client, magenta);
    ::DeleteObject(magenta);
    pm->PaintTo(dc, client);
    const COLORREF pixel = ::GetPixel(dc, at.x, at.y);
    ::SelectObject(dc, old);
    ::DeleteObject(bitmap);
    ::DeleteDC(dc);
    return pixel;
}

TEST_F(PopupWindow, PaintsTheArrowWhereItPoints) {
    TestPopup popup;
    ASSERT_NE(popup.Create(nullptr, L"popup", 100), nullptr);
    // Above the anchor with the arrow at the middle: its tip at x 119.
    ASSERT_TRUE(popup.ShowAt(RECT{500, 500, 540, 520}, 3, 0.5f, 0, true));
    EXPECT_NE(PixelOf(popup, POINT{119, 96}), RGB(255, 0, 255));  // the arrow
    EXPECT_EQ(PixelOf(popup, POINT{60, 96}), RGB(255, 0, 255));   // beside it, nothing
    EXPECT_EQ(PixelOf(popup, POINT{119, 40}), RGB(255, 255, 255));  // the bubble's body
    // Pushed right by the screen's edge, the arrow follows the anchor.
    RECT work = {};
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    ASSERT_TRUE(popup.ShowAt(RECT{work.right - 60, 500, work.right - 40, 520}, 3, 0.5f, 0, true));
    EXPECT_EQ(popup.GetSide(), 3);
    const RECT r = WindowRect(popup.GetHWND());
    EXPECT_EQ(r.right, work.right);
    const int tip = (work.right - 50) - r.left;
    EXPECT_EQ(tip, 190);
    EXPECT_NE(PixelOf(popup, POINT{tip, 96}), RGB(255, 0, 255));
    EXPECT_EQ(PixelOf(popup, POINT{119, 96}), RGB(255, 0, 255));
}

struct RecordingOwner : ITransParentWnd {
    void PaintBackground(HDC, const RECT&) override { ++painted; }
    int painted = 0;
};

TEST_F(PopupWindow, TransparentContainerPaintsTheOwnersBackgroundUnlessHighContrast) {
    RecordingOwner owner;
    auto* container = new CTransparentBkContainer(&owner);
    container->SetBkColor(0xFF00FF00);
    tktest::DuiHost host(container, 100, 80);
    owner.painted = 0;
    host.PaintOffscreen(100, 80, [](HDC dc) { EXPECT_NE(::GetPixel(dc, 50, 40), RGB(0, 255, 0)); });
    EXPECT_EQ(owner.painted, 1);
    DuiLib::CHighContrastStateProvider::ForceHighContrast(1);
    host.PaintOffscreen(100, 80);
    EXPECT_EQ(owner.painted, 1);  // a plain container now
}

}  // namespace

// The GIF control: frames, their delays, and stepping on its timer.
#include <gtest/gtest.h>

#include <gdiplus.h>

#include <cstdio>
#include <memory>
#include <string>

#include "DuiCtlTestWindow.h"
#include "CGifImageUI.h"

using namespace DuiLib;
using DuiCtlTest::TestWindow;

namespace {
// 2 x 1 pixels, two frames: black for 20 ms, then red for 300 ms.
const BYTE kTwoFrames[] = {
    0x47, 0x49, 0x46, 0x38, 0x39, 0x61, 0x02, 0x00, 0x01, 0x00, 0x80, 0x00, 0x00, 0x00, 0x00, 0x00, 0xFF, 0x00,
    0x00, 0x21, 0xFF, 0x0B, 0x4E, 0x45, 0x54, 0x53, 0x43, 0x41, 0x50, 0x45, 0x32, 0x2E, 0x30, 0x03, 0x01, 0x00,
    0x00, 0x00, 0x21, 0xF9, 0x04, 0x00, 0x02, 0x00, 0x00, 0x00, 0x2C, 0x00, 0x00, 0x00, 0x00, 0x02, 0x00, 0x01,
    0x00, 0x00, 0x02, 0x02, 0x04, 0x0A, 0x00, 0x21, 0xF9, 0x04, 0x00, 0x1E, 0x00, 0x00, 0x00, 0x2C, 0x00, 0x00,
    0x00, 0x00, 0x02, 0x00, 0x01, 0x00, 0x00, 0x02, 0x02, 0x4C, 0x0A, 0x00, 0x3B};

// The two-frame GIF written to a new temporary file; empty when it could
// not be written.
std::wstring TwoFramesFile() {
    wchar_t folder[MAX_PATH] = {}, path[MAX_PATH] = {};
    ::GetTempPathW(MAX_PATH, folder);
    ::GetTempFileNameW(folder, L"gif", 0, path);
    FILE* file = _wfopen(path, L"wb");
    if (!file) return std::wstring();
    fwrite(kTwoFrames, 1, sizeof(kTwoFrames), file);
    fclose(file);
    return path;
}

}  // namespace

TEST(GifAnim, FramesAdvanceOnTheTimerWithTheirDelays) {
    auto* gif = new CGifAnimUI;
    TestWindow window(gif, 20, 10);
    ASSERT_TRUE(gif->LoadGifFromMemory(kTwoFrames, sizeof(kTwoFrames)));
    EXPECT_EQ(2u, gif->GetFrameCount());
    EXPECT_EQ(100u, gif->GetFrameDelay(0));  // 20 ms counts as too short: 100
    EXPECT_EQ(300u, gif->GetFrameDelay(1));
    EXPECT_EQ(SIZE({2, 1}).cx, gif->GetImageSize().cx);
    EXPECT_TRUE(gif->IsPlaying());
    EXPECT_EQ(RGB(0, 0, 0), window.PaintedPixel(5, 5));
    ASSERT_TRUE(window.pm.FireTimer(gif, CGifAnimUI::kFrameTimerId));
    EXPECT_EQ(1u, gif->GetCurrentFrame());
    EXPECT_EQ(RGB(255, 0, 0), window.PaintedPixel(5, 5));
    window.pm.FireTimer(gif, CGifAnimUI::kFrameTimerId);
    EXPECT_EQ(0u, gif->GetCurrentFrame());
    gif->PauseGif();
    EXPECT_FALSE(window.pm.FireTimer(gif, CGifAnimUI::kFrameTimerId));
    gif->PlayGif();
    window.pm.FireTimer(gif, CGifAnimUI::kFrameTimerId);
    gif->StopGif();
    EXPECT_EQ(0u, gif->GetCurrentFrame());
    EXPECT_FALSE(gif->IsPlaying());
}

TEST(GifAnim, BadDataGivesNoFrames) {
    CGifAnimUI gif;
    const BYTE junk[] = {1, 2, 3, 4};
    EXPECT_FALSE(gif.LoadGifFromMemory(junk, sizeof(junk)));
    EXPECT_EQ(0u, gif.GetFrameCount());
    EXPECT_FALSE(gif.LoadGif(L"no_such_animation.gif"));
    EXPECT_FALSE(gif.IsPlaying());
}

// A spinner hidden under its container (a waiting mask) is read only when
// it is shown: built hidden it holds no frames and runs no timer; shown, it
// paints its first frame and plays. One whose file is missing stays empty.
TEST(GifAnim, AHiddenGifIsReadWhenShown) {
    const std::wstring file = TwoFramesFile();
    ASSERT_FALSE(file.empty());
    const wchar_t* path = file.c_str();
    struct Case {
        std::wstring gif;
        bool readable;
    } cases[] = {{path, true}, {std::wstring(path) + L".missing", false}};
    for (const Case& c : cases) {
        auto* mask = new CVerticalLayoutUI;
        mask->SetVisible(false);
        auto* gif = new CGifAnimUI;
        gif->SetAttribute(L"bkimage", c.gif.c_str());
        mask->Add(gif);
        TestWindow window(mask, 20, 10);
        EXPECT_EQ(0u, gif->GetFrameCount());
        EXPECT_FALSE(window.pm.FireTimer(gif, CGifAnimUI::kFrameTimerId));
        mask->SetVisible(true);
        window.pm.UpdateLayout();
        const COLORREF shown = window.PaintedPixel(5, 5);
        EXPECT_EQ(c.readable ? 2u : 0u, gif->GetFrameCount());
        EXPECT_EQ(c.readable, gif->IsPlaying());
        if (c.readable) EXPECT_EQ(RGB(0, 0, 0), shown);
        window.PaintedPixel(5, 5);
    }
    ::DeleteFileW(path);
}

// Two controls showing the same GIF by name share its decoded image, each
// stepping and painting its own frame.
TEST(GifAnim, TwoControlsOfOneGifStepTheirOwnFrames) {
    const std::wstring file = TwoFramesFile();
    ASSERT_FALSE(file.empty());
    const wchar_t* path = file.c_str();
    auto* first = new CGifAnimUI;
    auto* second = new CGifAnimUI;
    TestWindow one(first, 20, 10), two(second, 20, 10);
    ASSERT_TRUE(first->LoadGif(path));
    ASSERT_TRUE(second->LoadGif(path));
    EXPECT_EQ(2u, second->GetFrameCount());
    EXPECT_EQ(300u, second->GetFrameDelay(1));
    ASSERT_TRUE(one.pm.FireTimer(first, CGifAnimUI::kFrameTimerId));
    EXPECT_EQ(1u, first->GetCurrentFrame());
    EXPECT_EQ(0u, second->GetCurrentFrame());
    EXPECT_EQ(RGB(255, 0, 0), one.PaintedPixel(5, 5));
    EXPECT_EQ(RGB(0, 0, 0), two.PaintedPixel(5, 5));
    ASSERT_TRUE(two.pm.FireTimer(second, CGifAnimUI::kFrameTimerId));
    EXPECT_EQ(RGB(255, 0, 0), two.PaintedPixel(5, 5));
    ::DeleteFileW(path);
}

TEST(GifImage, AButtonWhosePictureStepsItsFramesWhileAnimating) {
    auto* gif = new CGifImageUI;
    TestWindow window(gif, 20, 10);
    ASSERT_TRUE(gif->LoadGifImageFromMemory(kTwoFrames, sizeof(kTwoFrames)));
    EXPECT_EQ(2u, gif->GetFrameCount());
    EXPECT_EQ(100u, gif->GetFrameDelay(0));
    EXPECT_EQ(2, gif->GetImageSize().cx);
    EXPECT_FALSE(gif->IsAnimating());  // only when asked
    EXPECT_FALSE(window.pm.FireTimer(gif, CGifImageUI::kAnimationTimerId));
    gif->StartAnimation();
    ASSERT_TRUE(window.pm.FireTimer(gif, CGifImageUI::kAnimationTimerId));
    EXPECT_EQ(1u, gif->GetCurrentFrame());
    window.pm.FireTimer(gif, CGifImageUI::kAnimationTimerId);
    EXPECT_EQ(0u, gif->GetCurrentFrame());  // wraps after the last frame
    gif->StopAnimation();
    EXPECT_FALSE(window.pm.FireTimer(gif, CGifImageUI::kAnimationTimerId));
    // Still a button: a click inside notifies.
    window.Click(POINT{5, 5});
    EXPECT_EQ(window.Count(L"click"), 1);
    // A bad picture leaves none.
    const BYTE junk[] = {1, 2, 3, 4};
    EXPECT_FALSE(gif->LoadGifImageFromMemory(junk, sizeof(junk)));
    EXPECT_EQ(nullptr, gif->GetImage());
    EXPECT_EQ(0u, gif->GetFrameCount());
    EXPECT_FALSE(gif->LoadGifImage(L"no_such_picture.gif"));
    gif->StartAnimation();
    EXPECT_FALSE(gif->IsAnimating());
}

namespace {
// The picture drawn over the whole control, as a derived control draws it.
class DrawnGifImage : public CGifImageUI {
public:
    void DoPaint(HDC hDC, const RECT& rcPaint) override {
        CGifImageUI::DoPaint(hDC, rcPaint);
        DrawImage(hDC, m_rcItem);
    }
};
}  // namespace

TEST(GifImage, TheDrawnPictureFollowsTheFrameAndAReplacedPicture) {
    auto* gif = new DrawnGifImage;
    TestWindow window(gif, 20, 10);
    ASSERT_TRUE(gif->LoadGifImageFromMemory(kTwoFrames, sizeof(kTwoFrames)));
    EXPECT_EQ(RGB(0, 0, 0), window.PaintedPixel(5, 5));
    EXPECT_EQ(RGB(0, 0, 0), window.PaintedPixel(5, 5));  // drawn again from what was kept
    gif->StartAnimation();
    ASSERT_TRUE(window.pm.FireTimer(gif, CGifImageUI::kAnimationTimerId));
    EXPECT_EQ(RGB(255, 0, 0), window.PaintedPixel(5, 5));
    gif->StopAnimation();
    // A still put in its place is drawn, not the frame kept before it.
    auto still = std::make_unique<Gdiplus::Bitmap>(2, 2, PixelFormat32bppARGB);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x) still->SetPixel(x, y, Gdiplus::Color(255, 0, 0, 255));
    gif->SetStillImage(std::move(still));
    EXPECT_EQ(RGB(0, 0, 255), window.PaintedPixel(5, 5));
}

// Progress bars and sliders: values, the filled part, and the slider's
// mouse, keyboard and wheel input.
#include <gtest/gtest.h>

#include <memory>

#include "DuiCtlTestWindow.h"

using namespace DuiLib;
using DuiCtlTest::TestWindow;

TEST(Progress, ValueIsClampedAndFillsItsShare) {
    CProgressUI progress;
    progress.SetPos({0, 0, 200, 10}, false);
    struct { int min, max, value, expectValue, expectRight; } cases[] = {
        {0, 100, 50, 50, 100}, {0, 100, 150, 100, 200}, {0, 100, -5, 0, 0}, {10, 20, 15, 15, 100}, {0, 0, 5, 0, 0},
    };
    for (const auto& c : cases) {
        progress.SetMinValue(c.min);
        progress.SetMaxValue(c.max);
        progress.SetValue(c.value);
        EXPECT_EQ(c.expectValue, progress.GetValue()) << c.min << ".." << c.max << " " << c.value;
        EXPECT_EQ(c.expectRight, progress.GetProgressRect().right) << c.min << ".." << c.max << " " << c.value;
    }
    progress.SetHorizontal(false);
    progress.SetPos({0, 0, 10, 200}, false);
    progress.SetMinValue(0);
    progress.SetMaxValue(100);
    progress.SetValue(25);
    EXPECT_EQ(150, progress.GetProgressRect().top);
    progress.ApplyAttributeList(L"hor=\"true\" min=\"0\" max=\"10\" value=\"7\"");
    EXPECT_EQ(7, progress.GetValue());
    EXPECT_TRUE(progress.IsHorizontal());
}

TEST(Progress, PaintsTheDonePartInTheForeColour) {
    auto* progress = new CProgressUI;
    progress->SetForeColor(0xFF00FF00);
    progress->SetValue(50);
    TestWindow window(progress, 100, 10);
    EXPECT_EQ(RGB(0, 255, 0), window.PaintedPixel(10, 5));
    EXPECT_EQ(RGB(0, 255, 0), window.PaintedPixel(49, 5));
    EXPECT_EQ(RGB(255, 255, 255), window.PaintedPixel(60, 5));
}

TEST(Progress, TheForeImageShowsTheValuesShareOfTheWholeBar) {
    // Two-pixel images stretched over the bar: red then blue along the
    // bar's direction, so a squeezed image would show blue where a clipped
    // one still shows red.
    CRenderEngine::RegisterImageLoader(L"PROGTEST", [](LPCTSTR name, LPCTSTR, DWORD, UINT) -> TImageInfo* {
        bool across = wcscmp(name, L"across") == 0;
        TImageInfo* img = CRenderEngine::CreateSolidImage(across ? 2 : 1, across ? 1 : 2, 0xFFFF0000);
        reinterpret_cast<DWORD*>(img->pBits)[1] = 0xFF0000FF;
        return img;
    });
    const COLORREF red = RGB(255, 0, 0), blue = RGB(0, 0, 255), white = RGB(255, 255, 255);
    struct Case {
        bool horizontal;
        int value;
        COLORREF at10, at30, at70, at95;  // along the bar from its start
    } cases[] = {
        {true, 100, red, red, blue, blue},   {true, 50, red, red, white, white},
        {true, 10, white, white, white, white}, {true, 25, red, white, white, white},
        {false, 100, blue, blue, red, red},  {false, 50, blue, blue, white, white},
        {false, 10, white, white, white, white},
    };
    for (const Case& c : cases) {
        std::wstring xml = std::wstring(L"<Progress hor=\"") + (c.horizontal ? L"true" : L"false") +
                           L"\" value=\"" + std::to_wstring(c.value) + L"\" foreimage=\"res='" +
                           (c.horizontal ? L"across" : L"down") + L"' restype='PROGTEST'\"/>";
        CControlUI* progress = DuiCtlTest::BuildLayout(xml.c_str());
        ASSERT_TRUE(progress != nullptr);
        TestWindow window(progress, c.horizontal ? 100 : 10, c.horizontal ? 10 : 100);
        // Vertical bars fill from the bottom.
        auto at = [&](int along) { return c.horizontal ? window.PaintedPixel(along, 5) : window.PaintedPixel(5, 99 - along); };
        EXPECT_EQ(c.at10, at(10)) << c.horizontal << " " << c.value;
        EXPECT_EQ(c.at30, at(30)) << c.horizontal << " " << c.value;
        EXPECT_EQ(c.at70, at(70)) << c.horizontal << " " << c.value;
        EXPECT_EQ(c.at95, at(95)) << c.horizontal << " " << c.value;
    }
}

TEST(Slider, DragClickKeysAndWheelChangeTheValue) {
    auto* root = new CVerticalLayoutUI;
    auto* slider = new CSliderUI;
    slider->SetFixedHeight(20);
    slider->SetThumbSize({10, 10});
    slider->SetChangeStep(5);
    root->Add(slider);
    TestWindow window(root, 210, 40);
    HWND wnd = window.GetHWND();
    // The track runs from x=5 (value 0) to x=205 (value 100).
    ::SendMessageW(wnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(105, 10));
    EXPECT_EQ(50, slider->GetValue());
    ::SendMessageW(wnd, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(155, 10));
    EXPECT_EQ(75, slider->GetValue());
    EXPECT_EQ(0, window.Count(L"valuechanged"));  // not before the drag ends
    ::SendMessageW(wnd, WM_LBUTTONUP, 0, MAKELPARAM(400, 10));
    EXPECT_EQ(100, slider->GetValue());
    EXPECT_EQ(1, window.Count(L"valuechanged"));
    RECT thumb = slider->GetThumbRect();
    EXPECT_EQ(200, thumb.left);
    slider->SetFocus();
    window.Key(VK_LEFT);
    EXPECT_EQ(95, slider->GetValue());
    window.Key(VK_HOME);
    EXPECT_EQ(0, slider->GetValue());
    window.Key(VK_LEFT);  // already at the end: no change, no notification
    EXPECT_EQ(3, window.Count(L"valuechanged"));
    POINT screen = {100, 10};
    ::ClientToScreen(wnd, &screen);
    ::SendMessageW(wnd, WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), MAKELPARAM(screen.x, screen.y));
    EXPECT_EQ(5, slider->GetValue());
    slider->SetSendMove(true);
    window.Clear();
    ::SendMessageW(wnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(55, 10));
    ::SendMessageW(wnd, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(65, 10));
    ::SendMessageW(wnd, WM_LBUTTONUP, 0, MAKELPARAM(65, 10));
    EXPECT_EQ(30, slider->GetValue());
    EXPECT_EQ(2, window.Count(L"movevaluechanged"));
    EXPECT_EQ(1, window.Count(L"valuechanged"));
}

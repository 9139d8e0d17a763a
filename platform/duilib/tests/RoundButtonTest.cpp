// The buttons' state fills: the rounded button (round corners, clicks) and the plain one.
#include <gtest/gtest.h>

#include "DuiCtlTestWindow.h"

using namespace DuiLib;
using DuiCtlTest::TestWindow;

TEST(RoundButton, FillsItsStateColourInsideRoundCornersAndClicksAsAButton) {
    TestWindow window(DuiCtlTest::BuildLayout(
                          L"<HorizontalLayout><RoundButton name=\"send\" width=\"100\" height=\"32\" "
                          L"bkcolor=\"#FF0E71EB\" hotbkcolor=\"#FF0000FF\" pushedbkcolor=\"#FF000080\" "
                          L"disabledbkcolor=\"#FFC0C0C0\" text=\"Send\"/><Control/></HorizontalLayout>"),
                      200, 40);
    auto* button = static_cast<CRoundButtonUI*>(window.pm.FindControl(L"send"));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->GetInterface(L"Button"), static_cast<CButtonUI*>(button));
    EXPECT_EQ(button->GetRadiusPixels(), 16);  // a pill by default
    // Filled inside, the window's white at the rounded corner.
    EXPECT_EQ(window.PaintedPixel(50, 4), RGB(0x0E, 0x71, 0xEB));
    EXPECT_EQ(window.PaintedPixel(1, 1), RGB(255, 255, 255));
    const POINT middle = TestWindow::Centre(button->GetPos());
    window.Clear();
    window.Click(middle);
    EXPECT_EQ(window.Count(L"click"), 1);
    ::SendMessageW(window.GetHWND(), WM_MOUSEMOVE, 0, MAKELPARAM(middle.x, middle.y));
    EXPECT_EQ(button->GetStateBkColor(), 0xFF0000FFu);  // hot
    ::SendMessageW(window.GetHWND(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(middle.x, middle.y));
    EXPECT_EQ(button->GetStateBkColor(), 0xFF000080u);  // pushed
    ::SendMessageW(window.GetHWND(), WM_LBUTTONUP, 0, MAKELPARAM(middle.x, middle.y));
    button->SetEnabled(false);
    EXPECT_EQ(button->GetStateBkColor(), 0xFFC0C0C0u);
    EXPECT_EQ(window.PaintedPixel(50, 4), RGB(0xC0, 0xC0, 0xC0));
    button->SetAttribute(L"roundradius", L"4");
    EXPECT_EQ(button->GetRadiusPixels(), 4);
}

// The plain button fills its state colours over its background too, square:
// disabled, pushed and hot, each only when given.
TEST(Button, FillsTheDisabledPushedAndHotColoursGivenForItsState) {
    TestWindow window(DuiCtlTest::BuildLayout(
                          L"<HorizontalLayout><Button name=\"save\" width=\"100\" height=\"32\" "
                          L"bkcolor=\"#FF0E71EB\" hotbkcolor=\"#FF0000FF\" pushedbkcolor=\"#FF000080\" "
                          L"disabledbkcolor=\"#FFC0C0C0\" text=\"Save\"/>"
                          L"<Button name=\"plain\" width=\"60\" height=\"32\" bkcolor=\"#FF0E71EB\"/>"
                          L"<Control/></HorizontalLayout>"),
                      200, 40);
    auto* button = static_cast<CButtonUI*>(window.pm.FindControl(L"save"));
    auto* plain = static_cast<CButtonUI*>(window.pm.FindControl(L"plain"));
    ASSERT_NE(button, nullptr);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(button->GetDisabledBkColor(), 0xFFC0C0C0u);
    EXPECT_EQ(button->GetStateBkColor(), 0u);
    EXPECT_EQ(window.PaintedPixel(50, 4), RGB(0x0E, 0x71, 0xEB));
    const POINT middle = TestWindow::Centre(button->GetPos());
    ::SendMessageW(window.GetHWND(), WM_MOUSEMOVE, 0, MAKELPARAM(middle.x, middle.y));
    EXPECT_EQ(button->GetStateBkColor(), 0xFF0000FFu);
    EXPECT_EQ(window.PaintedPixel(50, 4), RGB(0, 0, 0xFF));
    ::SendMessageW(window.GetHWND(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(middle.x, middle.y));
    EXPECT_EQ(window.PaintedPixel(50, 4), RGB(0, 0, 0x80));
    ::SendMessageW(window.GetHWND(), WM_LBUTTONUP, 0, MAKELPARAM(middle.x, middle.y));
    button->SetEnabled(false);
    EXPECT_EQ(window.PaintedPixel(50, 4), RGB(0xC0, 0xC0, 0xC0));
    // Without a disabled colour the background stays.
    plain->SetEnabled(false);
    EXPECT_EQ(plain->GetStateBkColor(), 0u);
    EXPECT_EQ(window.PaintedPixel(130, 4), RGB(0x0E, 0x71, 0xEB));
}

#include <gtest/gtest.h>
#include <windows.h>

#include "UIlib.h"
#include "utils/UILayoutUtils.h"
#include "window/CDuiLibUtils.h"

namespace {

DuiLib::CControlUI* Fixed(int width, int height) {
    auto* control = new DuiLib::CControlUI();
    control->SetFixedWidth(width);
    control->SetFixedHeight(height);
    return control;
}

TEST(ContainerHeight, SumsVisibleChildrenWithMarginsAndSpacing) {
    DuiLib::CVerticalLayoutUI layout;
    layout.Add(Fixed(10, 20));
    DuiLib::CControlUI* margined = Fixed(10, 30);
    margined->SetPadding(RECT{0, 5, 0, 5});
    layout.Add(margined);
    DuiLib::CControlUI* hidden = Fixed(10, 100);
    hidden->SetVisible(false);
    layout.Add(hidden);
    layout.SetChildPadding(4);
    FitContainerHeightToContent(&layout);
    EXPECT_EQ(layout.GetFixedHeight(), 20 + 40 + 4);
    FitContainerHeightToContent(nullptr);  // nothing happens
}

TEST(ContentWidth, VerticalTakesTheWidestHorizontalTheSum) {
    DuiLib::CVerticalLayoutUI vertical;
    vertical.Add(Fixed(50, 10));
    DuiLib::CControlUI* wide = Fixed(80, 10);
    wide->SetPadding(RECT{3, 0, 7, 0});
    vertical.Add(wide);
    auto* row = new DuiLib::CHorizontalLayoutUI();
    row->Add(Fixed(30, 10));
    row->Add(Fixed(40, 10));
    vertical.Add(row);
    CDuiLibUtils utils;
    EXPECT_EQ(utils.GetVerticalLayoutWidth(&vertical), 90);
    EXPECT_EQ(utils.GetHorizontalContainerWidth(row), 70);
    EXPECT_EQ(utils.GetVerticalLayoutWidth(nullptr), 0);
    DuiLib::CVerticalLayoutUI empty;
    EXPECT_EQ(utils.GetVerticalLayoutWidth(&empty), 0);
}

}  // namespace

#include <gtest/gtest.h>
#include "DuiTestSupport.h"

using namespace DuiLib;

namespace {

TLayoutItem Item(int cx, int cy, RECT pad = {0, 0, 0, 0}, SIZE mn = {0, 0}, SIZE mx = {9999, 9999})
{
    TLayoutItem it;
    it.size = {cx, cy};
    it.padding = pad;
    it.minSize = mn;
    it.maxSize = mx;
    return it;
}

TLayoutItem Hidden() { TLayoutItem it; it.visible = false; return it; }
TLayoutItem Floating() { TLayoutItem it = Item(10, 10); it.floating = true; return it; }

struct StackCase {
    const char* what;
    bool vertical;
    int childPadding;
    UINT align;
    std::vector<TLayoutItem> items;
    std::vector<std::wstring> expected;   // one rect per item
    SIZE required;
};

TEST(LayoutEngine, StacksByTable)
{
    const RECT area = {0, 0, 100, 200};
    const StackCase cases[] = {
        {"fixed heights, full width", true, 0, DT_LEFT, {Item(0, 20), Item(0, 30)},
         {L"0,0,100,20", L"0,20,100,50"}, {100, 50}},
        {"stretchers share the rest", true, 0, DT_LEFT, {Item(0, 50), Item(0, 0), Item(0, 0)},
         {L"0,0,100,50", L"0,50,100,125", L"0,125,100,200"}, {100, 200}},
        {"child padding between visible items only", true, 10, DT_LEFT, {Item(0, 20), Hidden(), Item(0, 20)},
         {L"0,0,100,20", L"0,0,0,0", L"0,30,100,50"}, {100, 50}},
        {"padding moves and shrinks", true, 0, DT_LEFT, {Item(0, 20, {5, 6, 7, 8})},
         {L"5,6,93,26"}, {100, 34}},
        {"fixed width, centred across", true, 0, DT_CENTER, {Item(40, 20)}, {L"30,0,70,20"}, {40, 20}},
        {"fixed width, right", true, 0, DT_RIGHT, {Item(40, 20)}, {L"60,0,100,20"}, {40, 20}},
        {"min and max clamp fixed sizes", true, 0, DT_LEFT, {Item(0, 5, {}, {0, 10}), Item(0, 500, {}, {0, 0}, {9999, 60})},
         {L"0,0,100,10", L"0,10,100,70"}, {100, 70}},
        {"a stretcher capped by its max gives the rest away", true, 0, DT_LEFT,
         {Item(0, 0, {}, {0, 0}, {9999, 40}), Item(0, 0)}, {L"0,0,100,40", L"0,40,100,200"}, {100, 200}},
        {"a stretcher raised to its min", true, 0, DT_LEFT, {Item(0, 190), Item(0, 0, {}, {0, 30})},
         {L"0,0,100,190", L"0,190,100,220"}, {100, 220}},
        {"floating items are not stacked", true, 0, DT_LEFT, {Floating(), Item(0, 20)}, {L"0,0,0,0", L"0,0,100,20"}, {100, 20}},
        {"horizontal with fill height", false, 4, DT_TOP, {Item(30, 0), Item(0, 0)},
         {L"0,0,30,200", L"34,0,100,200"}, {100, 200}},
        {"horizontal, fixed height centred", false, 0, DT_VCENTER, {Item(30, 50)}, {L"0,75,30,125"}, {30, 50}},
        {"overflow reports the needed size", true, 0, DT_LEFT, {Item(0, 150), Item(0, 150)},
         {L"0,0,100,150", L"0,150,100,300"}, {100, 300}},
    };
    for (const StackCase& c : cases) {
        TLayoutResult r = CLayoutEngine::Stack(area, c.items, c.vertical, c.childPadding, c.align);
        ASSERT_EQ(r.rects.size(), c.expected.size()) << c.what;
        for (size_t i = 0; i < c.expected.size(); ++i) EXPECT_EQ(duitest::RectText(r.rects[i]), c.expected[i]) << c.what << " #" << i;
        EXPECT_EQ(r.required.cx, c.required.cx) << c.what;
        EXPECT_EQ(r.required.cy, c.required.cy) << c.what;
        TLayoutResult m = CLayoutEngine::Stack(area, c.items, c.vertical, c.childPadding, c.align, true);
        EXPECT_EQ(m.required.cy, r.required.cy) << c.what << " (measure only)";
        for (const RECT& rc : m.rects) EXPECT_TRUE(IsRectEmpty(&rc)) << c.what << " (measure only)";
    }
}

TEST(LayoutEngine, TilesInColumnsOrByItemSize)
{
    std::vector<TLayoutItem> items(5, Item(0, 20));
    TLayoutResult r = CLayoutEngine::Tile(RECT{0, 0, 100, 200}, items, 2, SIZE{0, 0}, 0);
    EXPECT_EQ(duitest::RectText(r.rects[1]), L"50,0,100,20");
    EXPECT_EQ(duitest::RectText(r.rects[4]), L"0,40,50,60");
    EXPECT_EQ(r.required.cy, 60);
    r = CLayoutEngine::Tile(RECT{0, 0, 100, 200}, items, 0, SIZE{30, 25}, 5);
    EXPECT_EQ(duitest::RectText(r.rects[2]), L"70,0,100,25");   // three columns of 30 fit with padding 5
    EXPECT_EQ(duitest::RectText(r.rects[3]), L"0,30,30,55");
}

TEST(LayoutEngine, ContainersScrollWhenContentOverflows)
{
    duitest::Surface s(L"<Window><VerticalLayout name=\"list\" vscrollbar=\"true\">"
                       L"<Control name=\"c0\" height=\"100\"/><Control name=\"c1\" height=\"100\"/>"
                       L"<Control name=\"c2\" height=\"100\"/><Control name=\"c3\" height=\"100\"/>"
                       L"</VerticalLayout></Window>",
                       100, SIZE{200, 250});
    auto list = static_cast<CContainerUI*>(s.Find(L"list"));
    ASSERT_NE(list->GetVerticalScrollBar(), nullptr);
    EXPECT_TRUE(list->GetVerticalScrollBar()->IsVisible());
    EXPECT_EQ(list->GetScrollRange().cy, 150);
    EXPECT_EQ(s.Find(L"c0")->GetPos().right, 192);   // room for the 8-pixel bar
    list->SetScrollPos(SIZE{0, 120});
    EXPECT_EQ(s.Find(L"c2")->GetPos().top, 80);
    list->EndDown();
    EXPECT_EQ(list->GetScrollPos().cy, 150);
    s.Send(WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), MAKELPARAM(50, 50));
    EXPECT_LT(list->GetScrollPos().cy, 150);
    s.pm.SetInitSize(200, 500);
    s.pm.UpdateLayout();
    EXPECT_FALSE(list->GetVerticalScrollBar()->IsVisible());
    EXPECT_EQ(s.Find(L"c0")->GetPos().top, 0);
}

TEST(LayoutEngine, FloatingAndTabAndTileContainers)
{
    duitest::Surface s(L"<Window><VerticalLayout name=\"root\">"
                       L"<Control name=\"corner\" float=\"1,0,1,0\" pos=\"-30,5,-10,25\"/>"
                       L"<TabLayout name=\"tabs\" height=\"50\"><Control name=\"p0\"/><Control name=\"p1\"/></TabLayout>"
                       L"<TileLayout name=\"tiles\" columns=\"3\" height=\"60\">"
                       L"<Control name=\"t0\" height=\"30\"/><Control name=\"t1\"/><Control name=\"t2\"/><Control name=\"t3\" height=\"30\"/>"
                       L"</TileLayout></VerticalLayout></Window>",
                       100, SIZE{300, 200});
    EXPECT_EQ(duitest::RectText(s.Find(L"corner")->GetPos()), L"270,5,290,25");
    auto tabs = static_cast<CTabLayoutUI*>(s.Find(L"tabs"));
    EXPECT_EQ(tabs->GetCurSel(), 0);
    EXPECT_FALSE(s.Find(L"p1")->IsVisible());
    EXPECT_TRUE(tabs->SelectItem(1));
    s.pm.UpdateLayout();
    EXPECT_TRUE(s.Find(L"p1")->IsVisible());
    EXPECT_FALSE(s.Find(L"p0")->IsVisible());
    EXPECT_EQ(duitest::RectText(s.Find(L"p1")->GetPos()), L"0,0,300,50");
    EXPECT_EQ(s.notes.Filtered({L"tabselect"}), std::vector<std::wstring>{L"tabselect:tabs"});
    EXPECT_EQ(duitest::RectText(s.Find(L"t3")->GetPos()), L"0,80,100,110");
}

TEST(LayoutEngine, SeparatorDragResizesTheLayout)
{
    duitest::Surface s(L"<Window><HorizontalLayout name=\"root\">"
                       L"<HorizontalLayout name=\"side\" width=\"100\" sepwidth=\"4\" minwidth=\"50\"/><Control name=\"rest\"/>"
                       L"</HorizontalLayout></Window>",
                       100, SIZE{400, 100});
    s.Send(WM_MOUSEMOVE, 0, MAKELPARAM(98, 50));
    s.Send(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(98, 50));
    s.Send(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(148, 50));
    s.Send(WM_LBUTTONUP, 0, MAKELPARAM(148, 50));
    s.pm.UpdateLayout();
    EXPECT_EQ(s.Find(L"side")->GetFixedWidth(), 150);
    EXPECT_EQ(s.Find(L"rest")->GetPos().left, 150);
    s.Send(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(148, 50));
    s.Send(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(0, 50));
    s.Send(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(0, 50));
    s.Send(WM_LBUTTONUP, 0, MAKELPARAM(0, 50));
    EXPECT_EQ(s.Find(L"side")->GetFixedWidth(), 50);   // held at its minimum
    // Each change of size is told once; a move that changes nothing is not.
    EXPECT_EQ(s.notes.Filtered({L"sep_area_drag"}),
              (std::vector<std::wstring>{L"sep_area_drag:side", L"sep_area_drag:side"}));
}

} // namespace

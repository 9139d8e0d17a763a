// The paragraph-like flow of an edit-style layout, by table, and its height
// following its lines in a real layout.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DuiTestSupport.h"
#include "CEditStyleLayoutUI.h"

using namespace DuiLib;

namespace {

TLayoutItem Item(int cx, int cy, RECT pad = {0, 0, 0, 0})
{
    TLayoutItem it;
    it.size = {cx, cy};
    it.padding = pad;
    return it;
}

TLayoutItem Hidden() { TLayoutItem it = Item(10, 10); it.visible = false; return it; }
TLayoutItem Floating() { TLayoutItem it = Item(10, 10); it.floating = true; return it; }

struct FlowCase {
    const char* what;
    std::vector<TLayoutItem> items;
    int trailing;
    std::vector<std::wstring> expected;   // one rect per item
    int height;
};

TEST(EditStyleLayout, FlowsLikeWordsWithTheTrailingItemByItsOwnRule)
{
    const RECT area = {10, 20, 110, 220};   // 100 wide
    const TLayoutItem chip = Item(20, 25);
    const TLayoutItem add = Item(25, 25, {2, 0, 0, 0});
    const FlowCase cases[] = {
        {"one line", {Item(30, 25), Item(30, 25)}, -1, {L"10,20,40,45", L"42,20,72,45"}, 25},
        {"wraps when the next does not fit", {Item(40, 25), Item(40, 25), Item(40, 25)}, -1,
         {L"10,20,50,45", L"52,20,92,45", L"10,47,50,72"}, 52},
        {"exactly fitting stays on the line", {Item(49, 10), Item(49, 10)}, -1, {L"10,20,59,30", L"61,20,110,30"}, 10},
        {"a child wider than the row takes a line of its own", {Item(150, 25), Item(10, 25)}, -1,
         {L"10,20,160,45", L"10,47,20,72"}, 52},
        {"vertical padding counts in the line height", {Item(20, 10, {0, 5, 0, 5}), Item(100, 10)}, -1,
         {L"10,25,30,35", L"10,42,110,52"}, 32},
        {"hidden and floating children take no place", {Hidden(), Item(20, 10), Floating(), Item(20, 10)}, -1,
         {L"0,0,0,0", L"10,20,30,30", L"0,0,0,0", L"32,20,52,30"}, 10},
        {"few chips: the trailing item first on their line, the chips moved right", {chip, chip, add, Item(20, 20)}, 3,
         {L"32,20,52,45", L"54,20,74,45", L"78,20,103,45", L"10,20,30,40"}, 25},
        {"a trailing item that does not fit starts a line", {chip, chip, add, Item(30, 20)}, 3,
         {L"10,20,30,45", L"32,20,52,45", L"56,20,81,45", L"10,47,40,67"}, 47},
        {"one item on the second line: the trailing item joins it", {Item(90, 25), add, Item(20, 20)}, 2,
         {L"10,20,100,45", L"34,47,59,72", L"10,47,30,67"}, 52},
        {"two items on the second line: the trailing item starts a third", {Item(90, 25), chip, add, Item(20, 20)}, 3,
         {L"10,20,100,45", L"10,47,30,72", L"34,47,59,72", L"10,74,30,94"}, 74},
        {"a trailing item alone", {Hidden(), Item(20, 20, {3, 4, 0, 4})}, 1, {L"0,0,0,0", L"13,20,33,40"}, 20},
        {"nothing to place", {Hidden()}, -1, {L"0,0,0,0"}, 0},
    };
    for (const FlowCase& c : cases) {
        TLayoutResult r = CEditStyleLayoutUI::Flow(area, c.items, 2, 2, c.trailing);
        ASSERT_EQ(r.rects.size(), c.expected.size()) << c.what;
        for (size_t i = 0; i < c.expected.size(); ++i)
            EXPECT_EQ(duitest::RectText(r.rects[i]), c.expected[i]) << c.what << " #" << i;
        EXPECT_EQ(r.required.cy, c.height) << c.what;
        EXPECT_EQ(r.required.cx, 0) << c.what;
        TLayoutResult m = CEditStyleLayoutUI::Flow(area, c.items, 2, 2, c.trailing, true);
        EXPECT_EQ(m.required.cy, c.height) << c.what << " (measure only)";
    }
}

TEST(EditStyleLayout, AutoHeightFollowsTheLinesInsideItsParent)
{
    duitest::Surface s(L"<Window><VerticalLayout name=\"root\">"
                       L"<EditStyleLayout name=\"flow\" autoheight=\"true\" space=\"2\" linespace=\"2\" inset=\"0,3,0,0\">"
                       L"<Control name=\"a\" width=\"60\" height=\"25\"/><Control name=\"b\" width=\"60\" height=\"25\"/>"
                       L"</EditStyleLayout><Control name=\"below\" height=\"10\"/></VerticalLayout></Window>",
                       100, SIZE{100, 200});
    EXPECT_EQ(duitest::RectText(s.Find(L"flow")->GetPos()), L"0,0,100,55");
    EXPECT_EQ(duitest::RectText(s.Find(L"b")->GetPos()), L"0,30,60,55");
    EXPECT_EQ(duitest::RectText(s.Find(L"below")->GetPos()), L"0,55,100,65");
    s.pm.SetInitSize(200, 200);
    s.pm.UpdateLayout();
    EXPECT_EQ(duitest::RectText(s.Find(L"flow")->GetPos()), L"0,0,200,28");
    EXPECT_EQ(duitest::RectText(s.Find(L"b")->GetPos()), L"62,3,122,28");
    EXPECT_EQ(duitest::RectText(s.Find(L"below")->GetPos()), L"0,28,200,38");
}

} // namespace

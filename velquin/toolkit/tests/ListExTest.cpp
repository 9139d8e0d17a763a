// The extended list in real windows: visible range, scroll anchors, indices
// kept on their items, wheel pass-through, docking and hit testing of docked
// items, and content selection by drag, Shift+click, double-click, Ctrl+A
// and Ctrl+C read back from the clipboard.
#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ToolkitTestSupport.h"
#include "list/CListUIEx.h"
#include "utils/UIWindowUtils.h"

namespace {

using DuiLib::CControlUI;
using DuiLib::CListLabelElementUI;
using tktest::DuiHost;

// A dockable row keeps its docked side itself.
class DockRow : public CListLabelElementUI, public IDockItem {};

// A list of rows (fixed heights) filling a cx x cy window; rows listed in
// `docks` are dockable and registered as dock items. With `asRoot` the list
// itself is the window's root.
struct ListWindow {
    explicit ListWindow(const std::vector<int>& heights, int cx = 200, int cy = 100, unsigned dockMode = 0,
                        const std::vector<int>& docks = {}, bool asRoot = false) {
        list = new CListUIEx();
        list->EnableScrollBar();
        list->SetItemHeight(20);
        if (dockMode & CListUIEx::kDockTopSingle) list->SetAttribute(L"dockitem", L"top_single");
        if (dockMode & CListUIEx::kDockTopMulti) list->SetAttribute(L"dockitem", L"top_multi");
        if (dockMode & CListUIEx::kDockBottomSingle) list->SetAttribute(L"dockitem", L"bottom_single");
        if (dockMode & CListUIEx::kDockBottomMulti) list->SetAttribute(L"dockitem", L"bottom_multi");
        for (size_t i = 0; i < heights.size(); ++i) {
            const bool dockable = std::find(docks.begin(), docks.end(), static_cast<int>(i)) != docks.end();
            CListLabelElementUI* row = dockable ? new DockRow() : new CListLabelElementUI();
            row->SetName((L"row" + std::to_wstring(i)).c_str());
            row->SetText((L"alpha beta " + std::to_wstring(i)).c_str());
            row->SetFixedHeight(heights[i]);
            list->Add(row);
            if (dockable) list->AddDockItem(row);
        }
        if (asRoot) {
            host = std::make_unique<DuiHost>(list, cx, cy);
            return;
        }
        // The list sits in a layout, as in a window (a root is never initialised).
        auto* root = new DuiLib::CVerticalLayoutUI();
        root->Add(list);
        host = std::make_unique<DuiHost>(root, cx, cy);
    }
    CListLabelElementUI* Row(int i) { return static_cast<CListLabelElementUI*>(list->GetItemAt(i)); }
    DockRow* Dock(int i) { return dynamic_cast<DockRow*>(list->GetItemAt(i)); }
    int Top(int i) { return list->GetItemAt(i)->GetPos().top; }
    void ScrollTo(int y) {
        list->SetScrollPos({0, y});
        host->Layout();
    }
    // First and last index whose rectangle meets the rows' area, by a plain walk.
    void LinearRange(int& first, int& last) {
        first = last = -1;
        const RECT body = list->GetPos();
        for (int i = 0; i < list->GetCount(); ++i) {
            const RECT r = list->GetItemAt(i)->GetPos();
            if (!list->GetItemAt(i)->IsVisible() || r.bottom <= body.top || r.top >= body.bottom) continue;
            if (first < 0) first = i;
            last = i;
        }
    }
    std::pair<int, int> Selection(int i) {
        int a = -1, b = -1;
        Row(i)->GetContentSelection(a, b);
        return {a, b};
    }

    CListUIEx* list;
    std::unique_ptr<DuiHost> host;
};

std::vector<int> Heights(int count, int height = 20) {
    return std::vector<int>(count, height);
}

// A dockable row's own marks: each step of a sequence and what it leaves.
TEST(DockItem, MarksOneSideAtATime) {
    enum Step { kDockTop, kDockBottom, kUndockTop, kUndockBottom };
    struct Case {
        std::vector<Step> steps;
        bool top, bottom;
    };
    const Case cases[] = {
        {{}, false, false},
        {{kDockTop}, true, false},
        {{kDockBottom}, false, true},
        {{kDockTop, kDockBottom}, false, true},
        {{kDockBottom, kDockTop}, true, false},
        {{kDockTop, kUndockBottom}, true, false},  // the other side: nothing changes
        {{kDockTop, kUndockTop}, false, false},
        {{kDockBottom, kUndockBottom, kUndockBottom}, false, false},
    };
    for (size_t i = 0; i < sizeof(cases) / sizeof(cases[0]); ++i) {
        DockRow row;
        for (Step step : cases[i].steps) {
            if (step == kDockTop || step == kDockBottom) row.Dock(step == kDockTop);
            else EXPECT_FALSE(row.Undock(step == kUndockTop)) << "case " << i;
        }
        EXPECT_EQ(row.IsDockedAt(true), cases[i].top) << "case " << i;
        EXPECT_EQ(row.IsDockedAt(false), cases[i].bottom) << "case " << i;
        EXPECT_EQ(row.IsDocked(), cases[i].top || cases[i].bottom) << "case " << i;
    }
}

// A row that does more when it docks is still docked by the list through
// its own Dock.
class CountingDockRow : public CListLabelElementUI, public IDockItem {
public:
    void Dock(bool atTop) override {
        ++docks;
        IDockItem::Dock(atTop);
    }
    int docks = 0;
};

TEST(ListEx, VisibleRangeMatchesALinearWalkAtEveryScrollPosition) {
    std::vector<int> heights;
    for (int i = 0; i < 500; ++i) heights.push_back(16 + (i % 3) * 12);
    ListWindow w(heights);
    w.Row(7)->SetVisible(false);  // hidden items take the class of the one before
    w.host->Layout();
    for (int y : {0, 37, 500, 5000, 9999, 1000000}) {
        w.ScrollTo(y);
        int first = -5, last = -5, walkFirst, walkLast;
        w.list->GetVisibleRange(first, last);
        w.LinearRange(walkFirst, walkLast);
        EXPECT_EQ(first, walkFirst) << "scrolled to " << y;
        EXPECT_EQ(last, walkLast) << "scrolled to " << y;
    }
    // The cached answer stands until the next scroll or layout.
    int first = 0, last = 0;
    w.list->GetVisibleRange(first, last);
    w.Row(first)->SetFixedHeight(1);  // no layout yet
    int again = 0, againLast = 0;
    w.list->GetVisibleRange(again, againLast);
    EXPECT_EQ(again, first);
    EXPECT_EQ(againLast, last);
}

// The wheel's notification says the direction: 0 towards the top.
TEST(ListEx, TheWheelNotificationIsZeroForATurnTowardsTheTop) {
    ListWindow w(Heights(50));
    const POINT middle = DuiHost::Centre(w.list->GetPos());
    for (int delta : {WHEEL_DELTA, -WHEEL_DELTA, 2 * WHEEL_DELTA}) {
        w.host->msgs.clear();
        w.host->Send(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(delta)), tktest::At(middle.x, middle.y));
        ASSERT_EQ(w.host->Count(L"ExtendedListScrollWheel"), 1) << delta;
        for (const auto& msg : w.host->msgs)
            if (msg.sType == L"ExtendedListScrollWheel") EXPECT_EQ(msg.wParam, delta > 0 ? 0u : 1u) << delta;
    }
}

TEST(ListEx, AnEmptyListLeavesTheRangeAloneAndWheelGoesToTheContainer) {
    ListWindow w({});
    int first = 42, last = 43;
    w.list->GetVisibleRange(first, last);
    EXPECT_EQ(first, 42);
    EXPECT_EQ(last, 43);

    // An inner list without a visible scroll bar lets its container scroll.
    auto* outer = new DuiLib::CVerticalLayoutUI();
    outer->EnableScrollBar();
    auto* head = new CControlUI();
    head->SetFixedHeight(50);
    auto* inner = new CListUIEx();
    inner->SetName(L"inner");
    inner->SetFixedHeight(100);
    for (int i = 0; i < 3; ++i) {
        auto* row = new CListLabelElementUI();
        row->SetFixedHeight(20);
        inner->Add(row);
    }
    auto* tail = new CControlUI();
    tail->SetFixedHeight(400);
    outer->Add(head);
    outer->Add(inner);
    outer->Add(tail);
    DuiHost host(outer, 200, 200);
    const POINT at = DuiHost::Centre(inner->GetPos());
    host.Send(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA)), tktest::At(at.x, at.y));
    EXPECT_EQ(host.Count(L"ExtendedListScrollWheel"), 1);
    EXPECT_GT(outer->GetScrollPos().cy, 0);
    // A locked list passes the wheel on as well, even with a scroll bar.
    ListWindow locked(Heights(50));
    locked.list->inputLocked = true;
    const POINT middle = DuiHost::Centre(locked.list->GetPos());
    locked.host->Send(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA)), tktest::At(middle.x, middle.y));
    EXPECT_EQ(locked.list->GetScrollPos().cy, 0);
}

TEST(ListEx, AnchorsWithAGivenOffsetPlaceTheItemAtTheNextLayoutAndKeepIt) {
    ListWindow w(Heights(100));
    struct Case {
        int index;
        unsigned mode;
        int offset;
        int expectedTop;
    } cases[] = {
        {10, 4, 0, 0},                 // top at the list's top
        {30, 3, 0, 80},                // bottom at the list's bottom
        {30, 4, -15, 15},              // top 15 below the list's top
        {50, 7, 0, 40},                // centred
        {60, 6, 0, 80},                // scrolled down just enough
        {55, 6, (5 << 16) | 0, 5},     // up just enough, with a top margin of 5
        {99, 4, 0, 0},                 // the end: as far as the list scrolls
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(w.list->ScrollItemIntoView(c.index, c.mode, true, c.offset));
        w.host->Layout();
        if (c.index == 99) {
            EXPECT_EQ(w.list->GetItemAt(99)->GetPos().bottom, 100) << c.index;
            continue;
        }
        EXPECT_EQ(w.Top(c.index), c.expectedTop) << "item " << c.index << " mode " << c.mode;
    }
    EXPECT_FALSE(w.list->ScrollItemIntoView(200, 4, true, 0));
    EXPECT_FALSE(w.list->ScrollItemIntoView(5, 8, true, 0));
    EXPECT_FALSE(w.list->ScrollItemIntoView(5, 1, true, 0));  // automatic needs measuring

    // Kept across relayouts until the user scrolls.
    ASSERT_TRUE(w.list->ScrollItemIntoView(40, 4, true, 0));
    w.host->Layout();
    auto* added = new CListLabelElementUI();
    added->SetFixedHeight(30);
    w.list->AddAt(added, 0);
    w.host->Layout();
    EXPECT_EQ(w.Top(41), 0);
    EXPECT_TRUE(w.list->IsScrollAnchor(w.list->GetItemAt(41)));
    w.list->LineDown();  // the user scrolls: the anchor goes
    EXPECT_FALSE(w.list->IsScrollAnchor(w.list->GetItemAt(41)));
}

// Cancelling the following of a control drops an anchor given by pointer
// and leaves one given by index (a list keeping its place as pages arrive).
TEST(ListEx, CancellingANestedScrollDropsOnlyAnAnchorOnAControl) {
    ListWindow w(Heights(100));
    ASSERT_TRUE(w.list->ScrollItemIntoView(40, 4, true, 0));
    w.list->CancelNestedScroll();
    EXPECT_TRUE(w.list->IsScrollAnchor(w.list->GetItemAt(40)));
    ASSERT_TRUE(w.list->ScrollControlIntoView(w.list->GetItemAt(60), 4, true, 0));
    w.list->CancelNestedScroll();
    EXPECT_FALSE(w.list->IsScrollAnchor(w.list->GetItemAt(60)));
    w.host->Layout();
    EXPECT_NE(w.Top(60), 0) << "not brought up";
}

// A list that is its window's root is never initialised, yet it hears its
// own layouts: anchors apply and the visible range follows.
TEST(ListEx, AListThatIsItsWindowsRootAppliesAnchorsToo) {
    ListWindow w(Heights(100), 200, 100, 0, {}, true);
    ASSERT_TRUE(w.list->ScrollItemIntoView(50, 4, true, 0));
    w.host->Layout();
    EXPECT_EQ(w.Top(50), 0);
    int first = -1, last = -1;
    w.list->GetVisibleRange(first, last);
    EXPECT_EQ(50, first);
    EXPECT_EQ(54, last);
}

TEST(ListEx, MeasuredAnchorsHoldTheItemWhereItWasWhenItemsAboveGrow) {
    for (unsigned mode : {1u, 2u, 3u, 4u, 5u}) {
        ListWindow w(Heights(100));
        w.ScrollTo(400);
        const int before = w.Top(22);
        ASSERT_TRUE(w.list->ScrollItemIntoView(22, mode, false, 0));
        w.Row(5)->SetFixedHeight(70);  // grows above the view
        w.host->Layout();
        EXPECT_EQ(w.Top(22), before) << "mode " << mode;
    }
    // Without an anchor the same growth pushes the view's items down.
    ListWindow plain(Heights(100));
    plain.ScrollTo(400);
    const int before = plain.Top(22);
    plain.Row(5)->SetFixedHeight(70);
    plain.host->Layout();
    EXPECT_EQ(plain.Top(22), before + 50);
}

// A row that counts the times it is moved after being placed.
class CountingRow : public CListLabelElementUI {
public:
    void Move(SIZE offset, bool invalidate) override {
        ++moves;
        CListLabelElementUI::Move(offset, invalidate);
    }
    int moves = 0;
};

// Rows added above an anchored view: the anchor applies while the rows are
// laid out, so each row is placed once and none moved after, the view's rows
// keep their place, and the scroll is announced as a scroll would be.
TEST(ListEx, RowsAddedAboveAnAnchoredViewArePlacedOnceAndTheScrollIsAnnounced) {
    for (bool asRoot : {false, true}) {
        ListWindow w({}, 200, 100, 0, {}, asRoot);
        std::vector<CountingRow*> rows;
        auto addRow = [&](int index, int height) {
            auto* row = new CountingRow();
            row->SetFixedHeight(height);
            w.list->AddAt(row, index);
            rows.push_back(row);
        };
        for (int i = 0; i < 50; ++i) addRow(i, 20);
        w.host->Layout();
        w.ScrollTo(400);
        ASSERT_EQ(0, w.Top(20));
        ASSERT_TRUE(w.list->ScrollItemIntoView(20, 4, false, 0));
        w.host->msgs.clear();
        for (CountingRow* row : rows) row->moves = 0;
        for (int i = 0; i < 5; ++i) addRow(0, 30);
        w.host->Layout();
        EXPECT_EQ(0, w.Top(25)) << asRoot;
        EXPECT_EQ(550, w.list->GetScrollPos().cy) << asRoot;
        for (CountingRow* row : rows) EXPECT_EQ(0, row->moves) << asRoot;
        int scrolled = 0;
        for (const auto& msg : w.host->msgs)
            if (msg.sType == DUI_MSGTYPE_SCROLL && msg.pSender == w.list) scrolled += static_cast<int>(msg.lParam);
        EXPECT_EQ(150, scrolled) << asRoot;
        EXPECT_EQ(1, w.host->Count(L"listscroll")) << asRoot;
        EXPECT_TRUE(w.list->IsScrollAnchor(w.list->GetItemAt(25))) << asRoot;
    }
}

// A row that counts how often the list measures and places it (a move
// places it too).
class TallyRow : public CListLabelElementUI {
public:
    explicit TallyRow(int height) { SetFixedHeight(height); }
    SIZE EstimateSize(SIZE available, bool scaled) override {
        ++estimates;
        return CListLabelElementUI::EstimateSize(available, scaled);
    }
    void SetPos(RECT rc, bool invalidate) override {
        ++placements;
        CListLabelElementUI::SetPos(rc, invalidate);
    }
    int estimates = 0, placements = 0;
};

// An older page added above an anchored view, the row it lands on changing
// height as grouping makes it: the list measures and places only those rows,
// the others keep their place untouched, and every row stands where a list
// filled with all of them at once puts it at the same scroll position.
TEST(ListEx, APageAddedAboveTheViewMeasuresAndPlacesOnlyItsRows) {
    for (bool asRoot : {false, true}) {
        ListWindow w({}, 200, 100, 0, {}, asRoot);
        std::vector<TallyRow*> rows;
        for (int i = 0; i < 60; ++i) {
            rows.push_back(new TallyRow(20 + i % 3));
            w.list->Add(rows.back());
        }
        w.host->Layout();
        ASSERT_TRUE(w.list->ScrollItemIntoView(59, 6, true, 0));
        w.host->Layout();
        int first = 0, last = 0;
        w.list->GetVisibleRange(first, last);
        const int top = w.Top(first);
        ASSERT_TRUE(w.list->ScrollItemIntoView(first, 4, false, 0));
        for (TallyRow* row : rows) row->estimates = row->placements = 0;
        std::vector<int> heights(21, 25);
        for (int i = 0; i < 21; ++i) w.list->AddAt(new TallyRow(25), 0);
        rows[0]->SetFixedHeight(31);
        for (TallyRow* row : rows) heights.push_back(row->GetFixedHeight());
        w.host->Layout();
        EXPECT_EQ(top, w.Top(first + 21)) << asRoot;
        EXPECT_EQ(1, rows[0]->estimates) << asRoot;
        for (size_t i = 1; i < rows.size(); ++i) {
            EXPECT_EQ(0, rows[i]->estimates) << asRoot << " row " << i;
            EXPECT_EQ(0, rows[i]->placements) << asRoot << " row " << i;
        }
        ListWindow all(heights, 200, 100, 0, {}, asRoot);
        all.host->Layout();
        all.ScrollTo(w.list->GetScrollPos().cy);
        ASSERT_EQ(w.list->GetScrollPos().cy, all.list->GetScrollPos().cy) << asRoot;
        for (int i = 0; i < w.list->GetCount(); ++i) {
            const RECT a = w.list->GetItemAt(i)->GetPos(), b = all.list->GetItemAt(i)->GetPos();
            EXPECT_TRUE(::EqualRect(&a, &b)) << asRoot << " row " << i;
        }
    }
}

TEST(ListEx, AutoVerticalAnchorKeepsTheLastVisibleItemAfterAUserScroll) {
    ListWindow w(Heights(100));
    w.list->SetAttribute(L"autovanchor", L"true");
    w.list->SetScrollPos({0, 600});  // the user's scroll
    w.host->Layout();
    int first = 0, last = 0;
    w.list->GetVisibleRange(first, last);
    const int before = w.Top(last);
    w.Row(3)->SetFixedHeight(55);
    w.host->Layout();
    EXPECT_EQ(w.Top(last), before);
}

TEST(ListEx, RemovingTheAnchoredItemMovesTheAnchorToTheOneBefore) {
    ListWindow w(Heights(50));
    ASSERT_TRUE(w.list->ScrollItemIntoView(10, 4, true, 0));
    CControlUI* previous = w.list->GetItemAt(9);
    w.list->RemoveAt(10);
    EXPECT_TRUE(w.list->IsScrollAnchor(previous));
    // An anchored control that dies takes the anchor with it.
    auto* box = new DuiLib::CListContainerElementUI();
    box->SetFixedHeight(30);
    box->SetDelayedDestroy(false);
    auto* label = new DuiLib::CLabelUI();
    box->Add(label);
    w.list->Add(box);
    w.host->Layout();
    ASSERT_TRUE(w.list->ScrollControlIntoView(label, 4, true, 0));
    EXPECT_TRUE(w.list->IsScrollAnchor(label));
    box->Remove(label);
    EXPECT_FALSE(w.list->IsScrollAnchor(label));
    w.list->NeedUpdate();
    w.host->Layout();  // nothing to apply, nothing touched
}

// A row whose height follows its width, as wrapped text does: each layout
// at a new width sets its height. It notes whether it ever met the view.
class WrappingRow : public CListLabelElementUI {
public:
    explicit WrappingRow(CListUIEx* owner) : owner_(owner) { SetFixedHeight(10); }
    static int HeightAt(int width) { return 4000 / width; }
    void SetPos(RECT rc, bool invalidate) override {
        CListLabelElementUI::SetPos(rc, invalidate);
        if (rc.right > rc.left) SetFixedHeight(HeightAt(rc.right - rc.left));
        RECT both, view = owner_->GetPos();
        if (::IntersectRect(&both, &rc, &view)) metView = true;
    }
    bool metView = false;

private:
    CListUIEx* owner_;
};

// Rows added above an anchored view and laid out ahead of it take their
// heights at the rows' width out of the view's reach: the list then lays its
// rows out once (without, the heights the rows take in that layout ask for a
// second), and every row ends where it does without laying out ahead.
TEST(ListEx, RowsLaidOutAheadOfTheViewTakeTheirHeightsSoTheListLaysOutOnce) {
    for (bool asRoot : {false, true}) {
        std::vector<RECT> placed[2];
        int scroll[2] = {0, 0};
        for (bool ahead : {false, true}) {
            ListWindow w(Heights(50), 200, 100, 0, {}, asRoot);
            w.ScrollTo(400);
            ASSERT_TRUE(w.list->ScrollItemIntoView(20, 4, false, 0));
            const RECT view = w.list->GetPos();
            const int width = w.list->GetItemAt(0)->GetWidth();
            std::vector<WrappingRow*> added;
            for (int i = 0; i < 5; ++i) {
                auto* row = new WrappingRow(w.list);
                w.list->AddAt(row, 0);
                added.push_back(row);
                if (!ahead) continue;
                ASSERT_TRUE(w.list->LayOutAheadOfView(row)) << asRoot;
                const RECT r = row->GetPos();
                EXPECT_EQ(width, r.right - r.left) << asRoot;
                EXPECT_EQ(WrappingRow::HeightAt(width), row->GetFixedHeight()) << asRoot;
                EXPECT_LE(r.bottom, view.top - (view.bottom - view.top)) << asRoot;  // beyond the rows' band
            }
            w.host->msgs.clear();
            w.host->Layout();
            if (ahead) {
                EXPECT_EQ(1, w.host->Count(L"listupdated")) << asRoot;
                EXPECT_FALSE(w.list->IsUpdateNeeded()) << asRoot;
            } else {
                for (int pass = 0; pass < 3 && w.list->IsUpdateNeeded(); ++pass) w.host->Layout();
                EXPECT_EQ(2, w.host->Count(L"listupdated")) << asRoot;
            }
            EXPECT_EQ(0, w.Top(25)) << asRoot << ahead;
            for (WrappingRow* row : added) {
                EXPECT_FALSE(row->metView) << asRoot << ahead;
                EXPECT_EQ(WrappingRow::HeightAt(width), row->GetHeight()) << asRoot << ahead;
            }
            for (int i = 0; i < w.list->GetCount(); ++i) placed[ahead].push_back(w.list->GetItemAt(i)->GetPos());
            scroll[ahead] = w.list->GetScrollPos().cy;
        }
        EXPECT_EQ(scroll[0], scroll[1]) << asRoot;
        ASSERT_EQ(placed[0].size(), placed[1].size());
        for (size_t i = 0; i < placed[0].size(); ++i)
            EXPECT_TRUE(::EqualRect(&placed[0][i], &placed[1][i])) << asRoot << " row " << i;
    }
}

// What is not laid out ahead: nothing happens to the row.
TEST(ListEx, RowsNotLaidOutAheadOfTheView) {
    struct Case {
        const char* name;
        std::function<CControlUI*(ListWindow&, CListUIEx& other)> row;
        int rows;
    };
    auto fresh = [](CListUIEx& list) {
        auto* row = new CListLabelElementUI();
        row->SetFixedHeight(20);
        list.AddAt(row, 0);
        return row;
    };
    const Case cases[] = {
        {"none", [](ListWindow&, CListUIEx&) { return static_cast<CControlUI*>(nullptr); }, 50},
        {"a row of another list", [&](ListWindow&, CListUIEx& other) { return fresh(other); }, 50},
        {"a row already placed", [](ListWindow& w, CListUIEx&) { return w.list->GetItemAt(3); }, 50},
        {"a list without a vertical bar", [&](ListWindow& w, CListUIEx&) { return fresh(*w.list); }, 2},
        {"a hidden row", [&](ListWindow& w, CListUIEx&) {
             CControlUI* row = fresh(*w.list);
             row->SetVisible(false);
             return row;
         }, 50},
        {"a floating row", [&](ListWindow& w, CListUIEx&) {
             CControlUI* row = fresh(*w.list);
             row->SetFloat(true);
             return row;
         }, 50},
        {"a row of a fixed width", [&](ListWindow& w, CListUIEx&) {
             CControlUI* row = fresh(*w.list);
             row->SetFixedWidth(50);
             return row;
         }, 50},
        {"a row without a height", [&](ListWindow& w, CListUIEx&) {
             auto* row = new DuiLib::CListContainerElementUI();
             w.list->AddAt(row, 0);
             return static_cast<CControlUI*>(row);
         }, 50},
    };
    for (const Case& c : cases) {
        ListWindow w(Heights(c.rows));
        CListUIEx other;
        CControlUI* row = c.row(w, other);
        EXPECT_FALSE(w.list->LayOutAheadOfView(row)) << c.name;
        if (row && row != w.list->GetItemAt(3)) EXPECT_TRUE(::IsRectEmpty(&row->GetPos())) << c.name;
    }
    // A list that has not laid its rows out yet.
    CListUIEx unplaced;
    CControlUI* row = fresh(unplaced);
    EXPECT_FALSE(unplaced.LayOutAheadOfView(row));
    EXPECT_TRUE(::IsRectEmpty(&row->GetPos()));
}

TEST(ListEx, KeptIndicesFollowTheirItemsOnAddRemoveAndMove) {
    ListWindow w(Heights(20));
    CListUIEx::ContentRequest request;
    request.start = DuiHost::Centre(w.list->GetItemAt(1)->GetPos());
    request.end = DuiHost::Centre(w.list->GetItemAt(3)->GetPos());
    w.list->SelectContentByPoints(request);
    w.list->OnHoverItemChanged(2);
    auto state = [&] {
        int a = 0, b = 0;
        w.list->GetPaintedRange(a, b);
        return std::vector<int>{w.list->GetAnchorIndex(), w.list->GetFocusIndex(), w.list->GetHoveredIndex(), a, b};
    };
    EXPECT_EQ(state(), (std::vector<int>{1, 3, 2, 1, 3}));
    w.list->AddAt(new CListLabelElementUI(), 0);
    EXPECT_EQ(state(), (std::vector<int>{2, 4, 3, 2, 4}));
    w.list->RemoveAt(3);  // the hovered item: no hover; the range closes up
    EXPECT_EQ(state(), (std::vector<int>{2, 3, -1, 2, 3}));
    // The item at 3 moves to 0: it takes its indices with it, the ones
    // between move one step on.
    w.list->SetItemIndex(w.list->GetItemAt(3), 0);
    EXPECT_EQ(state(), (std::vector<int>{3, 0, -1, 3, 0}));
    // Moving to a larger index: an index on the target place follows its item down.
    w.list->SetItemIndex(w.list->GetItemAt(0), 5);
    EXPECT_EQ(state(), (std::vector<int>{2, 5, -1, 2, 5}));
    w.list->RemoveAll();
    EXPECT_EQ(state(), (std::vector<int>{-1, -1, -1, -1, -1}));
}

TEST(ListEx, ReorderingARunMovesItsItemsAtOnceAndKeptIndicesFollow) {
    ListWindow w(Heights(6));
    std::vector<CControlUI*> items;
    for (int i = 0; i < 6; ++i) items.push_back(w.list->GetItemAt(i));
    w.list->SelectItem(2);
    w.list->OnHoverItemChanged(4);
    // Items 1-4 become 4, 3, 1, 2: the selected (2) goes to 4, the hovered (4) to 1.
    ASSERT_TRUE(w.list->ReorderItems(1, {items[4], items[3], items[1], items[2]}));
    std::vector<CControlUI*> now;
    for (int i = 0; i < w.list->GetCount(); ++i) now.push_back(w.list->GetItemAt(i));
    EXPECT_EQ(now, (std::vector<CControlUI*>{items[0], items[4], items[3], items[1], items[2], items[5]}));
    EXPECT_EQ(w.list->GetCurSel(), 4);
    EXPECT_EQ(w.list->GetHoveredIndex(), 1);
    for (int i = 0; i < w.list->GetCount(); ++i) EXPECT_EQ(w.Row(i)->GetIndex(), i);

    // Anything but the run's own items, each once, changes nothing.
    struct Case {
        const char* name;
        int first;
        std::vector<CControlUI*> order;
    } refused[] = {
        {"an item from outside the run", 1, {items[0], items[3], items[1], items[2]}},
        {"an item twice", 1, {items[4], items[4], items[1], items[2]}},
        {"past the end", 4, {items[2], items[5], items[0]}},
        {"before the start", -1, {items[0]}},
    };
    for (const Case& c : refused) {
        EXPECT_FALSE(w.list->ReorderItems(c.first, c.order)) << c.name;
        std::vector<CControlUI*> after;
        for (int i = 0; i < w.list->GetCount(); ++i) after.push_back(w.list->GetItemAt(i));
        EXPECT_EQ(after, now) << c.name;
        EXPECT_EQ(w.list->GetCurSel(), 4) << c.name;
    }
}

TEST(ListEx, ARowThatDoesMoreWhenItDocksIsDockedThroughItsOwnDock) {
    ListWindow w(Heights(40), 200, 100, CListUIEx::kDockTopSingle);
    auto* row = new CountingDockRow();
    row->SetFixedHeight(20);
    ASSERT_TRUE(w.list->AddAt(row, 0));
    w.list->AddDockItem(row);
    w.ScrollTo(150);
    EXPECT_EQ(row->GetPos().top, 0);
    EXPECT_TRUE(row->IsDockedAt(true));
    EXPECT_GE(row->docks, 1);
    w.ScrollTo(0);
    EXPECT_FALSE(row->IsDocked());
}

TEST(ListEx, SelectingHonoursVisibilityAndTheInvisibleItemsAttribute) {
    ListWindow w(Heights(10));
    w.Row(4)->SetVisible(false);
    w.host->Layout();
    EXPECT_FALSE(w.list->SelectItemEx(4, false, false, true));
    EXPECT_EQ(w.list->GetCurSel(), -1);
    w.list->SetAttribute(L"can_select_when_not_visble", L"true");
    EXPECT_TRUE(w.list->SelectItemEx(4, false, false, true));
    EXPECT_EQ(w.list->GetCurSel(), 4);
    EXPECT_EQ(w.host->Count(L"itemselect"), 1);
    EXPECT_TRUE(w.list->SelectItemEx(4, false, false, true));  // already selected: nothing more
    EXPECT_EQ(w.host->Count(L"itemselect"), 1);
    // The list removes the selected item itself and selects the next
    // selectable one from that place backwards: the item that took its place.
    w.list->RemoveAt(4);
    EXPECT_EQ(w.list->GetCurSel(), 4);
    EXPECT_EQ(w.list->GetItemAt(4)->GetName(), L"row5");
    w.list->SetAttribute(L"can_select_when_not_visble", L"anything");  // other values change nothing
    w.Row(6)->SetVisible(false);
    EXPECT_TRUE(w.list->SelectItemEx(6, false, false, true));
}

TEST(ListEx, AQuietSelectionSelectsWithoutNotifyingAndMinusOneClears) {
    ListWindow w(Heights(10));
    EXPECT_TRUE(w.list->SelectItemQuiet(3, false, true));
    EXPECT_EQ(w.list->GetCurSel(), 3);
    EXPECT_EQ(w.host->Count(L"itemselect"), 0);
    EXPECT_FALSE(w.list->SelectItemQuiet(-1, false, false));
    EXPECT_EQ(w.list->GetCurSel(), -1);
    EXPECT_EQ(w.host->Count(L"itemselect"), 0);
    // The next ordinary selection notifies again.
    EXPECT_TRUE(w.list->SelectItemEx(5, false, false, true));
    EXPECT_EQ(w.host->Count(L"itemselect"), 1);
}

TEST(ListEx, HandlersThatRemoveItemsDuringTheListsOwnNotifications) {
    ListWindow w(Heights(10));
    w.host->onNotify = [&](DuiLib::TNotifyUI& msg) {
        if (msg.sType == L"itemselect") w.list->RemoveAt(static_cast<int>(msg.wParam));
        if (msg.sType == L"ExtendedListHoverItemChanged" && msg.wParam == 3) w.list->RemoveAll();
    };
    EXPECT_TRUE(w.list->SelectItemEx(2, true, true, true));
    EXPECT_EQ(w.list->GetCount(), 9);
    w.host->Layout();
    w.host->MouseMove(DuiHost::Centre(w.list->GetItemAt(3)->GetPos()));
    EXPECT_EQ(w.list->GetCount(), 0);
    EXPECT_EQ(w.list->GetHoveredIndex(), -1);  // the handler emptied the list
    tktest::Pump();
    // An element removed by its own click.
    ListWindow clicked(Heights(5));
    clicked.host->onNotify = [&](DuiLib::TNotifyUI& msg) {
        if (msg.sType == L"itemclick") clicked.list->Remove(msg.pSender);
    };
    clicked.host->Click(DuiHost::Centre(clicked.list->GetItemAt(1)->GetPos()));
    tktest::Pump();
    EXPECT_EQ(clicked.list->GetCount(), 4);
}

TEST(ListEx, EachDockModeDocksTheRightItems) {
    const std::vector<int> docks = {0, 10, 20, 30};
    {
        ListWindow w(Heights(40), 200, 100, CListUIEx::kDockTopSingle, docks);
        w.ScrollTo(150);
        EXPECT_EQ(w.Top(0), 0);
        EXPECT_TRUE(w.Dock(0)->IsDockedAt(true));
        int first = 0, last = 0;
        w.list->GetVisibleRange(first, last);
        EXPECT_EQ(first, 8);  // row 7 lies under the docked row
        w.ScrollTo(190);      // row 10 pushes row 0 up
        EXPECT_EQ(w.Top(0), -10);
        EXPECT_EQ(w.Top(10), 10);
        EXPECT_FALSE(w.Dock(0)->IsDocked());
        w.ScrollTo(210);  // row 10 takes over
        EXPECT_EQ(w.Top(10), 0);
        EXPECT_TRUE(w.Dock(10)->IsDockedAt(true));
        EXPECT_FALSE(w.Dock(0)->IsDocked());
    }
    {
        ListWindow w(Heights(40), 200, 100, CListUIEx::kDockTopMulti, docks);
        w.ScrollTo(250);
        EXPECT_EQ(w.Top(0), 0);
        EXPECT_EQ(w.Top(10), 20);  // stacked under the first
        EXPECT_TRUE(w.Dock(0)->IsDockedAt(true) && w.Dock(10)->IsDockedAt(true));
        EXPECT_FALSE(w.Dock(20)->IsDocked());
    }
    {
        ListWindow w(Heights(40), 200, 100, CListUIEx::kDockBottomSingle, docks);
        w.ScrollTo(0);
        EXPECT_EQ(w.Top(10), 80);
        EXPECT_TRUE(w.Dock(10)->IsDockedAt(false));
        EXPECT_FALSE(w.Dock(20)->IsDocked() || w.Dock(30)->IsDocked());
        int first = 0, last = 0;
        w.list->GetVisibleRange(first, last);
        EXPECT_EQ(last, 3);  // row 4 lies under the docked row
        // A hidden item is skipped and, in a single mode, loses its mark.
        w.Row(10)->SetVisible(false);
        w.host->Layout();
        EXPECT_FALSE(w.Dock(10)->IsDocked());
        EXPECT_TRUE(w.Dock(20)->IsDockedAt(false));
    }
    {
        ListWindow w(Heights(40), 200, 100, CListUIEx::kDockBottomMulti, docks);
        w.ScrollTo(0);
        EXPECT_EQ(w.Top(30), 80);
        EXPECT_EQ(w.Top(20), 60);
        EXPECT_EQ(w.Top(10), 40);
        EXPECT_FALSE(w.Dock(0)->IsDocked());
        // In a multiple mode a hidden item keeps its mark.
        w.Row(20)->SetVisible(false);
        w.host->Layout();
        EXPECT_TRUE(w.Dock(20)->IsDockedAt(false));
    }
}

// Docked items stand outside their stacked places: rows added or resized
// afterwards lay the list out so that they dock from those places again.
TEST(ListEx, RowsAddedOrResizedWhileAnItemIsDockedLeaveItDocked) {
    ListWindow w(Heights(40), 200, 100, CListUIEx::kDockTopSingle, {0, 10, 20, 30});
    w.ScrollTo(150);
    ASSERT_TRUE(w.Dock(0)->IsDockedAt(true));
    auto* row = new CListLabelElementUI();
    row->SetFixedHeight(20);
    w.list->Add(row);
    w.Row(15)->SetFixedHeight(30);
    w.host->Layout();
    EXPECT_TRUE(w.Dock(0)->IsDockedAt(true));
    EXPECT_EQ(0, w.Top(0));
    EXPECT_EQ(160 - 150, w.Top(8));
}

TEST(ListEx, AClickOnADockedItemReachesItNotTheItemBeneath) {
    ListWindow w(Heights(40), 200, 100, CListUIEx::kDockTopSingle, {0, 10, 20});
    w.ScrollTo(150);
    ASSERT_EQ(w.Top(0), 0);
    w.host->notes.clear();
    w.host->Click({50, 5});  // row 7 scrolled beneath at -10..10
    EXPECT_NE(std::find(w.host->notes.begin(), w.host->notes.end(), L"itemclick:row0"), w.host->notes.end());
    EXPECT_EQ(std::find(w.host->notes.begin(), w.host->notes.end(), L"itemclick:row7"), w.host->notes.end());
}

TEST(ListEx, DraggingSelectsAcrossItemsAndCtrlCCopiesIt) {
    ListWindow w(Heights(10), 300, 200);
    // Points inside the rows' texts ("alpha ..."), not past their ends.
    auto inText = [&](int i) { return POINT{w.list->GetItemAt(i)->GetPos().left + 20, DuiHost::Centre(w.list->GetItemAt(i)->GetPos()).y}; };
    const POINT from = inText(2);
    const POINT to = inText(5);
    w.host->MouseMove(from);
    w.host->Send(WM_LBUTTONDOWN, MK_LBUTTON, tktest::At(from.x, from.y));
    w.host->MouseMove(to, MK_LBUTTON);
    w.host->Send(WM_LBUTTONUP, 0, tktest::At(to.x, to.y));
    EXPECT_FALSE(w.list->IsDragging());
    const int length = w.Row(3)->GetText().GetLength();
    const auto part2 = w.Selection(2), part5 = w.Selection(5);
    EXPECT_GT(part2.first, 0);
    EXPECT_EQ(part2.second, w.Row(2)->GetText().GetLength());
    EXPECT_EQ(w.Selection(3), std::make_pair(0, length));
    EXPECT_EQ(w.Selection(4), std::make_pair(0, length));
    EXPECT_EQ(part5.first, 0);
    EXPECT_GT(part5.second, 0);
    EXPECT_LT(part5.second, length);
    EXPECT_EQ(w.Selection(1), std::make_pair(-1, -1));

    {
        tktest::HeldKeys ctrl({VK_CONTROL});
        w.host->Send(WM_KEYDOWN, 'C', 1);
    }
    const std::wstring text = w.Row(2)->GetText().GetData();
    const std::wstring expected = text.substr(part2.first) + L"\r\n" + w.Row(3)->GetText().GetData() + L"\r\n" +
                                  w.Row(4)->GetText().GetData() + L"\r\n" +
                                  std::wstring(w.Row(5)->GetText().GetData()).substr(0, part5.second);
    EXPECT_EQ(tktest::ClipboardText(), expected);

    // Shift+click extends from the same anchor; a plain click starts anew
    // (each after the double-click time).
    ::Sleep(600);
    const POINT further = inText(7);
    w.host->Click(further, MK_SHIFT);
    EXPECT_EQ(w.list->GetAnchorIndex(), 2);
    EXPECT_EQ(w.list->GetFocusIndex(), 7);
    EXPECT_EQ(w.Selection(6), std::make_pair(0, length));
    ::Sleep(600);
    w.host->Click(inText(8));
    EXPECT_EQ(w.Selection(3), std::make_pair(-1, -1));
}

TEST(ListEx, DoubleClickSelectsAWordWhenTheReleasesAreAtMost500msApart) {
    ListWindow w(Heights(10), 300, 200);
    const RECT row = w.list->GetItemAt(3)->GetPos();
    // A point inside "beta" of "alpha beta 3".
    HDC dc = ::GetDC(nullptr);
    HGDIOBJ old = ::SelectObject(dc, w.host->pm.GetFont(-1));
    SIZE prefix = {0, 0};
    ::GetTextExtentPoint32W(dc, L"alpha be", 8, &prefix);
    ::SelectObject(dc, old);
    ::ReleaseDC(nullptr, dc);
    const POINT onBeta = {row.left + prefix.cx, (row.top + row.bottom) / 2};
    w.list->OnHoverItemChanged(3);
    auto event = [&](int type, DWORD time) {
        DuiLib::TEventUI e;
        e.Type = type;
        e.pSender = w.list;
        e.ptMouse = onBeta;
        e.dwTimestamp = time;
        w.list->DoEvent(e);
    };
    struct Case {
        DWORD gap;
        bool word;
    } cases[] = {{500, true}, {501, false}};
    DWORD now = 10000;
    for (const Case& c : cases) {
        event(DuiLib::UIEVENT_BUTTONDOWN, now);
        event(DuiLib::UIEVENT_BUTTONUP, now);
        event(DuiLib::UIEVENT_BUTTONDOWN, now + c.gap);
        event(DuiLib::UIEVENT_BUTTONUP, now + c.gap);
        const auto selection = w.Selection(3);
        if (c.word) EXPECT_EQ(selection, std::make_pair(6, 10)) << c.gap;  // "beta"
        else EXPECT_NE(selection, std::make_pair(6, 10)) << c.gap;
        now += 5000;
    }
}

TEST(ListEx, DraggingPastAnEdgeAutoScrollsFasterFartherOut) {
    ListWindow w(Heights(30));
    const POINT from = DuiHost::Centre(w.list->GetItemAt(1)->GetPos());
    w.list->OnHoverItemChanged(1);
    auto event = [&](int type, POINT at) {
        DuiLib::TEventUI e;
        e.Type = type;
        e.pSender = w.list;
        e.ptMouse = at;
        e.wKeyState = MK_LBUTTON;
        w.list->DoEvent(e);
    };
    event(DuiLib::UIEVENT_BUTTONDOWN, from);
    const int bottom = w.list->GetPos().bottom;
    struct Case {
        int y;
        int period;
    } cases[] = {{bottom - 1 + 5, 50}, {bottom - 1 + 15, 10}, {50, 0}, {w.list->GetPos().top + 1 - 5, 50}};
    for (const Case& c : cases) {
        event(DuiLib::UIEVENT_MOUSEMOVE, {from.x, c.y});
        EXPECT_EQ(w.list->GetDragScrollPeriod(), c.period) << c.y;
    }
    // One step down: the list scrolls a line and the focus moves on.
    event(DuiLib::UIEVENT_MOUSEMOVE, {from.x, bottom - 1 + 5});
    const int focus = w.list->GetFocusIndex();
    {
        tktest::HeldKeys button({VK_LBUTTON});
        w.host->pm.FireTimer(w.list, CListUIEx::kDragScrollTimer);
    }
    EXPECT_EQ(w.list->GetScrollPos().cy, 20);
    EXPECT_EQ(w.list->GetFocusIndex(), focus + 1);
}

TEST(ListEx, CtrlAOnAnEmptyListSelectsNothingAndCopiesNothing) {
    ListWindow w({});
    w.list->SelectAllItems();
    EXPECT_EQ(w.list->GetAnchorIndex(), 0);
    EXPECT_EQ(w.list->GetFocusIndex(), -1);
    DuiLib::tagSelectedContent content;
    w.list->GetSelectedContent(content);
    EXPECT_TRUE(content.sText.IsEmpty());
    // Nothing collected: what was on the clipboard stays, and it is closed.
    ASSERT_TRUE(::OpenClipboard(nullptr));
    ASSERT_TRUE(CopyTextToClipboard(L"copied before"));  // empties, fills and closes
    EXPECT_FALSE(w.list->CopySelectedContent());
    EXPECT_EQ(tktest::ClipboardText(), L"copied before");
    EXPECT_TRUE(::OpenClipboard(nullptr));
    ::CloseClipboard();
}

TEST(ListEx, FocusMovingOutOfTheListClearsTheSelection) {
    auto* root = new DuiLib::CVerticalLayoutUI();
    auto* list = new CListUIEx();
    for (int i = 0; i < 5; ++i) {
        auto* row = new CListLabelElementUI();
        row->SetText(L"some words here");
        row->SetFixedHeight(20);
        list->Add(row);
    }
    auto* edit = new DuiLib::CEditUI();
    edit->SetFixedHeight(24);
    root->Add(list);
    root->Add(edit);
    DuiHost host(root, 200, 200);
    list->SelectAllItems();
    host.pm.SetFocus(list->GetItemAt(2));  // inside the list: kept
    int a = 0, b = 0;
    list->GetPaintedRange(a, b);
    EXPECT_EQ(b, 4);
    host.pm.SetFocus(edit);
    list->GetPaintedRange(a, b);
    EXPECT_EQ(a, -1);
    EXPECT_EQ(b, -1);
    // Only lists holding a selection watch the focus: one selected again
    // (after its last selection was dropped) is watched again.
    list->SelectAllItems();
    host.pm.SetFocus(list->GetItemAt(1));
    host.pm.SetFocus(edit);
    list->GetPaintedRange(a, b);
    EXPECT_EQ(a, -1);
}

TEST(ListEx, AttributesFromALayoutAndMalformedValues) {
    DuiHost host(
        L"<Window size=\"200,200\"><VerticalLayout>"
        L"<ListEx name=\"list\" dockitem=\"top_single bottom_multi\" selectcontent=\"TRUE\" autovanchor=\"true\" "
        L"scrollspeed=\"fast\" ensureselectitemvisible=\"false\" vscrollbar=\"true\"/>"
        L"</VerticalLayout></Window>",
        [](const wchar_t* name) -> CControlUI* {
            return wcscmp(name, L"ListEx") == 0 ? new CListUIEx() : nullptr;
        },
        200, 200);
    auto* list = static_cast<CListUIEx*>(host.Find(L"list"));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->GetInterface(L"ListEx"), list);
    EXPECT_EQ(list->GetDockMode(), static_cast<unsigned>(CListUIEx::kDockTopSingle | CListUIEx::kDockBottomMulti));
    EXPECT_FALSE(list->IsSelectContentEnabled());  // only exactly "true"
    struct Case {
        const wchar_t* value;
        unsigned mode;
    } cases[] = {{L"sideways", 0}, {L"top_single top_multi", CListUIEx::kDockTopMulti}, {L"", 0},
                 {L"bottom_single", CListUIEx::kDockBottomSingle}};
    for (const Case& c : cases) {
        CListUIEx fresh;
        fresh.SetAttribute(L"dockitem", c.value);
        EXPECT_EQ(fresh.GetDockMode(), c.mode) << c.value;
    }
    // Contexts: owned, replaced and deleted with the list.
    struct Counted : IListExContext {
        explicit Counted(int& n) : n_(n) { ++n_; }
        ~Counted() override { --n_; }
        int& n_;
    };
    int alive = 0;
    {
        CListUIEx owner;
        owner.SetContext(L"CTextMsgItemUI", new Counted(alive));
        owner.SetContext(L"CTextMsgItemUI", new Counted(alive));
        EXPECT_EQ(alive, 1);
        EXPECT_NE(owner.GetContext(L"CTextMsgItemUI"), nullptr);
        EXPECT_EQ(owner.GetContext(L"ctextmsgitemui"), nullptr);
    }
    EXPECT_EQ(alive, 0);
}

// A row that takes its height as it is first placed (a message just added
// at the bottom, measured at its first layout) has the list laid out again
// in the same pass: the list settles once, after that layout, and not at
// the places the rows passed through (rows near those would take their
// rich edits for nothing). A scroll made by the layout waits for it too.
TEST(ListEx, ARowSizedAsItIsPlacedSettlesTheListOnceWithItsHeight) {
    struct SizedWhenPlaced : CListLabelElementUI {
        void SetPos(RECT rc, bool bNeedInvalidate) override {
            CListLabelElementUI::SetPos(rc, bNeedInvalidate);
            if (GetFixedHeight() != 120) SetFixedHeight(120);
        }
    };
    struct Settles : IListExContext {
        void OnListSettled() override { heights.push_back(row->GetPos().bottom - row->GetPos().top); }
        CControlUI* row = nullptr;
        std::vector<int> heights;
    };
    for (const bool anchored : {false, true}) {
        SCOPED_TRACE(anchored ? "kept in view" : "as it lands");
        ListWindow w(Heights(8), 200, 100);
        w.list->ScrollItemIntoView(7, 6, true, 0);
        w.host->Layout();
        auto* added = new SizedWhenPlaced();
        added->SetFixedHeight(20);
        w.list->Add(added);
        auto* settles = new Settles();
        settles->row = added;
        w.list->SetContext(L"settles", settles);
        if (anchored) w.list->ScrollItemIntoView(8, 6, true, 0);
        w.host->Layout();
        EXPECT_EQ(settles->heights, std::vector<int>{120});
        EXPECT_FALSE(w.list->IsUpdateNeeded());
    }
}

TEST(ListEx, AutoHeightSizesTheListToItsItems) {
    auto* root = new DuiLib::CVerticalLayoutUI();
    auto* list = new CListUIEx();
    list->SetAttribute(L"autoheight", L"true");
    for (int h : {20, 30, 40}) {
        auto* row = new CListLabelElementUI();
        row->SetFixedHeight(h);
        list->Add(row);
    }
    root->Add(list);
    root->Add(new CControlUI());
    DuiHost host(root, 200, 300);
    host.Layout();
    EXPECT_EQ(list->GetPos().bottom - list->GetPos().top, 90);
    auto* more = new CListLabelElementUI();
    more->SetFixedHeight(25);
    list->Add(more);
    host.Layout();
    host.Layout();
    EXPECT_EQ(list->GetPos().bottom - list->GetPos().top, 115);
}

// Scrolls and layouts in one turn of the message loop post one visible-range
// notification, which then tells of the range as it stands; the next change
// posts again.
TEST(ListEx, VisibleRangeChangesOfOneTurnArriveAsOneNotification) {
    ListWindow w(std::vector<int>(50, 20));
    w.host->Layout();
    tktest::Pump();
    w.host->msgs.clear();
    for (int y : {100, 200, 300}) w.ScrollTo(y);
    EXPECT_EQ(0, w.host->Count(L"ExtendedListVisibleRangeChanged"));
    tktest::Pump();
    EXPECT_EQ(1, w.host->Count(L"ExtendedListVisibleRangeChanged"));
    w.ScrollTo(400);
    tktest::Pump();
    EXPECT_EQ(2, w.host->Count(L"ExtendedListVisibleRangeChanged"));
    int first = -1, last = -1;
    w.list->GetVisibleRange(first, last);
    EXPECT_EQ(20, first);
}

}  // namespace

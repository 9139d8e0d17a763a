// Lists driven with real window messages: selection by mouse and keyboard,
// wrap, skipping rows that cannot be selected, scrolling into view, hover,
// and the rows' indices as rows come and go.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "DuiCtlTestWindow.h"
#include "DuiTestSupport.h"
#include "UIDeferredLayout.h"

using namespace DuiLib;
using DuiCtlTest::TestWindow;

namespace {

// A list of `rows` text rows 20 pixels high in a 200 x 100 window.
struct ListFixture {
    explicit ListFixture(int rows, bool trackHover = false) {
        list = new CListUI(trackHover);
        for (int i = 0; i < rows; ++i) {
            auto* row = new CListLabelElementUI;
            row->SetText((L"row " + std::to_wstring(i)).c_str());
            row->SetFixedHeight(20);
            list->Add(row);
        }
        list->EnableScrollBar();
        window.reset(new TestWindow(list, 200, 100));
    }
    CListLabelElementUI* Row(int i) const { return static_cast<CListLabelElementUI*>(list->GetItemAt(i)); }
    // The row fully inside the visible part of the body.
    bool Shown(int i) const {
        RECT body = list->GetList()->GetPos(), row = Row(i)->GetPos();
        return row.top >= body.top && row.bottom <= body.bottom;
    }

    CListUI* list;
    std::unique_ptr<TestWindow> window;
};

}  // namespace

TEST(List, ClickSelectsFocusesAndNotifies) {
    ListFixture f(10);
    f.window->Click(TestWindow::Centre(f.Row(2)->GetPos()));
    EXPECT_EQ(2, f.list->GetCurSel());
    EXPECT_TRUE(f.Row(2)->IsSelected());
    EXPECT_TRUE(f.Row(2)->IsFocused());
    ASSERT_EQ(1, f.window->Count(L"itemselect"));
    const TNotifyUI* select = nullptr;
    for (const auto& m : f.window->msgs)
        if (m.sType == L"itemselect") select = &m;
    EXPECT_EQ(f.list, select->pSender);
    EXPECT_EQ(2u, select->wParam);
    EXPECT_EQ(LPARAM(-1), select->lParam);
    EXPECT_EQ(1, f.window->Count(L"itemclick"));
    // Selecting again the same row changes and reports nothing.
    f.window->Clear();
    f.window->Click(TestWindow::Centre(f.Row(2)->GetPos()));
    EXPECT_EQ(0, f.window->Count(L"itemselect"));
    EXPECT_FALSE(f.list->IsLatestSelectByKeyboard());
}

TEST(List, KeyboardMovesTheSelectionAndKeepsItInView) {
    ListFixture f(20);
    f.window->Click(TestWindow::Centre(f.Row(0)->GetPos()));
    f.window->Clear();
    f.window->Key(VK_DOWN);
    EXPECT_EQ(1, f.list->GetCurSel());
    EXPECT_TRUE(f.list->IsLatestSelectByKeyboard());
    EXPECT_EQ(1, f.window->Count(L"itemselect"));
    f.window->Key(VK_END);
    EXPECT_EQ(19, f.list->GetCurSel());
    EXPECT_GT(f.list->GetScrollPos().cy, 0);
    EXPECT_TRUE(f.Shown(19));
    f.window->Key(VK_PRIOR);
    int afterPage = f.list->GetCurSel();
    EXPECT_LT(afterPage, 19);
    EXPECT_GT(afterPage, 10);
    EXPECT_TRUE(f.Shown(afterPage));
    f.window->Key(VK_HOME);
    EXPECT_EQ(0, f.list->GetCurSel());
    EXPECT_EQ(0, f.list->GetScrollPos().cy);
    // Without wrap the ends hold; with it the keys go round.
    f.window->Clear();
    f.window->Key(VK_UP);
    EXPECT_EQ(0, f.list->GetCurSel());
    EXPECT_EQ(0, f.window->Count(L"itemselect"));
    EXPECT_EQ(-1, f.list->GetNextItem(false));
    EXPECT_EQ(1, f.list->GetNextItem(true));
    f.list->SetWrapSelect(true);
    EXPECT_EQ(19, f.list->GetNextItem(false));
    f.window->Key(VK_UP);
    EXPECT_EQ(19, f.list->GetCurSel());
    EXPECT_TRUE(f.Shown(19));
    f.window->Key(VK_DOWN);
    EXPECT_EQ(0, f.list->GetCurSel());
    // Enter activates the selected row.
    f.window->Key(VK_RETURN);
    EXPECT_EQ(1, f.window->Count(L"itemactivate"));
}

// The flag answers for the latest change of the selection only: a click or a
// selection by code after the arrow keys is not one made by keyboard (the
// "itemselect" handlers move the focus on its word).
TEST(List, OnlyTheLatestSelectionCountsAsMadeByKeyboard) {
    ListFixture f(6);
    f.window->Click(TestWindow::Centre(f.Row(0)->GetPos()));
    f.window->Key(VK_DOWN);
    ASSERT_TRUE(f.list->IsLatestSelectByKeyboard());
    f.window->Clear();
    f.list->SelectItem(3, false, true);
    EXPECT_EQ(1, f.window->Count(L"itemselect"));
    EXPECT_FALSE(f.list->IsLatestSelectByKeyboard());
    f.window->Key(VK_DOWN);
    EXPECT_TRUE(f.list->IsLatestSelectByKeyboard());
    f.window->Click(TestWindow::Centre(f.Row(1)->GetPos()));
    EXPECT_EQ(1, f.list->GetCurSel());
    EXPECT_FALSE(f.list->IsLatestSelectByKeyboard());
}

TEST(List, KeyboardSkipsRowsThatCannotBeSelected) {
    ListFixture f(8);
    f.Row(2)->SetEnabled(false);
    f.Row(3)->SetVisible(false);
    f.window->pm.UpdateLayout();
    EXPECT_FALSE(f.list->SelectItem(2));
    EXPECT_FALSE(f.list->SelectItem(3));
    EXPECT_FALSE(f.list->SelectItem(99));
    f.list->SelectItem(1, true);
    f.window->Key(VK_DOWN);
    EXPECT_EQ(4, f.list->GetCurSel());
    f.window->Key(VK_UP);
    EXPECT_EQ(1, f.list->GetCurSel());
    EXPECT_EQ(4, f.list->FindSelectable(2, true));
    EXPECT_EQ(1, f.list->FindSelectable(3, false));
}

TEST(List, SelectionWithAndWithoutFocusOrNotification) {
    ListFixture f(6);
    EXPECT_TRUE(f.list->SelectItem(3, false, false));
    EXPECT_EQ(3, f.list->GetCurSel());
    EXPECT_EQ(0, f.window->Count(L"itemselect"));
    EXPECT_FALSE(f.Row(3)->IsFocused());
    EXPECT_TRUE(f.list->SelectItem(4, true, true));
    EXPECT_TRUE(f.Row(4)->IsFocused());
    EXPECT_FALSE(f.Row(3)->IsSelected());
    EXPECT_EQ(1, f.window->Count(L"itemselect"));
    // -1 clears the selection.
    EXPECT_FALSE(f.list->SelectItem(-1));
    EXPECT_EQ(-1, f.list->GetCurSel());
    EXPECT_FALSE(f.Row(4)->IsSelected());
}

TEST(List, RowsKeepTheirIndicesAndTheSelectionFollows) {
    ListFixture f(5);
    f.list->SelectItem(3, false, false);
    f.list->RemoveAt(1);
    EXPECT_EQ(2, f.list->GetCurSel());
    for (int i = 0; i < f.list->GetCount(); ++i) EXPECT_EQ(i, f.Row(i)->GetIndex());
    auto* first = new CListLabelElementUI;
    f.list->AddAt(first, 0);
    EXPECT_EQ(3, f.list->GetCurSel());
    EXPECT_EQ(0, first->GetIndex());
    EXPECT_TRUE(f.Row(3)->IsSelected());
    f.list->SetItemIndex(f.Row(3), 0);
    EXPECT_EQ(0, f.list->GetCurSel());
    EXPECT_TRUE(f.Row(0)->IsSelected());
    f.list->RemoveAt(0);
    EXPECT_EQ(-1, f.list->GetCurSel());
    f.list->RemoveAll();
    EXPECT_EQ(0, f.list->GetCount());
    EXPECT_EQ(-1, f.list->GetCurSel());
}

namespace {

// A new 20-pixel row named `name`.
CListLabelElementUI* NamedRow(const std::wstring& name) {
    auto* row = new CListLabelElementUI;
    row->SetText(name.c_str());
    row->SetFixedHeight(20);
    return row;
}

// Every row answers its position in the list.
void ExpectIndicesArePositions(CListUI* list, const char* step) {
    for (int i = 0; i < list->GetCount(); ++i) {
        auto* row = static_cast<IListItemUI*>(list->GetItemAt(i)->GetInterface(L"ListItem"));
        ASSERT_EQ(i, row->GetIndex()) << step;
    }
}

}  // namespace

// The list renumbers its rows only when one is asked: each step's indices
// are checked right after it, and after several steps taken without asking.
TEST(List, RowIndicesAreRightAfterInsertsAndRemovesAnywhere) {
    struct Step {
        const char* name;
        int insertAt;  // -1: none
        int rows;      // inserted there, one by one, each above the last
        int removeAt;  // -1: none
    };
    const Step steps[] = {
        {"one row in the middle", 5, 1, -1},
        {"a row removed in the middle", -1, 0, 4},
        {"one row at the head", 0, 1, -1},
        {"a page of 21 at the head", 0, 21, -1},
        {"the head row removed", -1, 0, 0},
        {"a page of 21 in the middle", 17, 21, -1},
        {"a page appended", 1000, 21, -1},
        {"the last row removed", -1, 0, 1000},
    };
    for (bool askEachStep : {true, false}) {
        ListFixture f(10);
        int made = 0;
        for (const Step& step : steps) {
            for (int i = 0; i < step.rows; ++i)
                f.list->AddAt(NamedRow(L"new " + std::to_wstring(made++)), std::min(step.insertAt, f.list->GetCount()));
            if (step.removeAt >= 0) f.list->RemoveAt(std::min(step.removeAt, f.list->GetCount() - 1));
            if (askEachStep) ExpectIndicesArePositions(f.list, step.name);
        }
        ExpectIndicesArePositions(f.list, "all steps");
    }
}

// After a page prepended without any index asked, the row under a click,
// the hovered row and a row selecting itself all use their new positions.
TEST(List, RowsPrependedAsAPageClickHoverAndSelectAtTheirNewPositions) {
    ListFixture f(6, true);
    for (int i = 0; i < 3; ++i) f.list->AddAt(NamedRow(L"older " + std::to_wstring(i)), 0);
    f.window->pm.UpdateLayout();
    CListLabelElementUI* was2 = f.Row(5);
    EXPECT_EQ(std::wstring(L"row 2"), std::wstring(was2->GetText()));
    ::SendMessageW(f.window->GetHWND(), WM_MOUSEMOVE, 0, TestWindow::At(TestWindow::Centre(f.Row(1)->GetPos())));
    EXPECT_EQ(1, f.list->GetHotItem());
    f.window->Click(TestWindow::Centre(f.Row(2)->GetPos()));
    EXPECT_EQ(2, f.list->GetCurSel());
    f.list->AddAt(NamedRow(L"oldest"), 0);
    f.list->RemoveAt(1);
    EXPECT_TRUE(was2->Select(true, false));
    EXPECT_EQ(5, f.list->GetCurSel());
    EXPECT_FALSE(f.Row(2)->IsSelected());
}

// A row reaches its list as a list body (through its parent) and scrolls it
// by steps, held within the scroll range at both ends.
TEST(List, RowsScrollTheirListBodyWithinItsRange) {
    ListFixture f(20);
    auto* body = static_cast<CListBodyUI*>(f.Row(3)->GetParent()->GetInterface(L"ListBody"));
    ASSERT_EQ(body, static_cast<CListBodyUI*>(f.list));
    body->ScrollBy(30);
    EXPECT_EQ(30, body->GetScrollPos().cy);
    EXPECT_FALSE(f.Shown(0));
    body->ScrollBy(10000);
    EXPECT_EQ(body->GetScrollRange().cy, body->GetScrollPos().cy);
    EXPECT_TRUE(f.Shown(19));
    body->ScrollBy(-10000);
    EXPECT_EQ(0, body->GetScrollPos().cy);
    EXPECT_TRUE(f.Shown(0));
}

TEST(List, WheelAndEnsureVisibleScrollTheBody) {
    ListFixture f(20);
    POINT inside = TestWindow::Centre(f.Row(1)->GetPos());
    ::SendMessageW(f.window->GetHWND(), WM_MOUSEMOVE, 0, TestWindow::At(inside));
    POINT screen = inside;
    ::ClientToScreen(f.window->GetHWND(), &screen);
    ::SendMessageW(f.window->GetHWND(), WM_MOUSEWHEEL, MAKEWPARAM(0, WORD(-WHEEL_DELTA)), TestWindow::At(screen));
    EXPECT_GT(f.list->GetScrollPos().cy, 0);
    f.list->EnsureVisible(15);
    EXPECT_TRUE(f.Shown(15));
    f.list->Scroll(0, -10000);
    EXPECT_EQ(0, f.list->GetScrollPos().cy);
    // A row added now has no place yet: the Ex form lays out first.
    auto* row = new CListLabelElementUI;
    row->SetFixedHeight(20);
    f.list->Add(row);
    f.list->EnsureVisibleEx(20);
    EXPECT_TRUE(f.Shown(20));
}

TEST(List, VisibleItemsRangeFollowsScrollingAndSkipsHiddenRows) {
    ListFixture f(20);
    int first = 0, last = 0;
    f.list->GetVisibleItemsRange(first, last);
    EXPECT_EQ(0, first);
    EXPECT_EQ(4, last);  // 100 pixels of 20-pixel rows
    f.list->Scroll(0, 30);
    f.list->GetVisibleItemsRange(first, last);
    EXPECT_EQ(1, first);  // row 1 is half in view
    EXPECT_EQ(6, last);
    f.Row(1)->SetVisible(false);
    f.Row(2)->SetVisible(false);
    f.list->Scroll(0, -10000);
    f.window->pm.UpdateLayout();
    f.list->GetVisibleItemsRange(first, last);
    EXPECT_EQ(0, first);
    EXPECT_EQ(6, last);  // rows 1 and 2 take no room
    f.list->RemoveAll();
    f.list->GetVisibleItemsRange(first, last);
    EXPECT_EQ(-1, first);
    EXPECT_EQ(-1, last);
}

namespace {

// A row that counts how often it is painted.
struct CountingRow : CListLabelElementUI {
    void DoPaint(HDC hDC, const RECT& rcPaint) override {
        ++paints;
        CListLabelElementUI::DoPaint(hDC, rcPaint);
    }
    int paints = 0;
};

bool Overlap(const RECT& a, const RECT& b) {
    RECT both;
    return ::IntersectRect(&both, &a, &b) != FALSE;
}

// Rows of varied heights, some hidden, in a list of `Row`s in a window.
template <typename Row>
struct RowsInWindow {
    // Every fifth row from the fourth is hidden, and 40 from `hiddenRun`.
    RowsInWindow(int count, int hiddenRun) : list(new CListUI) {
        for (int i = 0; i < count; ++i) {
            auto* row = new Row;
            row->SetFixedHeight(8 + (i * 7) % 23);
            if (i % 5 == 3 || (i >= hiddenRun && i < hiddenRun + 40)) row->SetVisible(false);
            list->Add(row);
            rows.push_back(row);
        }
        list->EnableScrollBar();
        window = std::make_unique<TestWindow>(list, 200, 120);
        window->pm.UpdateLayout();
    }
    int IndexAt(POINT pt) {
        CControlUI* hit = list->FindControl([](CControlUI* p, LPVOID) -> CControlUI* { return p; },
                                            &pt, UIFIND_VISIBLE | UIFIND_HITTEST | UIFIND_TOP_FIRST);
        return list->GetItemIndex(hit);
    }
    CListUI* list;
    std::vector<Row*> rows;
    std::unique_ptr<TestWindow> window;
};

}  // namespace

// A list finds the row under a point, and the rows to paint, among its
// stacked rows without visiting each: the same rows as a visit of every row
// gives, with rows of many heights, hidden rows and a layout still due.
TEST(List, HitTestAndPaintingFindTheSameRowsAsAVisitOfEveryRow) {
    RowsInWindow<CountingRow> f(400, 200);
    CListUI* list = f.list;
    std::vector<CountingRow*>& rows = f.rows;
    TestWindow& window = *f.window;
    ASSERT_TRUE(list->GetVerticalScrollBar()->IsVisible());
    const RECT content = {0, 0, list->GetVerticalScrollBar()->GetPos().left, 120};
    struct Case {
        const char* name;
        int scroll;        // position of the body
        RECT paint;        // the part painted
        bool layoutDue;    // a row added just before, not yet placed
    };
    const Case cases[] = {
        {"top", 0, {0, 0, 200, 120}, false},
        {"middle, part of the view", 2000, {0, 30, 200, 71}, false},
        {"across the hidden run", 3700, {0, 0, 200, 120}, false},
        {"end", 1000000, {0, 0, 200, 120}, false},
        {"one pixel line", 1500, {10, 60, 190, 61}, false},
        {"a layout due", 2500, {0, 0, 200, 120}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        list->SetScrollPos(SIZE{0, c.scroll});
        if (c.layoutDue) {
            auto* row = new CountingRow;
            row->SetFixedHeight(12);
            list->AddAt(row, 0);
            rows.insert(rows.begin(), row);
        }
        for (int y = -2; y < 124; y += 3) {
            const POINT pt = {50, y};
            CControlUI* expected = nullptr;
            for (CountingRow* row : rows)
                if (row->IsVisible() && ::PtInRect(&row->GetPos(), pt) && ::PtInRect(&content, pt)) expected = row;
            CControlUI* hit = list->FindControl(
                [](CControlUI* p, LPVOID) -> CControlUI* { return p; }, const_cast<POINT*>(&pt),
                UIFIND_VISIBLE | UIFIND_HITTEST | UIFIND_TOP_FIRST);
            if (!expected) expected = ::PtInRect(&list->GetPos(), pt) ? list : nullptr;
            EXPECT_EQ(expected, hit) << "y " << y;
        }
        for (CountingRow* row : rows) row->paints = 0;
        HDC dc = ::CreateCompatibleDC(nullptr);
        window.pm.PaintTo(dc, c.paint);
        ::DeleteDC(dc);
        RECT part;
        ::IntersectRect(&part, &c.paint, &content);
        for (size_t i = 0; i < rows.size(); ++i) {
            const bool meets = rows[i]->IsVisible() && Overlap(rows[i]->GetPos(), part);
            EXPECT_EQ(meets ? 1 : 0, rows[i]->paints) << "row " << i;
        }
        if (c.layoutDue) window.pm.UpdateLayout();
    }
}

namespace {

// A row that takes its list's scroll shifts lazily, as message rows do, and
// counts its moves and paints.
struct LazyRow : CListLabelElementUI {
    LPVOID GetInterface(LPCTSTR name) override {
        if (name && wcscmp(name, kDeferredRowShiftInterface) == 0) return &shift;
        return CListLabelElementUI::GetInterface(name);
    }
    const RECT& GetPos() const override {
        const_cast<LazyRow*>(this)->TakeShift();
        return m_rcItem;
    }
    void Move(SIZE offset, bool invalidate) override {
        TakeShift();
        ++moves;
        CListLabelElementUI::Move(offset, invalidate);
    }
    void SetPos(RECT rc, bool invalidate) override {
        TakeShift();
        CListLabelElementUI::SetPos(rc, invalidate);
    }
    void SetVisible(bool visible) override {
        TakeShift();
        CListLabelElementUI::SetVisible(visible);
    }
    void SetInternVisible(bool visible) override {
        TakeShift();
        CListLabelElementUI::SetInternVisible(visible);
    }
    void DoPaint(HDC hDC, const RECT& rcPaint) override {
        TakeShift();
        ++paints;
        CListLabelElementUI::DoPaint(hDC, rcPaint);
    }
    CControlUI* FindControl(FINDCONTROLPROC proc, LPVOID data, UINT flags) override {
        TakeShift();
        return CListLabelElementUI::FindControl(proc, data, flags);
    }
    void TakeShift() {
        SIZE owed;
        if (shift.Take(owed) && IsVisible() && !IsFloat()) Move(owed, false);
    }
    CDeferredRowShift shift;
    int moves = 0;
    int paints = 0;
};

}  // namespace

// A list whose rows take their scroll shifts lazily moves only the rows
// within a view height of its rectangle per step, yet every row answers the
// rectangle it has in a list that moves every row, and hit tests, painting
// and layouts after the scroll find the same rows.
TEST(List, RowsTakingTheirScrollLazilyAnswerWhereEveryRowMovedWouldBe) {
    RowsInWindow<LazyRow> lazy(2000, 900);
    RowsInWindow<CountingRow> eager(2000, 900);
    struct Case {
        const char* name;
        std::vector<int> positions;  // scrolled to one after the other
        int changedRow;              // shown or hidden after the scroll (-1: none)
    };
    const Case cases[] = {
        {"wheel steps down", {8, 16, 24, 32, 40, 48, 56, 64}, -1},
        {"a jump far down", {20000}, -1},
        {"steps back up, across the hidden run", {19992, 19000, 18700, 18400, 18100}, -1},
        {"a far row shown", {5000}, 1703},
        {"the end", {1000000}, -1},
        {"a far row hidden, then the top", {900, 0}, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int pos : c.positions) {
            for (LazyRow* row : lazy.rows) row->moves = 0;
            const int from = eager.list->GetScrollPos().cy;
            lazy.list->SetScrollPos(SIZE{0, pos});
            eager.list->SetScrollPos(SIZE{0, pos});
            const int step = eager.list->GetScrollPos().cy - from;
            // Only rows within a view height of the view, before or after
            // the step, move: the rows looked at to find them stay owing.
            const RECT view = eager.list->GetPos();
            const LONG height = view.bottom - view.top;
            auto inBand = [&](RECT r) { return r.bottom > view.top - height && r.top < view.bottom + height; };
            for (size_t i = 0; i < lazy.rows.size(); ++i) {
                if (lazy.rows[i]->moves == 0) continue;
                RECT before = eager.rows[i]->GetPos();
                ::OffsetRect(&before, 0, step);
                EXPECT_TRUE(inBand(eager.rows[i]->GetPos()) || inBand(before)) << "row " << i << " at " << pos;
            }
        }
        ASSERT_EQ(eager.list->GetScrollPos().cy, lazy.list->GetScrollPos().cy);
        if (c.changedRow >= 0) {
            const bool shown = !lazy.rows[c.changedRow]->IsVisible();
            lazy.rows[c.changedRow]->SetVisible(shown);
            eager.rows[c.changedRow]->SetVisible(shown);
            lazy.window->pm.UpdateLayout();
            eager.window->pm.UpdateLayout();
        }
        for (int y = -2; y < 124; y += 5) EXPECT_EQ(eager.IndexAt({50, y}), lazy.IndexAt({50, y})) << "y " << y;
        for (auto* window : {lazy.window.get(), eager.window.get()}) {
            HDC dc = ::CreateCompatibleDC(nullptr);
            window->pm.PaintTo(dc, RECT{0, 0, 200, 120});
            ::DeleteDC(dc);
        }
        for (size_t i = 0; i < lazy.rows.size(); ++i) {
            EXPECT_EQ(eager.rows[i]->paints, lazy.rows[i]->paints) << "row " << i;
            EXPECT_EQ(duitest::RectText(eager.rows[i]->GetPos()), duitest::RectText(lazy.rows[i]->GetPos())) << "row " << i;
            lazy.rows[i]->paints = eager.rows[i]->paints = 0;
        }
    }
    // A fresh layout at the position reached puts the rows where they are,
    // also after a row left the list and another joined it.
    for (auto* list : {lazy.list, eager.list}) {
        list->SetScrollPos(SIZE{0, 7000});
        list->RemoveAt(10);
    }
    lazy.list->AddAt(new LazyRow, 1500);
    eager.list->AddAt(new CountingRow, 1500);
    lazy.window->pm.UpdateLayout();
    eager.window->pm.UpdateLayout();
    lazy.list->SetScrollPos(SIZE{0, 6990});
    eager.list->SetScrollPos(SIZE{0, 6990});
    for (int i = 0; i < lazy.list->GetCount(); ++i)
        EXPECT_EQ(duitest::RectText(eager.list->GetItemAt(i)->GetPos()), duitest::RectText(lazy.list->GetItemAt(i)->GetPos()))
            << "row " << i;
}

TEST(List, HoverFollowsTheMouseAndTheKeyboard) {
    ListFixture f(6, true);
    ::SendMessageW(f.window->GetHWND(), WM_MOUSEMOVE, 0, TestWindow::At(TestWindow::Centre(f.Row(1)->GetPos())));
    EXPECT_TRUE(f.Row(1)->IsHot());
    EXPECT_EQ(1, f.list->GetHotItem());
    ::SendMessageW(f.window->GetHWND(), WM_MOUSEMOVE, 0, TestWindow::At(TestWindow::Centre(f.Row(3)->GetPos())));
    EXPECT_FALSE(f.Row(1)->IsHot());
    EXPECT_TRUE(f.Row(3)->IsHot());
    EXPECT_EQ(3, f.list->GetHotItem());
    f.list->SelectItem(3, true);
    f.window->Key(VK_DOWN);
    EXPECT_EQ(4, f.list->GetHotItem());
    EXPECT_TRUE(f.Row(4)->IsHot());
    EXPECT_FALSE(f.Row(3)->IsHot());
}


// A wheel notch moves the rows under a pointer that stays where it was: the
// row now under it is the hot one, painted so, and the row that moved away
// is painted plain again.
TEST(List, AfterAWheelScrollTheRowUnderThePointerIsHot) {
    ListFixture f(20, true);
    // Near the row's foot: any scroll of a few pixels brings another row.
    const POINT pointer = {TestWindow::Centre(f.Row(1)->GetPos()).x, f.Row(1)->GetPos().bottom - 2};
    ::SendMessageW(f.window->GetHWND(), WM_MOUSEMOVE, 0, TestWindow::At(pointer));
    ASSERT_TRUE(f.Row(1)->IsHot());
    POINT screen = pointer;
    ::ClientToScreen(f.window->GetHWND(), &screen);
    ::SendMessageW(f.window->GetHWND(), WM_MOUSEWHEEL, MAKEWPARAM(0, WORD(-WHEEL_DELTA)), TestWindow::At(screen));
    ASSERT_GT(f.list->GetScrollPos().cy, 0);
    f.window->pm.UpdateLayout();
    int under = -1;
    for (int i = 0; i < 20; ++i)
        if (::PtInRect(&f.Row(i)->GetPos(), pointer)) under = i;
    ASSERT_GT(under, 1);
    EXPECT_TRUE(f.Row(under)->IsHot());
    EXPECT_FALSE(f.Row(1)->IsHot());
    EXPECT_EQ(under, f.list->GetHotItem());
    const COLORREF hot = f.window->PaintedPixel(pointer.x, pointer.y);
    EXPECT_EQ(RGB(0xE9, 0xF5, 0xFF), hot);
    // The row above the pointer's, now plain: it is painted without the hot
    // colour.
    const RECT above = f.Row(under - 1)->GetPos();
    if (above.bottom > f.list->GetList()->GetPos().top)
        EXPECT_NE(RGB(0xE9, 0xF5, 0xFF), f.window->PaintedPixel(pointer.x, above.bottom - 2));
}
namespace {

// A row with a label and a button side by side that logs each HoverItem
// call with whether the row still looked hot when it came.
struct LoggingRow : CListContainerElementUI {
    LoggingRow(std::vector<std::wstring>* log, const std::wstring& name) : log_(log), name_(name) {
        SetFixedHeight(30);
        label = new CLabelUI;
        label->SetFixedWidth(60);
        button = new CButtonUI;
        button->SetFixedWidth(40);
        Add(label);
        Add(button);
    }
    void HoverItem(bool bHover) override {
        log_->push_back(name_ + (bHover ? L" on" : L" off") + (IsHot() ? L" hot" : L""));
        CListContainerElementUI::HoverItem(bHover);
    }
    CLabelUI* label;
    CButtonUI* button;

private:
    std::vector<std::wstring>* log_;
    std::wstring name_;
};

}  // namespace

// A row entered by the mouse gets its own HoverItem(true), and HoverItem(false)
// while still hot when the pointer leaves it; moving between the row's own
// controls (a button keeps its leave to itself) is no leave; a row nested in
// a row takes the hover from it while the pointer is over it.
TEST(List, MouseHoverReachesTheRowsOwnHoverItem) {
    std::vector<std::wstring> log;
    auto* list = new CListUI(true);
    auto* first = new LoggingRow(&log, L"a");
    auto* second = new LoggingRow(&log, L"b");
    auto* outer = new LoggingRow(&log, L"outer");
    auto* inner = new LoggingRow(&log, L"inner");
    auto* nested = new CListUI(true);
    nested->SetFixedWidth(100);
    nested->Add(inner);
    outer->SetFixedHeight(40);
    outer->Add(nested);
    list->Add(first);
    list->Add(second);
    list->Add(outer);
    TestWindow window(list, 300, 150);
    auto moveTo = [&](CControlUI* c) {
        ::SendMessageW(window.GetHWND(), WM_MOUSEMOVE, 0, TestWindow::At(TestWindow::Centre(c->GetPos())));
    };
    struct Step {
        CControlUI* target;
        std::vector<std::wstring> calls;
    };
    const Step steps[] = {
        {first->label, {L"a on"}},
        {first->button, {}},
        {first->label, {}},
        {second->button, {L"a off hot", L"b on"}},
        {inner->label, {L"b off hot", L"inner on"}},
        {outer->label, {L"inner off hot", L"outer on"}},
    };
    for (const Step& step : steps) {
        log.clear();
        moveTo(step.target);
        EXPECT_EQ(step.calls, log) << "moving to " << (step.calls.empty() ? L"(same row)" : step.calls.back());
    }
    EXPECT_EQ(2, list->GetHotItem());
    EXPECT_TRUE(outer->IsHot());
    log.clear();
    ::SendMessageW(window.GetHWND(), WM_MOUSELEAVE, 0, 0);
    EXPECT_EQ(std::vector<std::wstring>{L"outer off hot"}, log);
    EXPECT_EQ(-1, list->GetHotItem());
    // A disabled row is not entered.
    second->SetEnabled(false);
    log.clear();
    moveTo(second->label);
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(second->IsHot());
}

// A row that removes itself from its list while it is told of the pointer
// leaves nothing dangling: the next move enters the row under the pointer.
TEST(List, ARowRemovedWhileLosingThePointerIsForgotten) {
    std::vector<std::wstring> log;
    struct SelfRemovingRow : LoggingRow {
        SelfRemovingRow(std::vector<std::wstring>* log, CListUI* list) : LoggingRow(log, L"doomed"), list_(list) {}
        void HoverItem(bool bHover) override {
            LoggingRow::HoverItem(bHover);
            if (!bHover) list_->Remove(this);
        }
        CListUI* list_;
    };
    auto* list = new CListUI(true);
    auto* doomed = new SelfRemovingRow(&log, list);
    auto* stays = new LoggingRow(&log, L"stays");
    list->Add(doomed);
    list->Add(stays);
    TestWindow window(list, 300, 150);
    ::SendMessageW(window.GetHWND(), WM_MOUSEMOVE, 0, TestWindow::At(TestWindow::Centre(doomed->label->GetPos())));
    ::SendMessageW(window.GetHWND(), WM_MOUSEMOVE, 0, TestWindow::At(TestWindow::Centre(stays->button->GetPos())));
    EXPECT_EQ(1, list->GetCount());
    EXPECT_EQ((std::vector<std::wstring>{L"doomed on", L"doomed off hot", L"stays on"}), log);
    EXPECT_TRUE(stays->IsHot());
    EXPECT_EQ(stays, window.pm.HoverRow());
}

TEST(List, HeaderGivesColumnsAndRowsPaintTheirTexts) {
    struct Texts : IListCallbackUI {
        LPCTSTR GetItemText(CControlUI*, int row, int column) override {
            text = L"r" + std::to_wstring(row) + L"c" + std::to_wstring(column);
            return text.c_str();
        }
        std::wstring text;
    } texts;
    CListUI* list = new CListUI;
    for (int i = 0; i < 2; ++i) {
        auto* title = new CListHeaderItemUI;
        title->SetText(i ? L"Second" : L"First");
        title->SetFixedWidth(80);
        list->Add(title);
    }
    list->SetTextCallback(&texts);
    list->Add(new CListLabelElementUI);
    TestWindow window(list, 200, 100);
    ASSERT_EQ(2, list->GetHeader()->GetCount());
    EXPECT_EQ(1, list->GetCount());
    TListInfoUI* info = list->GetListInfo();
    ASSERT_EQ(2, info->nColumns);
    EXPECT_EQ(list->GetHeader()->GetItemAt(1)->GetPos().left, info->rcColumn[1].left);
    EXPECT_EQ(80, info->rcColumn[0].right - info->rcColumn[0].left);
    CRenderRecorder recorder;
    RECT all = {0, 0, 200, 100};
    HDC dc = CreateCompatibleDC(nullptr);
    window.pm.PaintTo(dc, all);
    DeleteDC(dc);
    EXPECT_TRUE(recorder.Contains(L"r0c0"));
    EXPECT_TRUE(recorder.Contains(L"r0c1"));
    EXPECT_TRUE(recorder.Contains(L"Second"));
}

// A list tells its size listeners when its rectangle changes, once its
// header and columns are placed at the new size, and not when it is laid
// out again where it is.
TEST(List, ResizingRaisesTheSizeEventWithTheHeaderInPlace) {
    CListUI* list = new CListUI;
    auto* title = new CListHeaderItemUI;
    title->SetText(L"Only");
    list->Add(title);
    list->Add(new CListLabelElementUI);
    struct Watch {
        CListUI* list = nullptr;
        std::vector<RECT> lists, headers;
        bool OnSize(void*) {
            lists.push_back(list->GetPos());
            headers.push_back(list->GetHeader()->GetPos());
            return true;
        }
    } watch;
    watch.list = list;
    list->OnSize += MakeDelegate(&watch, &Watch::OnSize);
    TestWindow window(list, 200, 100);
    ASSERT_EQ(1u, watch.lists.size());
    EXPECT_EQ(200, watch.lists[0].right);
    EXPECT_EQ(200, watch.headers[0].right) << "the header placed before the event";
    list->SetPos(list->GetPos());
    EXPECT_EQ(1u, watch.lists.size()) << "laid out where it is";
    ::SetWindowPos(window.GetHWND(), nullptr, 0, 0, 300, 150, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    window.pm.UpdateLayout();
    ASSERT_EQ(2u, watch.lists.size());
    EXPECT_EQ(300, watch.lists[1].right);
    EXPECT_EQ(150, watch.lists[1].bottom);
    EXPECT_EQ(300, watch.headers[1].right);
}

TEST(List, TheControlsOfThisFolderAreRegisteredByTag) {
    const wchar_t* tags[] = {L"List", L"ListHeader", L"ListHeaderItem", L"ListLabelElement", L"ListContainerElement",
                             L"Combo", L"RichEdit", L"Progress", L"Slider", L"GifAnim", L"Calendar", L"ActiveX",
                             L"WebBrowser"};
    for (const wchar_t* tag : tags) {
        std::unique_ptr<CControlUI> control(CControlFactory::Instance().CreateControl(tag));
        ASSERT_TRUE(control != nullptr) << tag;
    }
    std::unique_ptr<CControlUI> list(CControlFactory::Instance().CreateControl(L"List"));
    EXPECT_TRUE(list->GetInterface(L"List") != nullptr);
    EXPECT_TRUE(list->GetInterface(L"IListOwner") != nullptr);
}

TEST(List, PlaceholdersTakeTheirSettingsAndHostNothing) {
    std::unique_ptr<CControlUI> control(CControlFactory::Instance().CreateControl(L"WebBrowser"));
    auto* browser = static_cast<CWebBrowserUI*>(control->GetInterface(L"WebBrowser"));
    ASSERT_TRUE(browser != nullptr);
    browser->SetAttribute(L"clsid", L"{8856F961-340A-11D0-A96B-00C04FD705A2}");
    EXPECT_EQ(0x8856F961u, browser->GetClsid().Data1);
    browser->SetAttribute(L"homepage", L"https://example.invalid/start");
    browser->NavigateHomePage();
    EXPECT_EQ(L"https://example.invalid/start", std::wstring(browser->GetUrl()));
    void* hosted = reinterpret_cast<void*>(1);
    EXPECT_EQ(E_NOTIMPL, browser->GetControl(IID_IUnknown, &hosted));
    EXPECT_TRUE(hosted == nullptr);
    EXPECT_FALSE(browser->Navigate2(L""));
}

TEST(List, BuiltFromALayoutWithHeaderRowsAndItemLook) {
    CPaintManagerUI pm;
    pm.Init(nullptr);
    CDialogBuilder builder;
    CControlUI* root = builder.Create(
        L"<Window size=\"200,100\"><List name=\"people\" itemselectedbkcolor=\"#FF102030\" wrapselect=\"true\">"
        L"<ListHeader><ListHeaderItem text=\"Name\" width=\"120\"/><ListHeaderItem text=\"Age\"/></ListHeader>"
        L"<ListLabelElement text=\"Ann\" height=\"20\"/><ListContainerElement height=\"20\"><Label text=\"Bob\"/>"
        L"</ListContainerElement></List></Window>",
        nullptr, nullptr, &pm);
    ASSERT_TRUE(root != nullptr);
    pm.AttachDialog(root);
    pm.UpdateLayout();
    auto* list = static_cast<CListUI*>(pm.FindControl(L"people")->GetInterface(L"List"));
    ASSERT_TRUE(list != nullptr);
    EXPECT_EQ(2, list->GetCount());
    EXPECT_EQ(2, list->GetHeader()->GetCount());
    EXPECT_TRUE(list->IsWrapSelect());
    EXPECT_EQ(0xFF102030u, list->GetListInfo()->dwSelectedBkColor);
    EXPECT_EQ(2, list->GetListInfo()->nColumns);
    // The rows start below the header.
    EXPECT_EQ(list->GetHeader()->GetPos().bottom, list->GetItemAt(0)->GetPos().top);
    EXPECT_EQ(120, list->GetListInfo()->rcColumn[0].right - list->GetListInfo()->rcColumn[0].left);
    auto* box = static_cast<IListItemUI*>(list->GetItemAt(1)->GetInterface(L"ListItem"));
    ASSERT_TRUE(box != nullptr);
    EXPECT_EQ(1, box->GetIndex());
    EXPECT_TRUE(list->SelectItem(1));
    EXPECT_TRUE(box->IsSelected());
}

TEST(List, RowsAndHeaderScaleWithTheManager) {
    CListUI* list = new CListUI;
    auto* title = new CListHeaderItemUI;
    title->SetFixedWidth(100);
    list->Add(title);
    for (int i = 0; i < 3; ++i) {
        auto* row = new CListLabelElementUI;
        row->SetFixedHeight(20);
        list->Add(row);
    }
    TestWindow window(list, 300, 200);
    window.pm.SetScaleFactor(150);
    window.pm.UpdateLayout();
    EXPECT_EQ(36, list->GetHeader()->GetPos().bottom - list->GetHeader()->GetPos().top);  // 24 x 1.5
    EXPECT_EQ(150, list->GetListInfo()->rcColumn[0].right - list->GetListInfo()->rcColumn[0].left);
    RECT row = list->GetItemAt(1)->GetPos();
    EXPECT_EQ(30, row.bottom - row.top);
    EXPECT_EQ(36 + 30, row.top);
}

TEST(List, AddingRowsInvalidatesTheListOncePerLayoutPass) {
    ListFixture f(3);
    HWND wnd = f.window->GetHWND();
    ::ShowWindow(wnd, SW_SHOWNOACTIVATE);  // a hidden window keeps no update region
    auto pending = [wnd] {
        RECT rc = {};
        return ::GetUpdateRect(wnd, &rc, FALSE) != FALSE;
    };
    for (int pass = 0; pass < 2; ++pass) {
        f.window->pm.UpdateLayout();
        ::ValidateRect(wnd, nullptr);
        ASSERT_FALSE(pending());
        for (int i = 0; i < 50; ++i) {
            auto* row = new CListLabelElementUI;
            row->SetFixedHeight(20);
            f.list->Add(row);
        }
        // Whatever the number of rows, the window repaints the list after
        // each batch: the invalidation is not lost, only not repeated.
        RECT rc = {};
        ASSERT_TRUE(::GetUpdateRect(wnd, &rc, FALSE)) << pass;
        RECT list = f.list->GetPos();
        EXPECT_TRUE(rc.left <= list.left && rc.top <= list.top && rc.right >= list.right && rc.bottom >= list.bottom)
            << pass;
    }
    EXPECT_EQ(103, f.list->GetCount());
}

// Rows that overflow the list bring its scroll bar out when the next paint
// lays the list out: that paint draws it all and leaves nothing to paint.
TEST(List, APaintThatLaysOutAScrollBarLeavesNothingToPaint) {
    ListFixture f(3);
    HWND wnd = f.window->GetHWND();
    ::ShowWindow(wnd, SW_SHOWNOACTIVATE);  // a hidden window keeps no update region
    f.window->pm.UpdateLayout();
    ::ValidateRect(wnd, nullptr);
    CScrollBarUI* bar = f.list->GetVerticalScrollBar();
    ASSERT_TRUE(bar != nullptr);
    EXPECT_FALSE(bar->IsVisible());
    for (int i = 0; i < 20; ++i) {
        auto* row = new CListLabelElementUI;
        row->SetFixedHeight(20);
        f.list->Add(row);
    }
    ::UpdateWindow(wnd);  // the paint, at once
    EXPECT_TRUE(bar->IsVisible());
    RECT rc = {};
    EXPECT_FALSE(::GetUpdateRect(wnd, &rc, FALSE)) << rc.left << "," << rc.top << "," << rc.right << "," << rc.bottom;
}

TEST(List, RowsMarkedSelectedInTheLayoutStartSelectedInListsAndCombos) {
    struct Case {
        const wchar_t* xml;
        int selected;
    } cases[] = {
        {L"<List name=\"owner\"><ListLabelElement text=\"a\"/><ListLabelElement text=\"b\" selected=\"true\"/>"
         L"<ListLabelElement text=\"c\"/></List>", 1},
        {L"<List name=\"owner\"><ListContainerElement/><ListContainerElement/><ListContainerElement selected=\"true\">"
         L"<Label text=\"c\"/></ListContainerElement></List>", 2},
        {L"<Combo name=\"owner\"><ListLabelElement text=\"a\"/><ListLabelElement text=\"b\"/>"
         L"<ListLabelElement text=\"c\" selected=\"true\"/></Combo>", 2},
        {L"<Combo name=\"owner\"><ListLabelElement text=\"a\"/><ListLabelElement text=\"b\" selected=\"false\"/></Combo>", 0},
    };
    for (const Case& c : cases) {
        std::wstring xml = std::wstring(L"<VerticalLayout>") + c.xml + L"</VerticalLayout>";
        CControlUI* root = DuiCtlTest::BuildLayout(xml.c_str());
        ASSERT_TRUE(root != nullptr);
        TestWindow window(root, 200, 100);
        CControlUI* owner = window.pm.FindControl(L"owner");
        auto* list = static_cast<IListOwnerUI*>(owner->GetInterface(L"IListOwner"));
        ASSERT_TRUE(list != nullptr);
        EXPECT_EQ(c.selected, list->GetCurSel()) << c.xml;
        auto* container = static_cast<CContainerUI*>(owner->GetInterface(L"Container"));
        for (int i = 0; i < container->GetCount(); ++i) {
            auto* row = static_cast<IListItemUI*>(container->GetItemAt(i)->GetInterface(L"ListItem"));
            EXPECT_EQ(i == c.selected, row->IsSelected()) << c.xml << " row " << i;
        }
        if (auto* combo = static_cast<CComboUI*>(owner->GetInterface(L"Combo")))
            EXPECT_EQ(std::wstring(container->GetItemAt(c.selected)->GetText()), std::wstring(combo->GetText()));
        EXPECT_EQ(0, window.Count(L"itemselect")) << c.xml;
    }
}

TEST(List, HeaderItemsDrawStateAndSeparatorImagesAndRowsTheirLines) {
    // Solid 4 x 4 images by colour name.
    CRenderEngine::RegisterImageLoader(L"HDRTEST", [](LPCTSTR name, LPCTSTR, DWORD, UINT) -> TImageInfo* {
        DWORD argb = wcscmp(name, L"red") == 0 ? 0xFFFF0000 : wcscmp(name, L"green") == 0 ? 0xFF00FF00
                   : wcscmp(name, L"blue") == 0 ? 0xFF0000FF : 0xFFFFFF00;
        return CRenderEngine::CreateSolidImage(4, 4, argb);
    });
    CControlUI* root = DuiCtlTest::BuildLayout(
        L"<VerticalLayout><List name=\"list\" itemhlinesize=\"2\" itemhlinecolor=\"#FF00FF00\" itemvlinesize=\"1\" "
        L"itemvlinecolor=\"#FF0000FF\" itembkcolor=\"#FFFFFFFF\"><ListHeader height=\"20\">"
        L"<ListHeaderItem name=\"first\" width=\"100\" normalimage=\"res='red' restype='HDRTEST'\" "
        L"hotimage=\"res='green' restype='HDRTEST'\" pushedimage=\"res='yellow' restype='HDRTEST'\" "
        L"sepimage=\"res='blue' restype='HDRTEST'\" sepwidth=\"2\"/>"
        L"<ListHeaderItem name=\"second\" normalimage=\"res='red' restype='HDRTEST'\" "
        L"sepimage=\"res='blue' restype='HDRTEST'\" sepwidth=\"-3\"/></ListHeader>"
        L"<ListLabelElement height=\"20\"/><ListLabelElement height=\"20\"/></List></VerticalLayout>");
    ASSERT_TRUE(root != nullptr);
    TestWindow window(root, 200, 100);
    const COLORREF red = RGB(255, 0, 0), green = RGB(0, 255, 0), blue = RGB(0, 0, 255), yellow = RGB(255, 255, 0);
    // Header: normal images, each item's separator at its own edge.
    EXPECT_EQ(red, window.PaintedPixel(50, 10));
    EXPECT_EQ(blue, window.PaintedPixel(98, 10));   // first: two pixels at its right
    EXPECT_EQ(red, window.PaintedPixel(97, 10));
    EXPECT_EQ(blue, window.PaintedPixel(102, 10));  // second: three at its left
    EXPECT_EQ(red, window.PaintedPixel(103, 10));
    // Rows: a two-pixel line at each bottom, a one-pixel line right of the
    // first column (none after the last).
    EXPECT_EQ(green, window.PaintedPixel(50, 38));
    EXPECT_EQ(green, window.PaintedPixel(50, 39));
    EXPECT_EQ(RGB(255, 255, 255), window.PaintedPixel(50, 37));
    EXPECT_EQ(blue, window.PaintedPixel(99, 30));
    EXPECT_EQ(RGB(255, 255, 255), window.PaintedPixel(98, 30));
    EXPECT_EQ(RGB(255, 255, 255), window.PaintedPixel(199, 30));
    // The mouse: hot over the title, pushed while pressed, a click on release.
    ::SendMessageW(window.GetHWND(), WM_MOUSEMOVE, 0, MAKELPARAM(50, 10));
    EXPECT_EQ(green, window.PaintedPixel(50, 10));
    ::SendMessageW(window.GetHWND(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(50, 10));
    EXPECT_EQ(yellow, window.PaintedPixel(50, 10));
    ::SendMessageW(window.GetHWND(), WM_LBUTTONUP, 0, MAKELPARAM(50, 10));
    EXPECT_EQ(green, window.PaintedPixel(50, 10));
    ASSERT_EQ(1, window.Count(L"headerclick"));
    EXPECT_EQ(window.pm.FindControl(L"first"), window.msgs.back().pSender);
}

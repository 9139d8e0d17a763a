// Message rows in a real list window: rows that stay out of view move only
// their own rectangle, rows tell when they enter and leave the view, and the
// sort and visibility rules every row shares.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ToolkitTestSupport.h"
#include "chat/messages/items/CMessageItemBase.h"
#include "list/CListUIEx.h"

namespace {

// A row with a label inside that counts what the base tells it.
class ProbeRow : public CMessageItemBase {
public:
    ProbeRow() {
        label = new DuiLib::CLabelUI;
        Add(label);
        SetFixedHeight(40);
    }
    int GetItemKind() override { return 0; }
    Text GetAccessibleText() override { return Text(); }
    void OnLayoutDone(bool skipped) override { (skipped ? skippedLayouts : fullLayouts)++; }
    void OnViewportVisibilityChanged(bool visible) override { viewport.push_back(visible); }

    DuiLib::CLabelUI* label;
    int skippedLayouts = 0;
    int fullLayouts = 0;
    std::vector<bool> viewport;
};

struct RowList {
    explicit RowList(int rows) {
        list = new CListUIEx;
        list->EnableScrollBar(true, false);
        for (int i = 0; i < rows; ++i) {
            auto* row = new ProbeRow;
            list->Add(row);
            this->rows.push_back(row);
        }
        host.reset(new tktest::DuiHost(list, 300, 200));
        host->Layout();
        for (ProbeRow* row : this->rows) row->viewport.clear();  // joining the window
    }
    void Wheel(int notches) {
        POINT at = {150, 100};
        host->MouseMove(at);
        ::ClientToScreen(host->GetHWND(), &at);
        host->Send(WM_MOUSEWHEEL, MAKEWPARAM(0, WORD(-WHEEL_DELTA * notches)), tktest::At(at.x, at.y));
        host->Layout();
    }
    CListUIEx* list;
    std::vector<ProbeRow*> rows;
    std::unique_ptr<tktest::DuiHost> host;
};

}  // namespace

TEST(MessageItemBase, SortTimeFallsBackToTheMessageTime) {
    struct Case {
        int64_t seconds;
        int64_t sortMs;
        int64_t expected;
    };
    const Case cases[] = {{0, 0, 0}, {5, 0, 5000}, {5, 7, 7}, {-1, 0, -1000}, {0, 1234, 1234}};
    for (const Case& c : cases) {
        ProbeRow row;
        row.SetTimes(c.seconds, c.sortMs);
        EXPECT_EQ(c.expected, row.GetSortTimeMs()) << c.seconds << "," << c.sortMs;
        EXPECT_EQ(c.seconds, row.GetTimes().first);
    }
    ProbeRow failed;
    failed.SetMessageState(10);
    EXPECT_TRUE(failed.IsSendFailed());
    failed.SetMessageState(9);
    EXPECT_FALSE(failed.IsSendFailed());
}

// Real wheel messages over 1,000 rows: each row reports entering and leaving
// the view once per crossing, rows that stay out of view skip their layout
// and keep their children where they were.
TEST(MessageItemBase, WheelOverAThousandRowsLaysOutOnlyRowsThatAreOrBecomeVisible) {
    RowList w(1000);
    ASSERT_TRUE(w.rows[0]->IsInViewport());
    ASSERT_FALSE(w.rows[10]->IsInViewport());
    for (ProbeRow* row : w.rows) row->skippedLayouts = row->fullLayouts = 0;
    const RECT farLabel = w.rows[900]->label->GetPos();
    const LONG farTop = w.rows[900]->GetPos().top;
    for (int i = 0; i < 50 && w.list->GetScrollPos().cy < 120; ++i) w.Wheel(1);
    const int dy = w.list->GetScrollPos().cy;
    ASSERT_GE(dy, 120);
    int laidOut = 0;
    for (ProbeRow* row : w.rows) laidOut += row->fullLayouts;
    // Only rows that came into view, not a thousand.
    EXPECT_LE(laidOut, 20);
    // A far row answers where the scroll put it, moved without its children.
    EXPECT_EQ(farTop - dy, w.rows[900]->GetPos().top);
    EXPECT_GT(w.rows[900]->skippedLayouts, 0);
    EXPECT_EQ(0, w.rows[900]->fullLayouts);
    EXPECT_TRUE(tktest::SameRect(farLabel, w.rows[900]->label->GetPos()));
    // Row 0 left the view once; a row now in view entered it once.
    EXPECT_EQ((std::vector<bool>{false}), w.rows[0]->viewport);
    const int shown = (dy + 100) / 40;
    EXPECT_EQ((std::vector<bool>{true}), w.rows[shown]->viewport);
    // A row brought into view again is laid out fully: its label sits in it.
    for (int i = 0; i < 50 && w.list->GetScrollPos().cy > 0; ++i) w.Wheel(-1);
    EXPECT_EQ(0, w.list->GetScrollPos().cy);
    EXPECT_EQ(w.rows[0]->GetPos().top, w.rows[0]->label->GetPos().top);
    EXPECT_EQ((std::vector<bool>{false, true}), w.rows[0]->viewport);
}

TEST(MessageItemBase, ForcedOrPendingFullLayoutAndEmptyRowsAreAlwaysLaidOut) {
    RowList w(50);
    ProbeRow* row = w.rows[40];
    const RECT away = row->GetPos();
    RECT further = away;
    ::OffsetRect(&further, 0, 80);
    struct Case {
        bool forced;
        bool needs;
        bool skipped;
    };
    const Case cases[] = {{false, false, true}, {true, false, false}, {false, true, false}};
    for (const Case& c : cases) {
        row->skippedLayouts = row->fullLayouts = 0;
        row->SetFullLayoutForced(c.forced);
        if (c.needs) row->SetNeedsFullLayout();
        // What waits inside a row that will skip its children waits for it.
        EXPECT_EQ(c.skipped, row->GetInterface(DuiLib::kChildLayoutDeferredInterface) != nullptr) << c.forced << c.needs;
        row->SetPos(further);
        EXPECT_EQ(c.skipped ? 1 : 0, row->skippedLayouts) << c.forced << c.needs;
        EXPECT_EQ(c.skipped ? 0 : 1, row->fullLayouts) << c.forced << c.needs;
        EXPECT_FALSE(row->NeedsFullLayout());
        EXPECT_EQ(c.forced, row->IsFullLayoutForced());  // SetPos never clears it
        row->SetPos(away);
    }
    row->SetFullLayoutForced(false);
    EXPECT_EQ(nullptr, w.rows[0]->GetInterface(DuiLib::kChildLayoutDeferredInterface));  // in view
    // A row that had no rectangle yet is laid out fully wherever it goes.
    ProbeRow* fresh = new ProbeRow;
    w.list->Add(fresh);
    fresh->SetPos(further);
    EXPECT_EQ(1, fresh->fullLayouts);
}

TEST(MessageItemBase, HidingAVisibleRowReportsLeavingOnce) {
    RowList w(5);
    ProbeRow* row = w.rows[1];
    ASSERT_TRUE(row->IsInViewport());
    row->SetVisible(false);
    row->SetVisible(false);
    EXPECT_EQ((std::vector<bool>{false}), row->viewport);
    // Leaving the paint manager always reports leaving.
    ProbeRow* other = w.rows[2];
    w.list->Remove(other, true);
    EXPECT_EQ(false, other->viewport.back());
    delete other;
}

TEST(MessageItemBase, SufficientlyVisibleByHowMuchOfTheRowShows) {
    RowList w(3);
    ProbeRow* row = w.rows[0];
    const RECT L = w.list->GetPos();
    struct Case {
        int top;
        int bottom;
        bool expected;
    };
    const Case cases[] = {
        {L.top + 10, L.top + 50, true},        // wholly inside
        {L.bottom - 60, L.bottom + 40, false},  // 60 px showing at the bottom: not more than 60
        {L.bottom - 61, L.bottom + 40, true},
        {L.top - 30, L.top + 20, false},  // 20 px showing at the top
        {L.top - 30, L.top + 21, true},
        {L.top - 100, L.bottom + 100, true},  // covers the list
    };
    for (const Case& c : cases) {
        row->SetFullLayoutForced(true);
        row->SetPos({L.left, c.top, L.right, c.bottom});
        EXPECT_EQ(c.expected, row->IsSufficientlyVisible()) << c.top << "," << c.bottom;
    }
    row->SetPos({L.left, L.bottom + 500, L.right, L.bottom + 540});
    EXPECT_FALSE(row->IsSufficientlyVisible());
}

TEST(MessageItemBase, EnsureVisibleScrollsOnlyRowsTallerThanTheThreshold) {
    RowList w(30);
    ProbeRow* row = w.rows[25];
    row->RequestEnsureVisible(40);  // exactly the row's height: stays
    w.list->NeedUpdate();
    w.host->Layout();
    EXPECT_FALSE(w.list->IsScrollAnchor(row));
    row->RequestEnsureVisible(39);
    w.list->NeedUpdate();
    w.host->Layout();
    EXPECT_TRUE(w.list->IsScrollAnchor(row));
}

// A part of a row that scrolled out of view still stands where it was last
// placed, in view; bringing that part into view goes by where the row is
// now, in either direction.
TEST(MessageItemBase, BringingAPartOfARowOutOfViewIntoViewScrollsToTheRow) {
    RowList w(30);
    struct Case {
        int shownAt;  // scroll position with the row in view
        int scrollTo;
        int row;
    };
    for (const Case c : {Case{0, 800, 0}, Case{1000, 0, 29}}) {
        w.list->SetScrollPos(SIZE{0, c.shownAt});
        w.host->Layout();
        w.list->SetScrollPos(SIZE{0, c.scrollTo});
        w.host->Layout();
        ProbeRow* row = w.rows[size_t(c.row)];
        const RECT view = w.list->GetPos();
        ASSERT_TRUE(row->GetPos().bottom <= view.top || row->GetPos().top >= view.bottom) << c.row;
        ASSERT_NE(row->GetChildrenLag().cy, 0) << c.row;
        w.list->EnsureItemVisible(row->label);
        w.list->NeedUpdate();
        w.host->Layout();
        const RECT label = row->label->GetPos();
        EXPECT_GE(label.top, view.top) << c.row;
        EXPECT_LE(label.bottom, view.bottom) << c.row;
        EXPECT_EQ(label.top, row->GetPos().top) << c.row;
    }
}

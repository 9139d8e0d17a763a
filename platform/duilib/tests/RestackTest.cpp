// Containers that stack incrementally: after each kind of change the
// children stand exactly where a container laying out everything puts them,
// and only the children a change reaches are measured, placed or moved.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "DuiTestSupport.h"

using namespace DuiLib;

namespace {

// A child that counts how often the layout measures, places and moves it.
class CountingChild : public CControlUI {
public:
    SIZE EstimateSize(SIZE szAvailable, bool bScaled) override {
        ++estimates;
        return CControlUI::EstimateSize(szAvailable, bScaled);
    }
    void SetPos(RECT rc, bool bNeedInvalidate) override {
        ++placements;
        CControlUI::SetPos(rc, bNeedInvalidate);
    }
    void Move(SIZE szOffset, bool bNeedInvalidate) override {
        ++moves;
        RECT rc = m_rcItem;
        OffsetRect(&rc, szOffset.cx, szOffset.cy);
        CControlUI::SetPos(rc, bNeedInvalidate);
    }
    void Reset() { estimates = placements = moves = 0; }
    int estimates = 0, placements = 0, moves = 0;
};

const RECT kArea = {10, 20, 210, 320};

// Child `i` of the containers compared: heights, paddings, one hidden, one
// floating, one wider than its share.
CountingChild* MakeChild(int i) {
    auto* c = new CountingChild;
    c->SetFixedHeight(15 + (i * 7) % 23);
    if (i % 5 == 1) c->SetPadding({0, 3, 0, 2});
    if (i % 9 == 4) c->SetFixedWidth(60);
    if (i == 7) c->SetVisible(false);
    if (i == 11) {
        c->SetFloat(true);
        c->SetFixedXY({5, 6});
        c->SetFixedWidth(30);
    }
    return c;
}

CVerticalLayoutUI* MakeContainer(bool incremental, int children) {
    auto* box = new CVerticalLayoutUI;
    box->SetIncrementalLayout(incremental);
    box->SetChildPadding(3);
    box->SetInset({2, 4, 2, 4});
    box->SetChildAlign(DT_CENTER);
    box->EnableScrollBar(true, false);
    for (int i = 0; i < children; ++i) box->Add(MakeChild(i));
    box->SetPos(kArea, false);
    box->SetScrollPos({0, 120});
    return box;
}

CountingChild* Child(CContainerUI* box, int i) { return static_cast<CountingChild*>(box->GetItemAt(i)); }

struct Change {
    const char* name;
    std::function<void(CContainerUI*)> apply;
    RECT area;
};

}  // namespace

TEST(Restack, EveryChangeLeavesTheChildrenWhereAFullLayoutPutsThem) {
    const RECT wider = {10, 20, 260, 320};
    const std::vector<Change> changes = {
        {"children added above", [](CContainerUI* b) { for (int i = 0; i < 3; ++i) b->AddAt(MakeChild(40 + i), 0); }, kArea},
        {"a child in the middle grows", [](CContainerUI* b) { b->GetItemAt(12)->SetFixedHeight(61); }, kArea},
        {"a child near the end shrinks", [](CContainerUI* b) { b->GetItemAt(27)->SetFixedHeight(4); }, kArea},
        {"one child hidden, another shown", [](CContainerUI* b) {
             b->GetItemAt(5)->SetVisible(false);
             b->GetItemAt(7)->SetVisible(true);
         }, kArea},
        {"padding changed", [](CContainerUI* b) { b->GetItemAt(9)->SetPadding({4, 5, 4, 6}); }, kArea},
        {"added in between and at the end", [](CContainerUI* b) {
             b->AddAt(MakeChild(50), 14);
             b->Add(MakeChild(51));
         }, kArea},
        {"a floating child added", [](CContainerUI* b) { b->AddAt(MakeChild(11), 3); }, kArea},
        {"added above and the child it lands on changes",
         [](CContainerUI* b) {
             b->AddAt(MakeChild(60), 0);
             b->GetItemAt(1)->SetFixedHeight(44);
         },
         kArea},
        {"the last child hidden", [](CContainerUI* b) { b->GetItemAt(b->GetCount() - 1)->SetVisible(false); }, kArea},
        {"a child that shares what is left added", [](CContainerUI* b) {
             auto* stretcher = new CountingChild;
             stretcher->SetMinHeight(12);
             b->AddAt(stretcher, 6);
             b->AddAt(MakeChild(80), 0);
         }, kArea},
        {"a child removed", [](CContainerUI* b) { b->RemoveAt(4); }, kArea},
        {"moved to another place", [](CContainerUI* b) { b->SetItemIndex(b->GetItemAt(2), 20); }, kArea},
        {"added above and the container widened", [](CContainerUI* b) { b->AddAt(MakeChild(70), 0); }, wider},
        {"everything shrinks so the bar goes", [](CContainerUI* b) {
             for (int i = 0; i < b->GetCount(); ++i) b->GetItemAt(i)->SetFixedHeight(1);
         }, kArea},
    };
    for (const Change& change : changes) {
        std::unique_ptr<CVerticalLayoutUI> incremental(MakeContainer(true, 30));
        std::unique_ptr<CVerticalLayoutUI> full(MakeContainer(false, 30));
        for (CContainerUI* box : {static_cast<CContainerUI*>(incremental.get()), static_cast<CContainerUI*>(full.get())}) {
            change.apply(box);
            box->SetPos(change.area, false);
        }
        ASSERT_EQ(full->GetCount(), incremental->GetCount()) << change.name;
        EXPECT_EQ(full->GetScrollPos().cy, incremental->GetScrollPos().cy) << change.name;
        EXPECT_EQ(full->GetScrollRange().cy, incremental->GetScrollRange().cy) << change.name;
        for (int i = 0; i < full->GetCount(); ++i) {
            EXPECT_EQ(duitest::RectText(full->GetItemAt(i)->GetPos()), duitest::RectText(incremental->GetItemAt(i)->GetPos()))
                << change.name << ", child " << i;
        }
    }
}

// Children added above: only they are measured and placed; the others are
// moved once by what was added (measured and placed again only when their
// own size changes).
TEST(Restack, OnlyTheChildrenAChangeReachesAreMeasuredPlacedOrMoved) {
    std::unique_ptr<CVerticalLayoutUI> box(MakeContainer(true, 30));
    for (int i = 0; i < box->GetCount(); ++i) Child(box.get(), i)->Reset();
    std::vector<CountingChild*> added;
    for (int i = 0; i < 3; ++i) {
        added.push_back(MakeChild(40 + i));
        box->AddAt(added.back(), 0);
    }
    box->SetPos(kArea, false);
    for (CountingChild* c : added) {
        EXPECT_EQ(1, c->estimates);
        EXPECT_EQ(1, c->placements);
    }
    for (int i = 3; i < box->GetCount(); ++i) {
        CountingChild* c = Child(box.get(), i);
        const bool stacked = c->IsVisible() && !c->IsFloat();
        EXPECT_EQ(0, c->estimates) << i;
        EXPECT_EQ(0, c->placements) << i;
        EXPECT_EQ(stacked ? 1 : 0, c->moves) << i;
    }

    // A child in the middle grows: those before it stay, those after move.
    for (int i = 0; i < box->GetCount(); ++i) Child(box.get(), i)->Reset();
    box->GetItemAt(15)->SetFixedHeight(70);
    box->SetPos(kArea, false);
    for (int i = 0; i < box->GetCount(); ++i) {
        CountingChild* c = Child(box.get(), i);
        const bool stacked = c->IsVisible() && !c->IsFloat();
        EXPECT_EQ(i == 15 ? 1 : 0, c->estimates) << i;
        EXPECT_EQ(i == 15 ? 1 : 0, c->placements) << i;
        EXPECT_EQ(i > 15 && stacked ? 1 : 0, c->moves) << i;
    }

    // Asked for a layout of everything, it measures and places every child.
    for (int i = 0; i < box->GetCount(); ++i) Child(box.get(), i)->Reset();
    box->NeedUpdate();
    box->SetPos(kArea, false);
    for (int i = 0; i < box->GetCount(); ++i) {
        CountingChild* c = Child(box.get(), i);
        EXPECT_EQ(c->IsVisible() ? 1 : 0, c->placements) << i;
    }
}

// The window's root re-stacks only the rows added; a row whose own children
// wait for a layout meanwhile still has them laid out in the same update.
TEST(Restack, ARootThatRestacksLeavesNothingWaitingInsideTheRowsItDoesNotPlace) {
    duitest::Surface s(L"<Window><VerticalLayout name=\"root\" vscrollbar=\"true\">"
                       L"<HorizontalLayout name=\"row0\" height=\"30\"><Label name=\"label0\" width=\"40\"/></HorizontalLayout>"
                       L"<HorizontalLayout name=\"row1\" height=\"30\"><Label name=\"label1\" width=\"40\"/></HorizontalLayout>"
                       L"</VerticalLayout></Window>");
    auto* root = static_cast<CContainerUI*>(s.Find(L"root"));
    ASSERT_TRUE(root != nullptr);
    root->SetIncrementalLayout(true);
    root->NeedUpdate();
    s.pm.UpdateLayout();
    s.Find(L"label1")->SetFixedWidth(90);
    auto* row = new CHorizontalLayoutUI;
    row->SetFixedHeight(30);
    root->Add(row);
    s.pm.UpdateLayout();
    const RECT label = s.Find(L"label1")->GetPos();
    EXPECT_EQ(90, label.right - label.left);
    EXPECT_FALSE(s.Find(L"row1")->IsUpdateNeeded());
    EXPECT_EQ(60, row->GetPos().top);
}

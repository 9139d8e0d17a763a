// The keyboard in the info side panel, with real key messages to the main
// window: arrows walk between headers and rows (bottom lines are passed
// over), right and left open and fold a section or step into and out of
// it, and a focus moved to a row makes it the list's current row.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "InfoPanelWindowFixture.h"

namespace {

class InfoFocus : public convtest::InfoPanelWindowTest {
protected:
    void SetUp() override {
        InfoPanelWindowTest::SetUp();
        if (HasFatalFailure()) return;
        OpenWithInfoShown();
    }
    int IndexOf(CChatMsgInfoItemBase* row) const {
        for (int i = 0; row && i < Info()->GetItemCount(); ++i)
            if (Info()->GetItemAt(i) == row) return i;
        return -1;
    }
    // The row that holds the keyboard focus (itself or a control in it).
    int FocusedRow() {
        for (DuiLib::CControlUI* up = Pm()->GetFocus(); up; up = up->GetParent())
            if (auto* row = dynamic_cast<CChatMsgInfoItemBase*>(up)) return IndexOf(row);
        return -1;
    }
    int CurrentRow() const { return Info()->GetList() ? Info()->GetList()->GetCurSel() : -1; }
    // The first header after `section`'s header.
    int NextHeaderAfter(int section) const {
        int index = -1;
        Info()->FindClassifiedTagItem(section, index);
        for (int i = index + 1; index >= 0 && i < Info()->GetItemCount(); ++i)
            if (dynamic_cast<CChatMsgInfoClassifiedTagItem*>(Info()->GetItemAt(i))) return i;
        return -1;
    }
};

// Up and down move between the folded sections' headers.
TEST_F(InfoFocus, ArrowsWalkTheHeadersOfFoldedSections) {
    CChatMsgInfoClassifiedTagItem* first = Header(kInfoDescription);
    ASSERT_NE(first, nullptr);
    first->FocusItem(true);
    ASSERT_TRUE(first->IsItemFocused());
    EXPECT_EQ(CurrentRow(), IndexOf(first));

    Key(VK_DOWN);
    EXPECT_EQ(FocusedRow(), IndexOf(Header(kInfoMembers)));
    EXPECT_TRUE(Header(kInfoMembers)->IsItemFocused());
    EXPECT_EQ(CurrentRow(), IndexOf(Header(kInfoMembers)));
    Key(VK_UP);
    EXPECT_TRUE(first->IsItemFocused());
    // Above the first header only the add-members row may stand.
    Key(VK_UP);
    EXPECT_EQ(FocusedRow(), IndexOf(first) > 0 ? IndexOf(first) - 1 : 0);
}

// Right opens a folded section from its header and steps into an open one;
// left on an open header folds it.
TEST_F(InfoFocus, RightOpensASectionAndStepsIntoItLeftFoldsIt) {
    CChatMsgInfoClassifiedTagItem* header = Header(kInfoDescription);
    ASSERT_NE(header, nullptr);
    header->FocusItem(true);
    Key(VK_RIGHT);
    ASSERT_FALSE(header->IsCollapsed());
    EXPECT_TRUE(header->IsItemFocused()) << "opening keeps the focus on the header";
    Key(VK_RIGHT);
    EXPECT_EQ(FocusedRow(), IndexOf(header) + 1) << "into the section's first row";

    header->FocusItem(true);
    Key(VK_LEFT);
    EXPECT_TRUE(header->IsCollapsed());
    EXPECT_TRUE(header->IsItemFocused());
}

// Moving up onto a bottom line focuses the row above it; moving down from
// the view-all row over the members' bottom line reaches the next header;
// left from a row of a section goes to its header.
TEST_F(InfoFocus, BottomLinesArePassedOverBothWays) {
    Expand(kInfoDescription);
    CChatMsgInfoClassifiedTagItem* members = Header(kInfoMembers);
    ASSERT_NE(members, nullptr);
    const int line = IndexOf(members) - 1;
    ASSERT_EQ(Info()->GetItemAt(line)->GetItemKind(), kInfoRowBottomLine);
    members->FocusItem(true);
    Key(VK_UP);
    EXPECT_EQ(FocusedRow(), line - 1) << "the description, above its line";

    Expand(kInfoMembers);
    auto* viewAll = Row<CChatMsgInfoViewAllItem>(kInfoMembers, kInfoRowViewAll);
    ASSERT_NE(viewAll, nullptr) << "the sample group has more than 20 members";
    ASSERT_EQ(Info()->GetItemAt(IndexOf(viewAll) + 1)->GetItemKind(), kInfoRowBottomLine);
    viewAll->FocusItem(true);
    ASSERT_TRUE(viewAll->IsItemFocused());
    Key(VK_DOWN);
    EXPECT_EQ(FocusedRow(), NextHeaderAfter(kInfoMembers));

    viewAll->FocusItem(true);
    Key(VK_LEFT);
    EXPECT_TRUE(members->IsItemFocused());
    EXPECT_FALSE(members->IsCollapsed()) << "left from a row only goes to the header";
}

// The panel's walk, called as the controller calls it: a bottom line gives
// the focus on in the direction it came from; outside the rows nothing
// moves.
TEST_F(InfoFocus, FocusOnABottomLineGoesOnInItsDirection) {
    Expand(kInfoDescription);
    int header = -1;
    Info()->FindClassifiedTagItem(kInfoDescription, header);
    const int line = header + 2;
    ASSERT_EQ(Info()->GetItemAt(line)->GetItemKind(), kInfoRowBottomLine);
    const struct {
        int index;
        bool down;
        int focused;
    } cases[] = {{line, true, line + 1}, {line, false, line - 1}, {header, true, header}};
    for (const auto& c : cases) {
        Info()->FocusItemAt(c.index, c.down);
        EXPECT_EQ(FocusedRow(), c.focused) << c.index << " " << c.down;
    }
    Info()->FocusItemAt(Info()->GetItemCount(), true);
    Info()->FocusItemAt(-1, false);
    EXPECT_EQ(FocusedRow(), header);
}

// Keys typed elsewhere are not the panel's, even while it has a current
// row whose keys it would take.
TEST_F(InfoFocus, KeysOutsideThePanelStayWhereTheyAre) {
    Expand(kInfoDescription);
    auto* description = Row<CChatMsgInfoItemBase>(kInfoDescription, kInfoRowDescription);
    ASSERT_NE(description, nullptr);
    description->FocusItem(true);
    ASSERT_EQ(CurrentRow(), IndexOf(description));
    ASSERT_NE(panel->composeBox, nullptr);
    panel->composeBox->SetFocus();
    Key(VK_LEFT);
    Key(VK_DOWN);
    EXPECT_EQ(Pm()->GetFocus(), panel->composeBox);
    EXPECT_EQ(CurrentRow(), IndexOf(description));
}

}  // namespace

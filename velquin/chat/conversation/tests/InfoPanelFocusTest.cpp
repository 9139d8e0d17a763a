// The keyboard and the pointer in the info side panel, with real key and
// mouse messages to the main window: arrows walk between headers and rows
// (bottom lines are passed over), through the partner's profile entries and
// the starred messages one by one; right and left open and fold a section
// or step into and out of it; a focus moved to a row makes it the list's
// current row; Ctrl+C follows the copy permission.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "InfoPanelWindowFixture.h"
#include "chat/conversation/info/CChatMsgInfoContactProfileItem.h"
#include "chat/services/CChatSessionService.h"
#include "chat/services/CChatUIManager.h"
#include "chat/services/tests/SampleIds.h"

namespace {

void ClearClipboard() {
    if (!::OpenClipboard(nullptr)) return;
    ::EmptyClipboard();
    ::CloseClipboard();
}

// The panel of the sample group, or of `Session()`, shown; the helpers find
// rows by their place in the panel's list.
class InfoFocus : public convtest::InfoPanelWindowTest {
protected:
    void SetUp() override {
        InfoPanelWindowTest::SetUp();
        if (HasFatalFailure()) return;
        OpenWithInfoShown(Session());
    }
    void TearDown() override {
        CopyAllowed(true);
        InfoPanelWindowTest::TearDown();
    }
    virtual Text Session() const { return Text(); }
    void CopyAllowed(bool allowed) { env.App().Messenger().chat.features[4] = allowed ? 1 : 0; }
    void CtrlC() { Key('C', {VK_CONTROL}); }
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
    int IndexOf(int section) const {
        int index = -1;
        Info()->FindClassifiedTagItem(section, index);
        return index;
    }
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
    // Above the first header only the add-members row may stand: it is
    // selected (a member row takes no focus of its own).
    Key(VK_UP);
    EXPECT_EQ(CurrentRow(), IndexOf(first) > 0 ? IndexOf(first) - 1 : 0);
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

// Down on the panel's last row leaves the focus there: it neither goes
// round to the top nor leaves the panel.
TEST_F(InfoFocus, DownOnTheLastRowStaysOnIt) {
    Expand(kInfoMoreOptions);
    const int last = Info()->GetItemCount() - 1;
    ASSERT_EQ(Info()->GetItemAt(last)->GetItemKind(), kInfoRowBottomLine);
    Info()->FocusItemAt(last - 1, true);
    ASSERT_EQ(FocusedRow(), last - 1);
    for (int i = 0; i < 3; ++i) {
        Key(VK_DOWN);
        EXPECT_EQ(FocusedRow(), last - 1) << i;
        EXPECT_EQ(CurrentRow(), last - 1) << i;
    }
}

// The starred section walked through the panel's own key filter: from its
// header into the first message, message by message (each marked and in
// view), back up and out to the header; Ctrl+C in the messages copies only
// with the permission.
TEST_F(InfoFocus, TheStarredSectionIsWalkedMessageByMessage) {
    Expand(kInfoStarred);
    // The conversation's own late focus (its compose box) comes first.
    drivenwnd::PumpFor(300);
    auto* starred = Row<CChatMsgInfoStarredMessagesList>(kInfoStarred, kInfoRowStarred);
    ASSERT_NE(starred, nullptr);
    const int count = starred->GetMessageCount();
    ASSERT_GT(count, 2);
    Header(kInfoStarred)->FocusItem(true);
    Key(VK_DOWN);
    ASSERT_TRUE(starred->HasFocusInList());
    EXPECT_EQ(starred->GetSelectedIndex(), 0);
    EXPECT_EQ(CurrentRow(), IndexOf(starred));
    DuiLib::CControlUI* body = Info()->GetList();
    for (int i = 1; i < count; ++i) {
        Key(VK_DOWN);
        ASSERT_EQ(starred->GetSelectedIndex(), i);
        CMessageItemBase* message = starred->GetMessageItemAt(i);
        EXPECT_TRUE(message->IsHot()) << i;
        EXPECT_FALSE(starred->GetMessageItemAt(i - 1)->IsHot()) << i;
        LayOut();
        EXPECT_GE(message->GetPos().top, body->GetPos().top) << i;
        EXPECT_LE(message->GetPos().top, body->GetPos().bottom) << i;
    }
    Key(VK_UP);
    EXPECT_EQ(starred->GetSelectedIndex(), count - 2);

    // The messages' own text selection is what the list copies.
    ASSERT_NE(starred->GetMessageList(), nullptr);
    starred->GetMessageList()->SelectAllItems();
    for (bool allowed : {true, false}) {
        SCOPED_TRACE(allowed);
        CopyAllowed(allowed);
        ClearClipboard();
        CtrlC();
        EXPECT_EQ(ReadClipboardText().empty(), !allowed);
    }

    for (int i = count - 3; i >= 0; --i) {
        Key(VK_UP);
        ASSERT_EQ(starred->GetSelectedIndex(), i);
    }
    Key(VK_UP);
    EXPECT_TRUE(Header(kInfoStarred)->IsItemFocused());
    EXPECT_FALSE(starred->GetMessageItemAt(0)->IsHot());
}

// The members section opened by its header's click shows member rows; the
// pointer on one makes it the hot row, and a click on it goes to the
// panel's controller, which opens the chat with that member.
TEST_F(InfoFocus, MemberRowsOfTheOpenedSectionHoverAndClick) {
    ASSERT_NE(Header(kInfoMembers), nullptr);
    Click(Header(kInfoMembers)->GetTagButton());
    ASSERT_FALSE(Header(kInfoMembers)->IsCollapsed());
    CChatSessionService* service = GetChatSessionService();
    ASSERT_NE(service, nullptr);
    CChatMsgInfoGroupMemberItem* member = nullptr;
    for (int i = 0; !member; ++i) {
        auto* row = Row<CChatMsgInfoGroupMemberItem>(kInfoMembers, kInfoRowMember, i);
        ASSERT_NE(row, nullptr) << "a member of the user's contacts";
        if (service->IsBuddyInContacts(row->GetMemberId()) && i > 0) member = row;
    }
    Hover(member);
    EXPECT_NE(member->GetPaintState(), CChatMsgInfoGroupMemberItem::kPaintNormal);
    const Text id = member->GetMemberId();
    Click(member->FindPart(L"layout_item_info"));
    CChatUIManager* chat = GetChatUIManagerImpl();
    ASSERT_NE(chat, nullptr);
    EXPECT_EQ(Text(chat->GetCurrentSessionId().c_str()).CompareNoCase(id), 0);
}

// The partner's panel of a one-to-one conversation.
class InfoFocusOneToOne : public InfoFocus {
protected:
    Text Session() const override { return sampleids::kBen; }
    CChatMsgInfoContactProfileItem* Profile() {
        Expand(kInfoProfile);
        return Row<CChatMsgInfoContactProfileItem>(kInfoProfile, kInfoRowProfile);
    }
};

// Up and down walk the profile's entries one by one; past the last the
// focus leaves for the next section's header, past the first for the
// profile's own header.
TEST_F(InfoFocusOneToOne, ArrowsWalkTheProfileEntriesAndLeaveTheRow) {
    CChatMsgInfoContactProfileItem* profile = Profile();
    ASSERT_NE(profile, nullptr);
    const int entries = profile->GetEntryCount();
    ASSERT_GT(entries, 2) << "the partner's title, phones and e-mail";
    profile->FocusItem(true);
    ASSERT_TRUE(profile->GetEntry(0)->IsFocused());
    for (int i = 1; i < entries; ++i) {
        Key(VK_DOWN);
        EXPECT_TRUE(profile->GetEntry(i)->IsFocused()) << i;
    }
    Key(VK_DOWN);
    EXPECT_EQ(FocusedRow(), NextHeaderAfter(kInfoProfile));

    profile->FocusItem(false);
    ASSERT_TRUE(profile->GetEntry(entries - 1)->IsFocused());
    for (int i = entries - 2; i >= 0; --i) {
        Key(VK_UP);
        EXPECT_TRUE(profile->GetEntry(i)->IsFocused()) << i;
    }
    Key(VK_UP);
    EXPECT_TRUE(Header(kInfoProfile)->IsItemFocused());
}

// Ctrl+C in a profile entry copies its selection only while copying is
// permitted; otherwise the panel takes the key and nothing is copied.
TEST_F(InfoFocusOneToOne, CtrlCInAProfileEntryFollowsTheCopyPermission) {
    CChatMsgInfoContactProfileItem* profile = Profile();
    ASSERT_NE(profile, nullptr);
    profile->FocusItem(true);
    DuiLib::CRichEditUI* entry = profile->GetEntry(0);
    const std::wstring text = entry->GetText().GetData();
    ASSERT_FALSE(text.empty());
    for (bool allowed : {true, false}) {
        SCOPED_TRACE(allowed);
        CopyAllowed(allowed);
        ClearClipboard();
        entry->SetSelAll();
        CtrlC();
        EXPECT_EQ(ReadClipboardText(), allowed ? text : std::wstring());
    }
}

}  // namespace

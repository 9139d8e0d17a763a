// The directory tab in the real main window, driven with real mouse and key
// messages: its sections in order with their captions, collapsing and
// expanding, the keys on sections and contacts, the selection kept across a
// rebuild, the rows' screen-reader state and the row pools.
#include "ContactsPageFixture.h"

#include "contacts/CContactsDetailController.h"
#include "contacts/CContactsDetailPanel.h"
#include "contacts/CContactsDirectoryModel.h"
#include "contacts/CContactsHintItem.h"
#include "contacts/ContactsDirectorySupport.h"
#include "controls/CNewAvatarUI.h"
#include "host/HostApp.h"
#include "menus/CSessionMenuHelper.h"
#include "notification/CNotificationCenter.h"
#include "richedit/CKVHLayoutUI.h"

using namespace contactstest;

namespace {

class DirectoryList : public ContactsPageTest {
protected:
    // The row's screen-reader state as the accessibility proxy asks it.
    DWORD AccState(int index) {
        CContactsItemBase* row = DirectoryPanel()->GetRowAt(index);
        DuiLib::CAccProxy* proxy = row ? row->GetAccProxyObject() : nullptr;
        return proxy ? proxy->GetControlStatus() : 0xFFFFFFFF;
    }
    void Key(UINT vk) {
        List()->SetFocus();
        drivenwnd::Key(Main(), vk);
        drivenwnd::Pump();
    }
    int Hovered() { return List()->GetHoveredIndex(); }
};

}  // namespace

TEST_F(DirectoryList, CategoryRowsTellScreenReadersTheirState) {
    DuiLib::CAccProxy::EnableAccessibility(true);
    CContactsDirectoryPanel* panel = DirectoryPanel();
    ASSERT_NE(panel, nullptr);
    // A collapsed row that is neither selected nor hovered, in a visible,
    // enabled directory: exactly "collapsed".
    int collapsed = -1;
    for (int i = 0; i < panel->GetRowCount() && collapsed < 0; ++i) {
        auto* row = dynamic_cast<CContactsCategoryItem*>(panel->GetRowAt(i));
        if (row && !row->IsExpanded() && !row->IsSelected() && !row->IsHot()) collapsed = i;
    }
    ASSERT_GE(collapsed, 0) << "the sample lists a collapsed section";
    EXPECT_EQ(AccState(collapsed), 0x400u);
    panel->SetCategoryExpanded(collapsed, true);
    EXPECT_EQ(AccState(collapsed), 0x200u);
    panel->SelectItemAt(collapsed);
    EXPECT_EQ(AccState(collapsed), 0x200u | 0x300006u);
    panel->SetEnabled(false);
    EXPECT_EQ(AccState(collapsed) & 0x1u, 0x1u);
    panel->SetEnabled(true);
    // Other rows are not answered here.
    const int title = 0;
    ASSERT_EQ(panel->GetRowAt(title)->GetKind(), kContactsItemGroupsCategory);
    EXPECT_EQ(AccState(title) & 0x400u, 0u);
    DuiLib::CAccProxy::EnableAccessibility(false);
}

TEST_F(DirectoryList, ClearedRowsAreReusedNotRebuilt) {
    CContactsDirectoryPanel* panel = DirectoryPanel();
    ASSERT_NE(panel, nullptr);
    panel->ClearList();
    const size_t buddies = panel->PooledBuddyRows();
    const size_t categories = panel->PooledCategoryRows();
    ASSERT_GT(buddies, 2u);
    std::vector<CContactsBuddyItem*> added;
    for (size_t i = 0; i < buddies; ++i) added.push_back(panel->AddBuddyItem(-1));
    EXPECT_EQ(panel->PooledBuddyRows(), 0u) << "every row came from the pool";
    // -1 appends; an index inserts there.
    CContactsBuddyItem* first = panel->AddBuddyItem(0);
    EXPECT_EQ(panel->GetRowAt(0), first);
    EXPECT_EQ(panel->GetRowAt(1), added.front());
    CContactsHintItem* hint = panel->AddHintItem(L"hint", -1, false);
    EXPECT_EQ(panel->GetRowAt(panel->GetRowCount() - 1), hint);
    EXPECT_FALSE(hint->IsEnabled()) << "a hint that is no link takes no selection";
    panel->RemoveItemAt(0);
    EXPECT_EQ(panel->PooledBuddyRows(), 1u);
    EXPECT_EQ(panel->PooledCategoryRows(), categories);
    EXPECT_TRUE(first->GetId().IsEmpty()) << "a pooled row comes back clean";
}

TEST_F(DirectoryList, RowsAreFoundByIdIgnoringCaseButSelectedByExactKey) {
    CContactsDirectoryPanel* panel = DirectoryPanel();
    ASSERT_NE(panel, nullptr);
    panel->ClearList();
    CContactsBuddyItem* row = panel->AddBuddyItem(-1);
    row->SetId(L"Ben.Ortiz@chat.kovrano.test");
    row->SetGroupId(L"Group.1");
    EXPECT_EQ(panel->FindItemById(L"ben.ortiz@CHAT.kovrano.test"), row);
    EXPECT_EQ(panel->FindBuddyItemByKey(L"group.1_ben.ortiz@chat.kovrano.test"), row);
    panel->SelectItemByKey(L"group.1_ben.ortiz@chat.kovrano.test");
    EXPECT_EQ(panel->GetCurSel(), -1) << "selection compares keys exactly";
    panel->SelectItemByKey(L"Group.1_Ben.Ortiz@chat.kovrano.test");
    EXPECT_EQ(panel->GetCurSel(), 0);
    EXPECT_EQ(panel->FindItemById(L"nobody"), nullptr);
    // Out of range asks nothing.
    EXPECT_EQ(panel->GetRowAt(5), nullptr);
    EXPECT_EQ(panel->GetItemText(-1), Text());
    Text id;
    EXPECT_FALSE(panel->GetBuddyIdAt(7, id));
}

// The contact is looked up in the contacts section (kind 0) only: a row of
// the same person in a later section is not it.
TEST_F(DirectoryList, FindingAContactSearchesTheContactsSectionOnly) {
    CContactsDirectoryPanel* panel = DirectoryPanel();
    ASSERT_NE(panel, nullptr);
    panel->ClearList();
    CContactsCategoryItem* contacts = panel->AddCategoryItem(0, nullptr);
    CContactsCategoryItem* company = panel->AddCategoryItem(2, nullptr);
    ASSERT_TRUE(contacts && company);
    contacts->SetExpanded(true);
    company->SetExpanded(true);
    // Ben under the contacts caption, a colleague under the company one.
    CContactsBuddyItem* ben = panel->AddBuddyItem(1);
    ASSERT_NE(ben, nullptr);
    ben->SetId(L"ben.ortiz@chat.kovrano.test");
    CContactsBuddyItem* colleague = panel->AddBuddyItem(-1);
    ASSERT_NE(colleague, nullptr);
    colleague->SetId(L"ada.quist@chat.kovrano.test");
    ASSERT_EQ(panel->GetRowAt(2), company);
    EXPECT_EQ(panel->FindBuddyInFirstGroup(L"BEN.ortiz@chat.kovrano.test"), ben);
    EXPECT_EQ(panel->FindBuddyInFirstGroup(L"ada.quist@chat.kovrano.test"), nullptr) << "listed in another section";
}

namespace {

// The first expanded category row with members; -1 for none.
int FirstExpandedSection(CContactsDirectoryPanel* panel) {
    for (int i = 0; panel && i < panel->GetRowCount(); ++i) {
        auto* row = dynamic_cast<CContactsCategoryItem*>(panel->GetRowAt(i));
        if (row && row->IsExpanded() && row->GetMemberCount() > 0 &&
            dynamic_cast<CContactsBuddyItem*>(panel->GetRowAt(i + 1))) {
            return i;
        }
    }
    return -1;
}

}  // namespace

TEST_F(DirectoryList, ClickingASectionCollapsesAndExpandsIt) {
    CContactsDirectoryPanel* panel = DirectoryPanel();
    const int section = FirstExpandedSection(panel);
    ASSERT_GE(section, 0);
    const Text caption = panel->GetItemText(section);
    const int rows = panel->GetRowCount();
    const int members = static_cast<CContactsCategoryItem*>(panel->GetRowAt(section))->GetMemberCount();
    ClickRow(section);
    EXPECT_FALSE(panel->IsCategoryExpanded(section));
    EXPECT_EQ(panel->GetRowCount(), rows - members);
    EXPECT_EQ(GetHostMessenger()->IsGroupExpanded(caption), 0) << "the flag is kept under the caption";
    EXPECT_EQ(panel->GetCurSel(), section) << "the header is selected";
    RunTimers();  // no double click
    ClickRow(section);
    EXPECT_TRUE(panel->IsCategoryExpanded(section));
    EXPECT_EQ(panel->GetRowCount(), rows);
    EXPECT_NE(GetHostMessenger()->IsGroupExpanded(caption), 0);
}

TEST_F(DirectoryList, LeftAndRightWalkSectionsAndTheirContacts) {
    CContactsDirectoryPanel* panel = DirectoryPanel();
    const int section = FirstExpandedSection(panel);
    ASSERT_GE(section, 0);
    const int rows = panel->GetRowCount();
    panel->FocusItemAt(section);
    Key(VK_RIGHT);  // expanded with members: into its first contact
    EXPECT_EQ(Hovered(), section + 1);
    EXPECT_TRUE(panel->IsCategoryExpanded(section));
    Key(VK_LEFT);  // from a contact: up to its section
    EXPECT_EQ(Hovered(), section);
    Key(VK_LEFT);  // an expanded section collapses
    EXPECT_FALSE(panel->IsCategoryExpanded(section));
    EXPECT_LT(panel->GetRowCount(), rows);
    Key(VK_LEFT);  // collapsed: nothing
    EXPECT_FALSE(panel->IsCategoryExpanded(section));
    Key(VK_RIGHT);  // a collapsed section expands
    EXPECT_TRUE(panel->IsCategoryExpanded(section));
    EXPECT_EQ(panel->GetRowCount(), rows);
    Key(VK_DOWN);
    EXPECT_EQ(Hovered(), section + 1) << "Down moves the keyboard focus, not the selection";
}

TEST_F(DirectoryList, ShiftF10OpensTheMenuOfTheSelectedContactOnly) {
    CContactsDirectoryPanel* panel = DirectoryPanel();
    const int section = FirstExpandedSection(panel);
    ASSERT_GE(section, 0);
    CSessionMenuHelper* menus = GetSessionMenuHelper();
    // The key as the paint manager hands it to the focused list (the main
    // window's own F10 handling is not the directory's).
    auto shiftF10 = [this, menus] {
        List()->SetFocus();
        DuiLib::TEventUI event;
        event.Type = DuiLib::UIEVENT_SYSKEY;
        event.pSender = List();
        event.wParam = VK_F10;
        event.chKey = VK_F10;
        event.wKeyState = MK_SHIFT;
        List()->Event(event);
        // The menu waits for the main window's loop: closed before pumping.
        menus->GetMainMenu()->Close();
        drivenwnd::Pump();
    };
    menus->Reset();
    panel->SelectItemAt(section);
    shiftF10();
    EXPECT_EQ(menus->GetLastShown().kind, CSessionMenuHelper::kNone) << "a section header has no menu";
    panel->SelectItemAt(section + 1);
    shiftF10();
    EXPECT_EQ(menus->GetLastShown().kind, CSessionMenuHelper::kContactMenu);
    EXPECT_EQ(menus->GetLastShown().id, panel->GetItemId(section + 1));
    menus->Reset();
}

TEST_F(DirectoryList, ASelectedContactStaysSelectedAcrossARebuild) {
    CContactsDirectoryPanel* panel = DirectoryPanel();
    const int section = FirstExpandedSection(panel);
    ASSERT_GE(section, 0);
    ClickRow(section + 1);
    const Text id = panel->GetItemId(section + 1);
    ASSERT_EQ(panel->GetCurSel(), section + 1);
    CContactsDetailController* detail =
        dynamic_cast<CContactsDetailController*>(Page()->FindChild(10831));
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->GetState(), 7) << "the contact shows in the detail pane";
    // The buddy list changed: the whole list is built again.
    CNotificationCenter::GetInstance().Send(NotifyCode::SessionListReloaded, 0, 1);
    drivenwnd::Pump();
    ASSERT_GE(panel->GetCurSel(), 0);
    EXPECT_EQ(panel->GetItemId(panel->GetCurSel()), id);
    EXPECT_EQ(detail->GetState(), 7);
    EXPECT_EQ(N(detail->GetShownContactId()), N(id));
}

// A room system is drawn with its pictures: the room-system mark on its row
// (a picture the module has, so it stays after painting) and the room's tile
// in the profile; its address shows whole after a contact whose rows
// shortened their texts.
TEST_F(DirectoryList, ARoomSystemShowsItsPicturesAndItsWholeAddress) {
    CContactsDirectoryPanel* panel = DirectoryPanel();
    auto* detail = static_cast<CContactsDetailPanel*>(PagePanel()->GetDetailView());
    ASSERT_NE(detail, nullptr);
    ClickRow(IndexOf(L"Ben Ortiz"));
    RunTimers();
    ASSERT_FALSE(detail->VisibleInfoRows().empty());
    const int rooms = IndexOf(L"Room systems");
    ASSERT_GE(rooms, 0) << ::testing::PrintToString(Rows());
    ClickRow(rooms);
    const int harbour = IndexOf(L"Harbour Room");
    ASSERT_GT(harbour, rooms) << ::testing::PrintToString(Rows());
    ClickRow(harbour);
    RunTimers();
    ::RedrawWindow(Main(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    auto* row = dynamic_cast<CContactsBuddyItem*>(panel->GetRowAt(harbour));
    ASSERT_TRUE(row && row->GetAvatar());
    EXPECT_NE(N(row->GetAvatar()->GetOverlayImage()).find("ICON_ROOM_SYSTEM.SVG"), std::string::npos)
        << "the mark is kept only when it could be drawn";
    auto* face = dynamic_cast<CNewAvatarUI*>(detail->FindNamed(L"ctr_avatar"));
    ASSERT_NE(face, nullptr);
    EXPECT_NE(face->GetPicture(), nullptr) << "the room's tile";
    const std::vector<CKVHLayoutUI*> info = detail->VisibleInfoRows();
    ASSERT_FALSE(info.empty());
    for (CKVHLayoutUI* each : info) {
        const std::wstring value = each->GetValue()->GetText().GetData();
        EXPECT_EQ(value.find(L"..."), std::wstring::npos) << N(value.c_str());
    }
}

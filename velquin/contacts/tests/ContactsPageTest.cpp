// The contacts page in the real main window: its header, tabs, the column
// widths beside the detail area, what the page does with the messenger's
// state and where its commands go.
#include "ContactsPageFixture.h"

#include <cstdlib>

#include "CTabBarUI.h"
#include "contacts/CContactsChannelController.h"
#include "contacts/CContactsChannelItem.h"
#include "contacts/CContactsChannelPanel.h"
#include "contacts/CContactsDetailPanel.h"
#include "contacts/CContactsMemberItem.h"
#include "contacts/CContactsDetailController.h"
#include "contacts/ContactsCommands.h"
#include "contacts/ContactsPayloads.h"
#include "chat/popups/CChatCreateCustomGroupWnd.h"
#include "controls/CBuddySelectBoxElementUI.h"
#include "controls/CBuddySelectBoxUI.h"
#include "container/CHVWndContainer.h"
#include "host/HostApp.h"
#include "notification/NotifyPayload.h"

using namespace contactstest;

namespace {

class ContactsPage : public ContactsPageTest {};

DuiLib::CControlUI* Named(CContactsPagePanel* panel, const wchar_t* name) {
    return panel ? panel->FindSubControl(name) : nullptr;
}

}  // namespace

TEST_F(ContactsPage, BuildsItsThreeChildViewsInsideThePage) {
    CContactsPageController* page = Page();
    ASSERT_NE(page, nullptr);
    ASSERT_NE(PagePanel(), nullptr);
    EXPECT_NE(dynamic_cast<CContactsDirectoryController*>(page->FindChild(10829)), nullptr);
    EXPECT_NE(dynamic_cast<CContactsChannelController*>(page->FindChild(10830)), nullptr);
    EXPECT_NE(dynamic_cast<CContactsDetailController*>(page->FindChild(10831)), nullptr);
    // The directory view stands in the page's first tab, the detail view
    // beside the left column.
    DuiLib::CTabLayoutUI* tabs = PagePanel()->GetTabPanel();
    ASSERT_NE(tabs, nullptr);
    EXPECT_EQ(tabs->GetCurSel(), 0);
    EXPECT_EQ(tabs->GetItemAt(0), static_cast<DuiLib::CControlUI*>(DirectoryPanel()));
    EXPECT_NE(PagePanel()->GetDetailView(), nullptr);
    EXPECT_EQ(N(static_cast<DuiLib::COptionUI*>(Named(PagePanel(), L"tbtn_directory"))->GetText().GetData()),
              "Contacts");
    EXPECT_EQ(N(static_cast<DuiLib::COptionUI*>(Named(PagePanel(), L"tbtn_channel"))->GetText().GetData()),
              "Channels");
    // Only the page's own names make children: an unknown class makes
    // nothing, an unknown id no child.
    const size_t children = page->ChildCount();
    EXPECT_EQ(page->CreateControlEx(L"SomethingElse", nullptr), nullptr);
    EXPECT_EQ(page->GetOrCreateChildController(10832), nullptr);
    EXPECT_EQ(page->ChildCount(), children);
}

TEST_F(ContactsPage, ColumnWidthsFollowThePanelWidth) {
    CContactsPagePanel* panel = PagePanel();
    ASSERT_NE(panel, nullptr);
    DuiLib::CControlUI* left = panel->GetLeftColumn();
    DuiLib::CControlUI* detail = panel->GetDetailView();
    ASSERT_NE(left, nullptr);
    ASSERT_NE(detail, nullptr);
    const struct {
        int width;
        int left;
        int detail;
    } cases[] = {{1200, 360, 0}, {731, 360, 0}, {730, 360, 370}, {700, 330, 370}, {651, 281, 370}, {650, 281, 370},
                 {400, 281, 370}};
    // Each row starts from the widths the row before left: a narrow panel
    // keeps them.
    for (const auto& c : cases) {
        panel->ApplyColumnWidths(c.width);
        EXPECT_EQ(left->GetFixedWidth(), c.left) << c.width;
        EXPECT_EQ(detail->GetFixedWidth(), c.detail) << c.width;
    }
    // Hidden, the detail area gives the left column the whole width.
    panel->SetDetailVisible(false);
    EXPECT_FALSE(detail->IsVisible());
    EXPECT_EQ(left->GetFixedWidth(), 0);
    panel->ApplyColumnWidths(1200);
    EXPECT_EQ(left->GetFixedWidth(), 0) << "no rule while the detail area is hidden";
}

TEST_F(ContactsPage, TheMainWindowsWidthSetsTheColumnsAsDrawn) {
    // A main window whose page is 700 logical units wide: the detail area
    // takes 370, the list the rest; wider, the list keeps 360.
    CContactsPagePanel* panel = PagePanel();
    ASSERT_NE(panel, nullptr);
    RECT window = {};
    ::GetWindowRect(Main(), &window);
    RECT client = {};
    ::GetClientRect(Main(), &client);
    const int frame = (window.right - window.left) - client.right;
    for (int pageWidth : {700, 1000}) {
        ::SetWindowPos(Main(), nullptr, 0, 0, pageWidth + frame, window.bottom - window.top,
                       SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        LayOut();
        ASSERT_EQ(panel->GetWidth(), pageWidth);
        const int leftWidth = panel->GetLeftColumn()->GetWidth();
        const int detailWidth = panel->GetDetailView()->GetWidth();
        if (pageWidth == 700) {
            EXPECT_EQ(detailWidth, 370);
            EXPECT_EQ(leftWidth, 330);
        } else {
            EXPECT_EQ(leftWidth, 360);
            EXPECT_EQ(detailWidth, pageWidth - 360 - 1) << "the rest beside the separator";
        }
    }
}

// The tabs fill their bar's height (the selected one is drawn whole) and
// the directory starts right under the header: no empty band above its
// first title.
TEST_F(ContactsPage, TheTabsFillTheirBarAndTheDirectoryFollowsTheHeader) {
    CContactsPagePanel* panel = PagePanel();
    ASSERT_NE(panel, nullptr);
    DuiLib::CControlUI* bar = Named(panel, L"tab_bar");
    DuiLib::CControlUI* header = Named(panel, L"hor_bar");
    DuiLib::CControlUI* list = Named(panel, L"list_directory");
    ASSERT_TRUE(bar && header && list);
    const RECT inset = static_cast<DuiLib::CContainerUI*>(bar)->GetInset(true);
    for (const wchar_t* name : {L"tbtn_directory", L"tbtn_channel"}) {
        DuiLib::CControlUI* tab = Named(panel, name);
        ASSERT_NE(tab, nullptr);
        EXPECT_EQ(tab->GetPos().top, bar->GetPos().top + inset.top) << N(name);
        EXPECT_EQ(tab->GetPos().bottom, bar->GetPos().bottom - inset.bottom) << N(name);
    }
    EXPECT_EQ(header->GetPos().bottom, bar->GetPos().bottom);
    EXPECT_EQ(list->GetPos().top, header->GetPos().bottom);
}

TEST_F(ContactsPage, TabButtonsSwitchTheLeftColumn) {
    CContactsPagePanel* panel = PagePanel();
    ASSERT_NE(panel, nullptr);
    auto* directory = static_cast<DuiLib::COptionUI*>(Named(panel, L"tbtn_directory"));
    auto* channels = static_cast<DuiLib::COptionUI*>(Named(panel, L"tbtn_channel"));
    ASSERT_NE(channels, nullptr);
    const RECT at = channels->GetPos();
    ASSERT_GT(at.right - at.left, 0) << "the tab is laid out";
    drivenwnd::Click(Main(), channels);
    drivenwnd::Pump();
    EXPECT_EQ(panel->GetTabPanel()->GetCurSel(), 1);
    EXPECT_EQ(directory->GetFixedWidth(), 100);
    EXPECT_EQ(channels->GetFixedWidth(), 108);
    EXPECT_EQ(directory->GetTextPadding().left, 8);
    drivenwnd::Click(Main(), directory);
    drivenwnd::Pump();
    EXPECT_EQ(panel->GetTabPanel()->GetCurSel(), 0);
    EXPECT_EQ(directory->GetFixedWidth(), 108);
    EXPECT_EQ(channels->GetFixedWidth(), 100);
    EXPECT_EQ(channels->GetTextPadding().right, 8);
}

TEST_F(ContactsPage, AddButtonsFollowTheMessengerState) {
    // (messenger state, add-contact policy, custom groups) -> "tbtn_add"
    // shown; the tab bar hides while chat is off, the title shows instead.
    CContactsPagePanel* panel = PagePanel();
    ASSERT_NE(panel, nullptr);
    HostMessenger& messenger = env.App().Messenger();
    const struct {
        int state;
        int policy;
        bool customGroups;
        bool addShown;
    } cases[] = {{1, 1, true, true}, {2, 2, false, false}, {2, 1, false, true}, {2, 2, true, true}};
    for (const auto& c : cases) {
        messenger.mode = c.state;
        messenger.chat.addContactCapability = c.policy;
        messenger.Data().contactsPage.customGroups = c.customGroups ? 1 : 2;
        CNotificationCenter::GetInstance().Send(NotifyCode::SignInStateChanged, 0, 0);
        EXPECT_EQ(panel->GetAddButton()->IsVisible(), c.addShown) << c.state << "," << c.policy;
        EXPECT_FALSE(panel->GetAddWithTextButton()->IsVisible());
        EXPECT_EQ(panel->GetTabBar()->IsVisible(), c.state != 2);
        EXPECT_EQ(panel->GetTitleLabel()->IsVisible(), c.state == 2);
        if (c.state == 2) {
            EXPECT_EQ(static_cast<DuiLib::CHorizontalTabBarUI*>(panel->GetTabBar())->GetSelectedIndex(), 0)
                << "the directory tab is chosen before the bar hides";
        }
    }
}

TEST_F(ContactsPage, LayoutModeShowsOrHidesTheDetailArea) {
    CContactsPagePanel* panel = PagePanel();
    ASSERT_NE(panel, nullptr);
    SetMainFrameLayoutMode(0);
    EXPECT_FALSE(panel->GetDetailView()->IsVisible());
    EXPECT_FALSE(panel->FindSubControl(L"sep_line")->IsVisible());
    SetMainFrameLayoutMode(1);
    EXPECT_TRUE(panel->GetDetailView()->IsVisible());
}

TEST_F(ContactsPage, CreateCustomGroupRequestOpensTheWindowWithWhatItCarries) {
    // Data and value may each be missing: the window opens with no contact
    // then.
    auto tokens = [] {
        std::vector<std::string> ids;
        auto* window = drivenwnd::WindowObject<CChatCreateCustomGroupWnd>(L"QPCreateCustomGroupWndClass");
        if (!window || !window->GetMembersBox()) return std::vector<std::string>{"no window"};
        for (CBuddySelectBoxElementUI* element : window->GetMembersBox()->Elements()) ids.push_back(N(element->GetId()));
        return ids;
    };
    const Text id = L"ben.ortiz@chat.kovrano.test";
    const Text source = L"Design";
    SendRecordsAt<NotifyCode::CreateCustomGroupRequested>(&id, &source);
    drivenwnd::Pump();
    EXPECT_EQ(tokens(), std::vector<std::string>{N(id)});
    SendRecordsAt<NotifyCode::CreateCustomGroupRequested>(nullptr, nullptr);
    drivenwnd::Pump();
    EXPECT_EQ(tokens(), std::vector<std::string>{});
}

// In the main window: a channel chosen on the channels tab shows its
// members, and the pointer over a contact's member row brings the shared
// buttons into that row, drawn inside it.
TEST_F(ContactsPage, APointedMemberRowShowsTheSharedButtons) {
    CContactsPagePanel* panel = PagePanel();
    ASSERT_NE(panel, nullptr);
    drivenwnd::Click(Main(), Named(panel, L"tbtn_channel"));
    LayOut();
    auto* channels = dynamic_cast<CContactsChannelController*>(Page()->FindChild(10830));
    auto* detail = dynamic_cast<CContactsDetailController*>(Page()->FindChild(10831));
    ASSERT_TRUE(channels && detail && channels->GetPanel() && detail->GetPanel());
    CContactsChannelItem* news = channels->GetPanel()->FindChannelItem(L"channel-news@conference.kovrano.test");
    ASSERT_NE(news, nullptr);
    drivenwnd::Click(Main(), news);
    LayOut();
    ASSERT_GT(detail->GetPanel()->GetMemberCount(), 0);
    CContactsMemberItem* ben = detail->GetPanel()->GetMemberItemAt(0, false);
    const RECT row = ben->GetPos();
    ::SendMessageW(Main(), WM_MOUSEMOVE, 0, MAKELPARAM((row.left + row.right) / 2, (row.top + row.bottom) / 2));
    // The window lays out and paints as it does by itself.
    drivenwnd::Pump();
    ::RedrawWindow(Main(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    drivenwnd::Pump();
    ASSERT_TRUE(ben->HoldsSharedButtons());
    SharedMemberButtons* set = SharedMemberButtons::Get();
    ASSERT_TRUE(set && set->IsComplete());
    int shown = 0;
    for (CNoDestroyButtonUI* button : set->buttons) {
        if (!button->IsVisible()) continue;
        ++shown;
        const RECT at = button->GetPos();
        EXPECT_EQ(at.right - at.left, 24);
        EXPECT_EQ(at.bottom - at.top, 24);
        EXPECT_LE(std::abs((at.top + at.bottom) - (row.top + row.bottom)), 2) << "at the row's middle";
        EXPECT_GE(at.left, row.left);
        EXPECT_LE(at.right, row.right);
        EXPECT_GE(at.top, row.top);
        EXPECT_LE(at.bottom, row.bottom);
        // Dark pictures on the row's light background (the white ones are
        // for a selected row's blue).
        const std::wstring picture = button->GetForeImage() ? button->GetForeImage() : L"";
        EXPECT_FALSE(picture.empty());
        EXPECT_EQ(picture.find(L"_LIGHT"), std::wstring::npos) << N(picture.c_str());
    }
    EXPECT_GE(shown, 2) << "chat and meet for a contact";
}

// The channel members window over the main window: the rows of each mode,
// paging, choosing people with the mouse and the keys, the requests to the
// messenger and the group events that close or refill it.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "MainWindowFixture.h"
#include "chat/popups/bench/LargeChannelData.h"
#include "chat/conversation/info/CChatMsgInfoGroupMemberItem.h"
#include "chat/popups/CChannelMembersActionWindow.h"
#include "chat/services/CChatDataManager.h"
#include "container/CHVWndContainer.h"
#include "controls/CBuddySelectBoxUI.h"
#include "core/tests/DrivenWindows.h"
#include "host/HostApp.h"
#include "host/HostEnvironment.h"
#include "notification/CNotificationCenter.h"
#include "notification/SinkPayloads.h"
#include "strings/ResourceStrings.h"

namespace {

using Text = Cmm::CStringT<wchar_t>;

const wchar_t kLaunch[] = L"group-launch@conference.kovrano.test";  // "Launch team", 25 members
const wchar_t kChen[] = L"chen.wei@chat.kovrano.test";
const wchar_t kDana[] = L"dana.kim@chat.kovrano.test";
const wchar_t kInes[] = L"ines.coelho@chat.kovrano.test";  // account type 1
const wchar_t kBen[] = L"ben.ortiz@chat.kovrano.test";      // a contact outside the team
const wchar_t kWindowClass[] = L"QPChannelMembersActionWindowClass";

class ChannelMembers : public pagetest::SampleMainWindowTest {
protected:
    ChannelMembers() {
        chatTab = false;
        signIn = true;
    }
    void SetUp() override {
        SampleMainWindowTest::SetUp();
        env.Log().Clear();
    }
    void TearDown() override {
        drivenwnd::Pump();
        SampleMainWindowTest::TearDown();
        drivenwnd::Pump();
    }
    HostMessenger& M() { return env.App().Messenger(); }
    CChannelMembersActionWindow* Open(const Text& channel, int mode) {
        CHVWndContainer::GetInstance().ShowChannelMembersActionWindow(Main(), channel, mode);
        auto* window = drivenwnd::WindowObject<CChannelMembersActionWindow>(kWindowClass);
        if (window) drivenwnd::LayOut(window->GetHWND(), window->GetPaintManager());
        return window;
    }
    static bool IsOpen() { return ::FindWindowW(kWindowClass, nullptr) != nullptr; }
    template <class T>
    static T* Control(CChannelMembersActionWindow* window, const wchar_t* name) {
        return drivenwnd::Named<T>(window->GetPaintManager(), name);
    }
    static Text TextOf(DuiLib::CControlUI* control) { return control ? Text(control->GetText().GetData()) : Text(); }
    static std::vector<Text> RowIds(CChannelMembersActionWindow* window) {
        std::vector<Text> ids;
        for (int i = 0; i < window->GetRowCount(); ++i)
            if (CChatMsgInfoGroupMemberItem* row = window->GetRowAt(i))
                if (row->IsVisible()) ids.push_back(row->GetMemberId());
        return ids;
    }
    static std::vector<std::wstring> Tokens(CChannelMembersActionWindow* window) {
        std::vector<Text> ids;
        window->GetSearchBox()->GetSelectedIdList(ids);
        return Wide(ids);
    }
    static std::vector<std::wstring> Wide(const std::vector<Text>& ids) {
        std::vector<std::wstring> out;
        for (const Text& id : ids) out.push_back(id.c_str());
        return out;
    }
    void ClickRow(CChannelMembersActionWindow* window, const Text& id) {
        CChatMsgInfoGroupMemberItem* row = window->FindRow(id);
        ASSERT_NE(row, nullptr);
        window->GetPaintManager()->FindControl(L"list_channel_members");
        auto* list = Control<DuiLib::CListUI>(window, L"list_channel_members");
        list->EnsureVisible(list->GetItemIndex(row));
        drivenwnd::LayOut(window->GetHWND(), window->GetPaintManager());
        Later();
        drivenwnd::Click(window->GetHWND(), row);
    }
    void ClickNamed(CChannelMembersActionWindow* window, const wchar_t* name) {
        drivenwnd::LayOut(window->GetHWND(), window->GetPaintManager());
        Later();
        drivenwnd::Click(window->GetHWND(), Control<DuiLib::CControlUI>(window, name));
        drivenwnd::Pump();
    }
    // Far from any earlier click: no double click.
    void Later() {
        static uint32_t tick = 1000000;
        tick += 100000;
        clock.SetTick(tick);
    }
    // A channel of `count` people (and the user first when asked).
    Text AddLargeGroup(int count, bool withUser = false) {
        const wchar_t* id = L"group-large@conference.kovrano.test";
        AddLargeChannel(env.App().EditData(), id, count, withUser);
        return id;
    }
};

TEST_F(ChannelMembers, ViewingListsEveryMemberUnderTheCountedTitleWithoutActions) {
    CChannelMembersActionWindow* window = Open(kLaunch, 2);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(RowIds(window).size(), 25u);
    EXPECT_EQ(TextOf(Control<DuiLib::CLabelUI>(window, L"label_channel_action_title")), Text(L"Members (25) of Launch team"));
    auto* actions = Control<DuiLib::CControlUI>(window, L"layout_actions");
    ASSERT_NE(actions, nullptr);
    EXPECT_FALSE(actions->IsVisible());
    // A row click chooses nobody while viewing.
    ClickRow(window, kDana);
    EXPECT_TRUE(Tokens(window).empty());
}

TEST_F(ChannelMembers, TheAccountOfTypeOneIsTaggedExternalNotAdmin) {
    CChannelMembersActionWindow* window = Open(kLaunch, 2);
    ASSERT_NE(window, nullptr);
    CChatMsgInfoGroupMemberItem* ines = window->FindRow(kInes);
    ASSERT_NE(ines, nullptr);
    ines->EnsureControls();
    auto* tag = dynamic_cast<DuiLib::CLabelUI*>(window->GetPaintManager()->FindSubControlByName(ines, L"label_admin_tag"));
    ASSERT_NE(tag, nullptr);
    EXPECT_TRUE(tag->IsVisible());
    EXPECT_EQ(TextOf(tag), Text(L"(") + LoadResString(15292) + Text(L")"));
    CChatMsgInfoGroupMemberItem* dana = window->FindRow(kDana);
    ASSERT_NE(dana, nullptr);
    EXPECT_FALSE(dana->IsAdmin());
}

TEST_F(ChannelMembers, AChannelOf450MembersPagesIn200RowBatches) {
    const Text id = AddLargeGroup(450);
    CChannelMembersActionWindow* window = Open(id, 2);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->GetRowCount(), 200);
    auto* list = Control<DuiLib::CListUI>(window, L"list_channel_members");
    ASSERT_NE(list, nullptr);
    for (int expected : {400, 450, 450}) {
        window->GetPaintManager()->SendNotify(list->GetVerticalScrollBar(), L"listscroll", 2, 0);
        EXPECT_EQ(window->GetRowCount(), expected);
    }
    // No member twice.
    std::vector<Text> ids = RowIds(window);
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(std::unique(ids.begin(), ids.end()), ids.end());
}

TEST_F(ChannelMembers, AssigningPagesOnWithoutTheUserOrARepeatedMember) {
    const Text id = AddLargeGroup(450, true);  // the user and 450 others
    CChannelMembersActionWindow* window = Open(id, 4);
    ASSERT_NE(window, nullptr);
    auto* list = Control<DuiLib::CListUI>(window, L"list_channel_members");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(window->GetRowCount(), 200);
    for (int expected : {400, 450}) {
        window->GetPaintManager()->SendNotify(list->GetVerticalScrollBar(), L"listscroll", 2, 0);
        EXPECT_EQ(window->GetRowCount(), expected);
    }
    std::vector<Text> ids = RowIds(window);
    EXPECT_EQ(std::find(ids.begin(), ids.end(), M().GetMyJid()), ids.end());
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(std::unique(ids.begin(), ids.end()), ids.end());
}

// Two letters search the contacts only; the third also asks the company
// directory another 500 ms later.
TEST_F(ChannelMembers, TheThirdLetterAlsoSearchesTheDirectoryAfterAPause) {
    CChannelMembersActionWindow* window = Open(kLaunch, 3);
    ASSERT_NE(window, nullptr);
    DuiLib::CRichEditUI* input = window->GetSearchBox()->GetInput();
    ASSERT_NE(input, nullptr);
    input->SetFocus();
    drivenwnd::Type(window->GetHWND(), L"be");
    timers.Advance(CChannelMembersActionWindow::kFilterMs + CChannelMembersActionWindow::kDirectoryMs + 100);
    EXPECT_EQ(env.Log().Count("Messenger.SearchDirectory"), 0);
    EXPECT_NE(window->FindRow(kBen), nullptr);
    drivenwnd::Type(window->GetHWND(), L"n");
    timers.Advance(CChannelMembersActionWindow::kFilterMs);
    EXPECT_EQ(env.Log().Count("Messenger.SearchDirectory"), 0);
    timers.Advance(CChannelMembersActionWindow::kDirectoryMs);
    EXPECT_EQ(env.Log().ArgsOf("Messenger.SearchDirectory"), L"ben");
}

TEST_F(ChannelMembers, AssigningNeverListsTheUserAndSendsTheChosenMembers) {
    CChannelMembersActionWindow* window = Open(kLaunch, 4);
    ASSERT_NE(window, nullptr);
    const std::vector<Text> ids = RowIds(window);
    EXPECT_EQ(ids.size(), 24u);  // the user is a member, not a row
    auto* action = Control<DuiLib::CButtonUI>(window, L"button_invite");
    ASSERT_NE(action, nullptr);
    EXPECT_FALSE(action->IsEnabled());
    EXPECT_EQ(TextOf(action), LoadResString(20356));
    ClickRow(window, kDana);
    ClickRow(window, kChen);
    ClickRow(window, kDana);  // twice: one token
    EXPECT_EQ(Tokens(window), (std::vector<std::wstring>{kDana, kChen}));
    EXPECT_TRUE(action->IsEnabled());
    ClickNamed(window, L"button_invite");
    EXPECT_EQ(env.Log().ArgsOf("Messenger.AssignGroupMembers"),
              std::wstring(kLaunch) + L"," + kDana + L";" + kChen);
    EXPECT_FALSE(IsOpen());
}

TEST_F(ChannelMembers, HandingOverRecordsTheChannelToLeave) {
    CChannelMembersActionWindow* window = Open(kLaunch, 5);
    ASSERT_NE(window, nullptr);
    ClickRow(window, kDana);
    ClickNamed(window, L"button_invite");
    EXPECT_EQ(env.Log().ArgsOf("Messenger.HandOverGroup"), std::wstring(kLaunch) + L"," + kDana);
    ASSERT_NE(GetChatDataManager(), nullptr);
    EXPECT_EQ(GetChatDataManager()->pendingLeaves, (std::vector<Text>{kLaunch}));
    EXPECT_FALSE(IsOpen());
}

TEST_F(ChannelMembers, AddingSendsTheTokensAndTheMembersAddedEventDropsThem) {
    CChannelMembersActionWindow* window = Open(kLaunch, 3);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(TextOf(Control<DuiLib::CLabelUI>(window, L"label_channel_action_title")), Text(L"Add members to Launch team"));
    // Members are offered greyed; others may be chosen.
    CChatMsgInfoGroupMemberItem* chen = window->FindRow(kChen);
    ASSERT_NE(chen, nullptr);
    EXPECT_TRUE(chen->IsHighlighted());
    ClickRow(window, kChen);
    EXPECT_TRUE(Tokens(window).empty());
    // External accounts are tagged and cannot be added.
    CChatMsgInfoGroupMemberItem* emil = window->FindRow(L"emil.novak@chat.kovrano.test");
    ASSERT_NE(emil, nullptr);
    EXPECT_TRUE(emil->IsAdmin());
    EXPECT_FALSE(emil->IsEnabled());
    ClickRow(window, L"emil.novak@chat.kovrano.test");
    EXPECT_TRUE(Tokens(window).empty());
    ASSERT_NE(window->FindRow(kBen), nullptr);
    ClickRow(window, kBen);
    EXPECT_EQ(Tokens(window), (std::vector<std::wstring>{kBen}));
    EXPECT_EQ(TextOf(Control<DuiLib::CButtonUI>(window, L"button_invite")), LoadResString(20352));
    ClickNamed(window, L"button_invite");
    EXPECT_EQ(env.Log().ArgsOf("Messenger.AddGroupMembers"), std::wstring(kLaunch) + L"," + kBen);
    EXPECT_FALSE(IsOpen());
    // The messenger tells every member (122).
    timers.Advance(M().chat.groupMembersDelayMs + 10);
    EXPECT_EQ(env.Log().Count("Event.GroupMembersAdded"), 1);
}

// Someone added to the channel while the window is open is then in the
// chat: offered greyed like the other members.
TEST_F(ChannelMembers, AMemberAddedMeanwhileIsOfferedGreyed) {
    CChannelMembersActionWindow* window = Open(kLaunch, 3);
    ASSERT_NE(window, nullptr);
    CChatMsgInfoGroupMemberItem* ben = window->FindRow(kBen);
    ASSERT_NE(ben, nullptr);
    EXPECT_FALSE(ben->IsHighlighted());
    ns_qumo_messager::IQumoMessenger::IdList ids;
    ids.push_back(kBen);
    ASSERT_NE(M().AddGroupMembers(kLaunch, ids), 0);
    timers.Advance(M().chat.groupMembersDelayMs + 10);
    ASSERT_TRUE(IsOpen());
    ben = window->FindRow(kBen);
    ASSERT_NE(ben, nullptr);
    EXPECT_TRUE(ben->IsHighlighted());
}

// Kept as written: the invite maximum stops only when exceeded.
TEST_F(ChannelMembers, TheInviteMaximumStopsOnlyAboveIt) {
    M().chat.newGroupSizeCap = 1;
    CChannelMembersActionWindow* window = Open(kLaunch, 3);
    ASSERT_NE(window, nullptr);
    ClickRow(window, kBen);
    auto* error = Control<DuiLib::CLabelUI>(window, L"label_add_channel_member_error_info");
    ASSERT_NE(error, nullptr);
    // One token at a maximum of one: sent.
    ClickNamed(window, L"button_invite");
    EXPECT_EQ(env.Log().Count("Messenger.AddGroupMembers"), 1);
    EXPECT_FALSE(IsOpen());

    window = Open(kLaunch, 3);
    ASSERT_NE(window, nullptr);
    std::vector<Text> free;
    for (const Text& id : RowIds(window))
        if (!window->FindRow(id)->IsHighlighted() && window->FindRow(id)->IsEnabled()) free.push_back(id);
    ASSERT_GE(free.size(), 2u);
    ClickRow(window, free[0]);
    ClickRow(window, free[1]);
    ASSERT_EQ(Tokens(window), Wide({free[0], free[1]}));
    error = Control<DuiLib::CLabelUI>(window, L"label_add_channel_member_error_info");
    ClickNamed(window, L"button_invite");
    EXPECT_EQ(env.Log().Count("Messenger.AddGroupMembers"), 1);
    EXPECT_TRUE(IsOpen());
    EXPECT_TRUE(error->IsVisible());
    EXPECT_EQ(TextOf(error), LoadResString(33614));
}

// Mended: an ended, moved or banner group event closes the window only for
// its own channel; signing out closes it always; a record-less event does
// nothing.
TEST_F(ChannelMembers, GroupEventsCloseTheWindowOnlyForItsOwnChannel) {
    const NotifyCode closing[] = {NotifyCode::GroupEnded, NotifyCode::MovedFromGroup, NotifyCode::GroupBanner};
    for (NotifyCode code : closing) {
        SCOPED_TRACE(static_cast<int>(code));
        ASSERT_NE(Open(kLaunch, 2), nullptr);
        GroupActionRecord other;
        other.third = L"channel-design@conference.kovrano.test";
        CNotificationCenter::GetInstance().Send(code, 0, reinterpret_cast<INT_PTR>(&other));
        CNotificationCenter::GetInstance().Send(code, 0, 0);
        drivenwnd::Pump();
        EXPECT_TRUE(IsOpen());
        GroupActionRecord own;
        own.third = kLaunch;
        CNotificationCenter::GetInstance().Send(code, 0, reinterpret_cast<INT_PTR>(&own));
        drivenwnd::Pump();
        EXPECT_FALSE(IsOpen());
    }
    ASSERT_NE(Open(kLaunch, 2), nullptr);
    CNotificationCenter::GetInstance().Send(NotifyCode::SignedOut, 0, 0);
    drivenwnd::Pump();
    EXPECT_FALSE(IsOpen());
}

TEST_F(ChannelMembers, RemovingTheUserClosesTheWindowAndOthersRefillIt) {
    CChannelMembersActionWindow* window = Open(kLaunch, 2);
    ASSERT_NE(window, nullptr);
    // Dana leaves the team: the list follows.
    ASSERT_TRUE(M().RemoveSessionMembers(kLaunch, {kDana}));
    timers.Advance(M().chat.groupMembersDelayMs + 10);
    EXPECT_EQ(window->FindRow(kDana), nullptr);
    EXPECT_EQ(RowIds(window).size(), 24u);
    EXPECT_TRUE(IsOpen());
    GroupActionRecord removed;
    removed.third = kLaunch;
    removed.members.push_back(MemberEntry{M().GetMyJid(), L"me", 0});
    CNotificationCenter::GetInstance().Send(NotifyCode::GroupMembersRemoved, 0, reinterpret_cast<INT_PTR>(&removed));
    drivenwnd::Pump();
    EXPECT_FALSE(IsOpen());
}

TEST_F(ChannelMembers, KeysMoveTheSelectionChooseAndClose) {
    CChannelMembersActionWindow* window = Open(kLaunch, 4);
    ASSERT_NE(window, nullptr);
    auto* list = Control<DuiLib::CListUI>(window, L"list_channel_members");
    ASSERT_NE(list, nullptr);
    drivenwnd::Key(window->GetHWND(), VK_DOWN);
    EXPECT_EQ(list->GetCurSel(), 0);
    drivenwnd::Key(window->GetHWND(), VK_UP);  // wraps to the last row
    EXPECT_EQ(list->GetCurSel(), window->GetRowCount() - 1);
    drivenwnd::Key(window->GetHWND(), VK_RETURN);
    ASSERT_EQ(Tokens(window).size(), 1u);
    EXPECT_EQ(Tokens(window)[0], std::wstring(window->GetRowAt(window->GetRowCount() - 1)->GetMemberId().c_str()));
    drivenwnd::Key(window->GetHWND(), VK_ESCAPE);
    drivenwnd::Pump();
    EXPECT_FALSE(IsOpen());
    // Events after the close reach nothing that is gone.
    GroupActionRecord added;
    added.third = kLaunch;
    CNotificationCenter::GetInstance().Send(NotifyCode::GroupMembersAdded, 0, reinterpret_cast<INT_PTR>(&added));
    CNotificationCenter::GetInstance().Send(NotifyCode::BuddiesChanged, 0, 0);
    timers.Advance(CChannelMembersActionWindow::kBuddyDataMs + 100);
    EXPECT_FALSE(IsOpen());
}

TEST_F(ChannelMembers, TypingFiltersTheMembersAfterThePause) {
    CChannelMembersActionWindow* window = Open(kLaunch, 2);
    ASSERT_NE(window, nullptr);
    DuiLib::CRichEditUI* input = window->GetSearchBox()->GetInput();
    ASSERT_NE(input, nullptr);
    input->SetFocus();
    drivenwnd::Type(window->GetHWND(), L"dana");
    EXPECT_EQ(RowIds(window).size(), 25u);  // not yet: 500 ms without typing
    timers.Advance(CChannelMembersActionWindow::kFilterMs);
    EXPECT_EQ(RowIds(window), (std::vector<Text>{kDana}));
}

TEST_F(ChannelMembers, ChoosingForAContactGroupOffersItsMembersOnly) {
    const wchar_t kReviewers[] = L"personal-group-1";  // Chen and Dana
    CChannelMembersActionWindow* window = Open(kReviewers, 6);
    ASSERT_NE(window, nullptr);
    std::vector<Text> ids = RowIds(window);
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (std::vector<Text>{kChen, kDana}));
    ClickRow(window, kChen);
    EXPECT_EQ(Tokens(window), (std::vector<std::wstring>{kChen}));
    CChatMsgInfoGroupMemberItem* chen = window->FindRow(kChen);
    ASSERT_NE(chen, nullptr);
    EXPECT_TRUE(chen->IsHighlighted());
    EXPECT_EQ(TextOf(Control<DuiLib::CButtonUI>(window, L"button_invite")), LoadResString(33221));
    ClickNamed(window, L"button_invite");
    EXPECT_EQ(env.Log().Count("Messenger.SetChosenGroupMembers"), 1);
}

}  // namespace

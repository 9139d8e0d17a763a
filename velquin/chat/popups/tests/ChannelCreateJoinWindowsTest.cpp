// The create-channel and join-channel windows over the main window, driven
// with mouse and key messages: the creation request with its options, name
// and limits, and the public-channel search with its pages and joins, each
// checked in the host stand-in's call log.
#include <gtest/gtest.h>
#include <windows.h>

#include <set>
#include <string>
#include <vector>

#include "Cmm/CmmClock.h"
#include "Cmm/CmmTestTimers.h"
#include "Cmm/CmmTime.h"
#include "Cmm/IHVUIProvider.h"
#include "ChannelWindowsFixture.h"
#include "chat/popups/CChatCreateChannelWnd.h"
#include "chat/popups/CChatJoinChannelPublicItem.h"
#include "chat/popups/CChatJoinChannelWnd.h"
#include "container/CHVWndContainer.h"
#include "controls/CBuddySelectBoxUI.h"
#include "core/tests/DrivenWindows.h"
#include "dialogs/CSimpleMessageDialog.h"
#include "entry/ModuleEntry.h"
#include "host/HostApp.h"
#include "host/HostEnvironment.h"
#include "list/CListUIEx.h"
#include "notification/CNotificationCenter.h"
#include "ptui/CHVPTUI.h"
#include "strings/ResourceStrings.h"

namespace {

using Text = Cmm::CStringT<wchar_t>;

const wchar_t kBen[] = L"ben.ortiz@chat.kovrano.test";
const wchar_t kChen[] = L"chen.wei@chat.kovrano.test";
const wchar_t kDana[] = L"dana.kim@chat.kovrano.test";
const wchar_t kMe[] = L"ada.lind@chat.kovrano.test";
const wchar_t kNews[] = L"channel-news@conference.kovrano.test";
const wchar_t kCoffee[] = L"channel-coffee@conference.kovrano.test";
const wchar_t kOpenSource[] = L"channel-opensource@conference.kovrano.test";
const wchar_t kNameError[] = L"res='input_box.svg?error' restype='QPIMGRES' corner='10,10,10,10'";

// Hears the session list's change (136).
class SessionListChanges : public INotifcationHandler {
public:
    SessionListChanges() { CNotificationCenter::GetInstance().Subscribe(NotifyCode::SessionListChanged, this); }
    ~SessionListChanges() override { CNotificationCenter::GetInstance().Unsubscribe(this); }
    void OnNotification(NotifyCode, UINT_PTR, INT_PTR) override { ++count; }
    int count = 0;
};

class ChannelWindows : public channeltest::ChannelWindowTest {
protected:
    // ---- create ----
    CChatCreateChannelWnd* OpenCreate() {
        CHVWndContainer::GetInstance().ShowCreateChannelWindow(Main());
        return drivenwnd::WindowObject<CChatCreateChannelWnd>(L"QPCreateChannelWndClass");
    }
    void TypeName(CChatCreateChannelWnd* window, const std::wstring& name) {
        auto* edit = Control<DuiLib::CRichEditUI>(window, L"edit_channel_name");
        ASSERT_NE(edit, nullptr);
        edit->SetFocus();
        drivenwnd::Type(window->GetHWND(), name.c_str());
    }
    static void Invite(CChatCreateChannelWnd* window, const std::vector<Text>& ids) {
        for (const Text& id : ids)
            window->GetInviteBox()->AddLayoutElement(id, id, window, window->GetPaintManager());
    }
    static std::vector<Text> People(int count) {
        std::vector<Text> ids;
        for (int i = 0; i < count; ++i) {
            Text id;
            id.Format(L"member%03d@chat.kovrano.test", i);
            ids.push_back(id);
        }
        return ids;
    }
    static bool CreateEnabled(CChatCreateChannelWnd* window) {
        auto* button = Control<DuiLib::CButtonUI>(window, L"button_create_channel");
        return button && button->IsEnabled();
    }

    // ---- join ----
    CChatJoinChannelWnd* OpenJoin() {
        CHVWndContainer::GetInstance().ShowJoinChannelWindow(Main());
        return drivenwnd::WindowObject<CChatJoinChannelWnd>(L"QPJoinChannelWndClass");
    }
    static std::vector<CChatJoinChannelPublicItem*> Rows(CChatJoinChannelWnd* window) {
        std::vector<CChatJoinChannelPublicItem*> rows;
        auto* list = Control<CListUIEx>(window, L"list_public_channel");
        for (int i = 0; list && i < list->GetCount(); ++i)
            if (auto* row = dynamic_cast<CChatJoinChannelPublicItem*>(list->GetItemAt(i))) rows.push_back(row);
        return rows;
    }
    static std::vector<Text> RowIds(CChatJoinChannelWnd* window) {
        std::vector<Text> ids;
        for (CChatJoinChannelPublicItem* row : Rows(window)) ids.push_back(row->channelId);
        return ids;
    }
    static CChatJoinChannelPublicItem* RowOf(CChatJoinChannelWnd* window, const Text& id) {
        for (CChatJoinChannelPublicItem* row : Rows(window))
            if (row->channelId == id) return row;
        return nullptr;
    }
    void Search(CChatJoinChannelWnd* window, const wchar_t* text) {
        auto* edit = Control<DuiLib::CRichEditUI>(window, L"edit_search_filter");
        ASSERT_NE(edit, nullptr);
        edit->SetFocus();
        drivenwnd::Type(window->GetHWND(), text);
    }
    // Hovers the row and clicks its Join button.
    void Join(CChatJoinChannelWnd* window, const Text& id) {
        CChatJoinChannelPublicItem* row = RowOf(window, id);
        ASSERT_NE(row, nullptr);
        drivenwnd::LayOut(window->GetHWND(), window->GetPaintManager());
        const RECT r = row->GetPos();
        ::SendMessageW(window->GetHWND(), WM_MOUSEMOVE, 0, MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2));
        drivenwnd::LayOut(window->GetHWND(), window->GetPaintManager());
        ASSERT_TRUE(row->GetJoinButton() && row->GetJoinButton()->IsVisible());
        ClickAt(window, row->GetJoinButton());
    }
};

// ---- create ---------------------------------------------------------------------------------

TEST_F(ChannelWindows, CreateOpensOverItsOwnerPrivateWithCreateOffAndTheFocusInTheName) {
    CChatCreateChannelWnd* window = OpenCreate();
    ASSERT_NE(window, nullptr);
    const HWND hwnd = window->GetHWND();
    EXPECT_TRUE(::IsWindowVisible(hwnd));
    EXPECT_EQ(::GetWindow(hwnd, GW_OWNER), Main());
    EXPECT_EQ(TextOf(window, L"label_create_channel_title"), LoadResString(20099));
    EXPECT_EQ(TextOf(window, L"button_create_channel"), LoadResString(20127));
    EXPECT_EQ(window->GetChannelType(), CChatCreateChannelWnd::kPrivate);
    EXPECT_TRUE(Control<DuiLib::COptionUI>(window, L"opt_private")->IsSelected());
    EXPECT_TRUE(Shown(window, L"checkbox_organization"));
    EXPECT_FALSE(CreateEnabled(window));
    EXPECT_EQ(window->GetPaintManager()->GetFocus(), Control<DuiLib::CControlUI>(window, L"edit_channel_name"));
    // Opened again: a new window.
    EXPECT_EQ(OpenCreate(), window);
    EXPECT_FALSE(::IsWindow(hwnd));
}

TEST_F(ChannelWindows, CreateIsOfferedForANameWithMoreThanBlanksWhateverPeopleAreChosen) {
    struct Case {
        const char* what;
        std::wstring typed;
        int people;
        bool enabled;
    };
    const Case cases[] = {
        {"nothing", L"", 0, false},
        {"blanks, with people", L"    ", 3, false},
        {"a name, nobody", L"Launch", 0, true},
        {"1,000 characters", std::wstring(1000, L'c'), 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CChatCreateChannelWnd* window = OpenCreate();
        ASSERT_NE(window, nullptr);
        Invite(window, People(c.people));
        TypeName(window, c.typed);
        EXPECT_EQ(CreateEnabled(window), c.enabled);
    }
}

TEST_F(ChannelWindows, PublicHidesTheOrganizationBoxAndPrivateShowsItWithItsOldState) {
    CChatCreateChannelWnd* window = OpenCreate();
    ASSERT_NE(window, nullptr);
    Click(window, L"checkbox_organization");
    EXPECT_TRUE(window->IsOrganizationOnly());
    Click(window, L"opt_public");
    EXPECT_EQ(window->GetChannelType(), CChatCreateChannelWnd::kPublic);
    EXPECT_FALSE(Shown(window, L"checkbox_organization"));
    Click(window, L"opt_private");
    EXPECT_TRUE(Shown(window, L"checkbox_organization"));
    EXPECT_TRUE(Control<DuiLib::CCheckBoxUI>(window, L"checkbox_organization")->IsSelected());
}

TEST_F(ChannelWindows, OrganizationOnlyTakesOutPeopleOfOtherOrganizationsAndTheTypedText) {
    M().channels.otherOrganization = {L"chen.wei@chat.kovrano.test"};
    CChatCreateChannelWnd* window = OpenCreate();
    ASSERT_NE(window, nullptr);
    Invite(window, {kBen, kChen, kDana});
    window->GetInviteBox()->GetInput()->SetText(L"da");
    Click(window, L"checkbox_organization");
    std::set<Text> chosen;
    window->GetInviteBox()->GetSelectedIds(chosen);
    EXPECT_EQ(chosen, (std::set<Text>{kBen, kDana}));
    EXPECT_EQ(Text(window->GetInviteBox()->GetInput()->GetText().GetData()), Text());
    // Clearing the box takes nobody out.
    M().channels.otherOrganization = {L"ben.ortiz@chat.kovrano.test"};
    Click(window, L"checkbox_organization");
    chosen.clear();
    window->GetInviteBox()->GetSelectedIds(chosen);
    EXPECT_EQ(chosen.size(), 2u);
}

// The options the messenger gets: 8 private for everyone, 12 private for the
// own organization, 14 public; the name trimmed and cut at 256 characters;
// the chosen people in ascending order, then the creator.
TEST_F(ChannelWindows, TheRequestCarriesTheChannelsOptionsNameAndMembers) {
    M().chat.createGroupAnswer = 1;
    struct Case {
        const char* what;
        std::wstring typed;
        bool organizationOnly;
        bool makePublic;
        std::wstring expect;
    };
    const Case cases[] = {
        {"private", L"  Design reviews ", false, false, L"Design reviews,8,"},
        {"own organization", L"Design reviews", true, false, L"Design reviews,12,"},
        {"public", L"Design reviews", true, true, L"Design reviews,14,"},
        {"300 characters", std::wstring(300, L'x'), false, false, std::wstring(256, L'x') + L",8,"},
        {"1,000 characters", std::wstring(1000, L'y'), false, true, std::wstring(256, L'y') + L",14,"},
    };
    int sent = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CChatCreateChannelWnd* window = OpenCreate();
        ASSERT_NE(window, nullptr);
        const HWND hwnd = window->GetHWND();
        Invite(window, {kDana, kBen});
        TypeName(window, c.typed);
        if (c.organizationOnly) Click(window, L"checkbox_organization");
        if (c.makePublic) Click(window, L"opt_public");
        Click(window, L"button_create_channel");
        ASSERT_EQ(env.Log().Count("Messenger.CreateGroup"), ++sent);
        EXPECT_EQ(env.Log().ArgsOf("Messenger.CreateGroup", sent - 1),
                  c.expect + kBen + L";" + kDana + L";" + kMe + L",0,0");
        drivenwnd::Pump();
        EXPECT_FALSE(::IsWindow(hwnd));
    }
}

TEST_F(ChannelWindows, ADoubleClickOnCreateSendsOneRequest) {
    M().chat.createGroupAnswer = 0;  // refused: the window stays for the second click
    CChatCreateChannelWnd* window = OpenCreate();
    ASSERT_NE(window, nullptr);
    TypeName(window, L"Design reviews");
    Click(window, L"button_create_channel");
    clock.SetTick(clock.GetTickCount() + 200);
    drivenwnd::Click(window->GetHWND(), Control<DuiLib::CControlUI>(window, L"button_create_channel"));
    EXPECT_EQ(env.Log().Count("Messenger.CreateGroup"), 1);
}

// Kept as the window has it: the invitation maximum counts the chosen
// people only and stops at the maximum itself; the member limit counts the
// creator too.
TEST_F(ChannelWindows, TheInviteMaximumAndTheMemberLimitsStopTheRequest) {
    M().chat.createGroupAnswer = 1;
    struct Case {
        const char* what;
        int people;
        int32_t inviteMaximum;  // negative: none
        int32_t privateLimit;   // negative: no limits given (200)
        bool makePublic;
        bool memberError;
        int nameError;  // string id, 0 none
        bool sent;
    };
    const Case cases[] = {
        {"five of five", 5, 5, -1, false, true, 0, false},
        {"four of five", 4, 5, -1, false, false, 0, true},
        {"200 and the creator over the default 200", 200, -1, -1, false, false, 2643, false},
        {"199 and the creator at the default 200", 199, -1, -1, false, false, 0, true},
        {"200 and the creator over a private 200", 200, -1, 200, false, false, 2643, false},
        {"public limit 500 takes 200", 200, -1, 200, true, false, 0, true},
    };
    int sent = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        M().chat.newGroupSizeCap = c.inviteMaximum;
        M().channels.privateLimit = c.privateLimit;
        M().channels.publicLimit = c.privateLimit < 0 ? -1 : 500;
        CChatCreateChannelWnd* window = OpenCreate();
        ASSERT_NE(window, nullptr);
        Invite(window, People(c.people));
        TypeName(window, L"All hands");
        if (c.makePublic) Click(window, L"opt_public");
        Click(window, L"button_create_channel");
        if (c.sent) ++sent;
        EXPECT_EQ(env.Log().Count("Messenger.CreateGroup"), sent);
        EXPECT_EQ(Shown(window, L"label_add_channel_member_error_info"), c.memberError);
        if (c.memberError) {
            EXPECT_EQ(TextOf(window, L"label_add_channel_member_error_info"), LoadResString(33614));
        }
        if (!c.sent) {
            EXPECT_EQ(TextOf(window, L"label_channel_error_info"), c.nameError ? LoadResString(c.nameError) : Text());
        }
    }
}

TEST_F(ChannelWindows, ATakenNameMarksTheNameAndAnotherRefusalSaysSo) {
    CChatCreateChannelWnd* window = OpenCreate();
    ASSERT_NE(window, nullptr);
    M().chat.createGroupAnswer = 1;
    TypeName(window, L" launch TEAM ");  // the sample's group "Launch team"
    Click(window, L"button_create_channel");
    EXPECT_EQ(env.Log().Count("Messenger.CreateGroup"), 1);
    EXPECT_TRUE(::IsWindowVisible(window->GetHWND()));
    auto* error = Control<DuiLib::CLabelUI>(window, L"label_channel_error_info");
    EXPECT_EQ(Text(error->GetText().GetData()), LoadResString(10801));
    EXPECT_TRUE(error->IsSupportTabStop());
    EXPECT_EQ(Text(Control<DuiLib::CRichEditUI>(window, L"edit_channel_name")->GetNormalImage()), Text(kNameError));
    // Typing again clears the error.
    Control<DuiLib::CRichEditUI>(window, L"edit_channel_name")->SetFocus();
    drivenwnd::Type(window->GetHWND(), L"s");
    EXPECT_EQ(Text(error->GetText().GetData()), Text());
    EXPECT_FALSE(error->IsSupportTabStop());

    M().chat.createGroupAnswer = 0;
    Click(window, L"button_create_channel");
    EXPECT_EQ(Text(error->GetText().GetData()), LoadResString(180));
}

TEST_F(ChannelWindows, AMadeChannelIsAnnouncedWithItsRecord) {
    M().chat.createGroupAnswer = 1;
    CChatCreateChannelWnd* window = OpenCreate();
    ASSERT_NE(window, nullptr);
    TypeName(window, L"Design reviews");
    Click(window, L"button_create_channel");
    const int before = M().GetGroupCount();
    Answer();
    EXPECT_EQ(env.Log().Count("Event.GroupCreated"), 1);
    EXPECT_EQ(M().GetGroupCount(), before + 1);
}

// ---- join -----------------------------------------------------------------------------------

TEST_F(ChannelWindows, JoinOpensWithThePublicChannelsOfAnEmptySearchAndMarksTheOnesTheUserIsIn) {
    CChatJoinChannelWnd* window = OpenJoin();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(env.Log().ArgsOf("PublicRoomSearch.StartSearch"), L",256");
    EXPECT_EQ(TextOf(window, L"label_join_channel_title"), LoadResString(20100));
    EXPECT_EQ(window->GetPaintManager()->GetFocus(), Control<DuiLib::CControlUI>(window, L"edit_search_filter"));
    EXPECT_TRUE(Rows(window).empty());
    Answer();
    EXPECT_EQ(RowIds(window), (std::vector<Text>{kNews, kCoffee, kOpenSource}));
    EXPECT_TRUE(RowOf(window, kNews)->isMember);
    EXPECT_FALSE(RowOf(window, kCoffee)->isMember);
    EXPECT_EQ(RowOf(window, kCoffee)->ownerName, Text(L"Dana Kim"));
    EXPECT_EQ(RowOf(window, kCoffee)->memberCount, 41);
    EXPECT_TRUE(Shown(window, L"list_public_channel"));
    EXPECT_FALSE(Shown(window, L"label_no_public_channel"));
}

TEST_F(ChannelWindows, EachChangeSearchesAgainAndALateAnswerOfAnOlderTextIsDropped) {
    CChatJoinChannelWnd* window = OpenJoin();
    ASSERT_NE(window, nullptr);
    Answer();
    Search(window, L"co");
    EXPECT_EQ(env.Log().ArgsOf("PublicRoomSearch.StartSearch", 2), L"co,256");
    Answer();
    EXPECT_EQ(RowIds(window), (std::vector<Text>{kCoffee}));

    // An answer whose search text is no longer the box's cancels the search
    // and leaves the list.
    M().SetSearchingForTest(true, "c");
    env.Log().Clear();
    window->OnPublicRoomSearchResult(0, 0, 0);
    EXPECT_EQ(env.Log().Count("PublicRoomSearch.CancelSearch"), 1);
    EXPECT_EQ(RowIds(window), (std::vector<Text>{kCoffee}));
    // So does an error code.
    M().SetSearchingForTest(true, "co");
    window->OnPublicRoomSearchResult(3, 0, 0);
    EXPECT_EQ(env.Log().Count("PublicRoomSearch.CancelSearch"), 2);
    EXPECT_EQ(RowIds(window), (std::vector<Text>{kCoffee}));
}

TEST_F(ChannelWindows, ASearchWithoutChannelsShowsTheEmptyLabelUntilTheNextSearch) {
    CChatJoinChannelWnd* window = OpenJoin();
    ASSERT_NE(window, nullptr);
    Search(window, L"zzz");
    Answer();
    EXPECT_TRUE(Shown(window, L"label_no_public_channel"));
    EXPECT_EQ(TextOf(window, L"label_no_public_channel"), LoadResString(20129));
    EXPECT_FALSE(Shown(window, L"list_public_channel"));
    drivenwnd::Key(window->GetHWND(), VK_BACK);
    EXPECT_FALSE(Shown(window, L"label_no_public_channel"));
    EXPECT_EQ(env.Log().ArgsOf("PublicRoomSearch.StartSearch", 4), L"zz,256");
}

TEST_F(ChannelWindows, FurtherPagesAreAskedForWhileTheServerHasThem) {
    M().channels.pageSize = 1;
    CChatJoinChannelWnd* window = OpenJoin();
    ASSERT_NE(window, nullptr);
    for (size_t page = 1; page <= 3; ++page) {
        Answer();
        EXPECT_EQ(Rows(window).size(), page);
    }
    Answer();
    EXPECT_EQ(RowIds(window), (std::vector<Text>{kNews, kCoffee, kOpenSource}));
    // The first page comes with the search, each further one when asked.
    EXPECT_EQ(env.Log().Count("PublicRoomSearch.SearchNextPage"), 2);
}

TEST_F(ChannelWindows, AJoinedChannelOpensAndTheWindowCloses) {
    SessionListChanges changes;
    CChatJoinChannelWnd* window = OpenJoin();
    ASSERT_NE(window, nullptr);
    const HWND hwnd = window->GetHWND();
    Answer();
    // A channel the user is in offers no Join.
    EXPECT_FALSE(RowOf(window, kNews)->GetJoinButton()->IsVisible());
    Join(window, kCoffee);
    EXPECT_EQ(env.Log().ArgsOf("PublicRoomSearch.JoinByKey"), std::wstring(kCoffee));
    ASSERT_EQ(window->GetPendingJoins().size(), 1u);
    EXPECT_EQ(window->GetPendingJoins().begin()->second.sent, 1);
    Answer();
    EXPECT_FALSE(::IsWindow(hwnd));
    EXPECT_GE(changes.count, 1);
    // The messenger holds the channel now, with the user in it.
    IHostGroup* group = M().GetGroup(kCoffee);
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->GetMembership(), 1);
}

TEST_F(ChannelWindows, AFailedJoinOrOneNeverSentShowsTheJoinResultAndHidesTheList) {
    struct Case {
        const char* what;
        int joinAnswer;
        int32_t joinCode;
        bool waits;  // the result shows only once the answer came
    };
    const Case cases[] = {
        {"refused by the server", 1, 4, true},
        {"never sent", 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        M().channels.joinAnswer = c.joinAnswer;
        M().channels.joinCode = c.joinCode;
        CChatJoinChannelWnd* window = OpenJoin();
        ASSERT_NE(window, nullptr);
        Answer();
        Join(window, kOpenSource);
        EXPECT_EQ(TextOf(window, L"label_join_result"), c.waits ? Text() : LoadResString(20128));
        Answer();
        EXPECT_TRUE(::IsWindowVisible(window->GetHWND()));
        EXPECT_EQ(TextOf(window, L"label_join_result"), LoadResString(20128));
        EXPECT_FALSE(Shown(window, L"list_public_channel"));
    }
}

TEST_F(ChannelWindows, AJoinTheChannelRefusesShowsTheMessageOnceAndLeavesTheWindow) {
    M().channels.joinFailure = 1;
    CChatJoinChannelWnd* window = OpenJoin();
    ASSERT_NE(window, nullptr);
    Answer();
    Join(window, kCoffee);
    Answer();
    drivenwnd::Pump();
    CSimpleMessageDialog* notice = CHVWndContainer::GetInstance().GetSimpleDialog();
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(::IsWindowVisible(notice->GetHWND()));
    EXPECT_TRUE(::IsWindowVisible(window->GetHWND()));
    EXPECT_EQ(TextOf(window, L"label_join_result"), Text());
    EXPECT_TRUE(Shown(window, L"list_public_channel"));
    // Other failure codes show nothing.
    window->OnPublicRoomSearchPair(ns_qumo_messager::PublicRoomSearchPair{7, L""});
    EXPECT_EQ(TextOf(window, L"label_join_result"), Text());
}

// The answer of a join this window did not send (another window's, or one
// it forgot) neither closes it nor reports a failure.
TEST_F(ChannelWindows, TheAnswerOfAJoinNotSentFromHereChangesNothing) {
    CChatJoinChannelWnd* window = OpenJoin();
    ASSERT_NE(window, nullptr);
    Answer();
    window->OnPublicRoomSearchState(kOpenSource, 0);
    window->OnPublicRoomSearchState(kOpenSource, 3);
    drivenwnd::Pump();
    EXPECT_TRUE(::IsWindowVisible(window->GetHWND()));
    EXPECT_EQ(TextOf(window, L"label_join_result"), Text());
    EXPECT_TRUE(Shown(window, L"list_public_channel"));
}

TEST_F(ChannelWindows, AnswersAfterTheWindowClosedChangeNothing) {
    CChatJoinChannelWnd* window = OpenJoin();
    ASSERT_NE(window, nullptr);
    Answer();
    Join(window, kCoffee);
    Click(window, L"button_close");
    drivenwnd::Pump();
    EXPECT_FALSE(::IsWindow(window->GetHWND()));
    // The late join still lands in the messenger; the window shows nothing.
    Answer();
    window->OnPublicRoomSearchResult(0, 0, 1);
    window->OnPublicRoomSearchState(kOpenSource, 0);
    window->OnPublicRoomSearchPair(ns_qumo_messager::PublicRoomSearchPair{1, L""});
    drivenwnd::Pump();
    IHostGroup* group = M().GetGroup(kCoffee);
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->GetMembership(), 1);
}

}  // namespace

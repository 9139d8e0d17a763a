// The chat list controller over the list pane in a real window, with the
// module started against the host stand-in's shipped sample.
#include <algorithm>
#include <map>
#include <set>

#include "ChatListPanelFixture.h"
#include "MainWindowFixture.h"
#include "Cmm/QumoAppPropData.h"
#include "chat/page/CChatListController.h"
#include "chat/page/CChatPageController.h"
#include "chat/page/ChatListKinds.h"
#include "chat/services/CChatSessionService.h"
#include "chat/services/CChatUIManager.h"
#include "chat/services/SessionUpdateKinds.h"
#include "container/CHVWndContainer.h"
#include "controls/CNewAvatarUI.h"
#include "strings/ResourceStrings.h"

namespace listtest {
namespace {

const wchar_t kBen[] = L"ben.ortiz@chat.kovrano.test";
const wchar_t kHana[] = L"hana.sato@chat.kovrano.test";
const wchar_t kDana[] = L"dana.kim@chat.kovrano.test";
const wchar_t kIvan[] = L"ivan.petrov@chat.kovrano.test";

// The chat UI manager as the list sees it: what it was asked to remove and
// which sessions are docked out.
class ListChatManager : public RecordingChatManager {
public:
    using RecordingChatManager::RecordingChatManager;
    bool RemoveSession(const WideText& id, int reason, int) override {
        removed.push_back(N(id) + "," + std::to_string(reason));
        return true;
    }
    bool IsDockedOut(const WideText& id) override { return docked.count(N(id)) != 0; }
    int ClearPendingChatNotice() override {
        ++noticesCleared;
        return 1;
    }
    std::vector<std::string> removed;
    int noticesCleared = 0;
    std::set<std::string> docked;
};

// The panel of a real list controller, as the root of its window.
class ChatListControllerTest : public ChatListPanelTest {
protected:
    std::unique_ptr<RecordingChatManager> MakeManager(IPTUIChatManager* real) override {
        return std::make_unique<ListChatManager>(real);
    }
    void MakePane() override {
        window = std::make_unique<PanelWindow>();
        list = std::make_unique<CChatListController>(nullptr);
        panel = static_cast<CChatListPanel*>(static_cast<DuiLib::CControlUI*>(list->CreateView(&window->pm)));
        window->panel = panel;
        window->pm.AttachDialog(panel);
        // A root control gets no DoInit from our paint manager; the page
        // that holds the pane gives it one.
        panel->DoInit();
        window->Layout();
    }
    ListChatManager* Lists() { return static_cast<ListChatManager*>(manager.get()); }
    ns_qumo_messager::qSessionInfo& Session(const wchar_t* id) {
        for (auto& s : env.App().Messenger().Data().sessions)
            if (s.id == id) return s;
        static ns_qumo_messager::qSessionInfo none;
        return none;
    }
    // Reloads at once and lets the re-sort run.
    void Reload() {
        list->ScheduleReload(false, true);
        timers.Advance(1000);
    }
    // A message of `id` sent `minutesAgo` before the test's now.
    void AddMessage(const wchar_t* id, int64_t minutesAgo) {
        ns_qumo_messager::qMessageInfo m;
        m.id.Format(L"t-%d", ++messageCount);
        m.sessionId = id;
        m.senderJid = id;
        m.body = L"hello";
        m.time = 1700000000 - minutesAgo * 60;
        env.App().Messenger().Data().messages.push_back(m);
    }
    int messageCount = 0;
    // The contact-request session as the messenger keeps it: its option is
    // read inverted, so option 1 means not starred.
    void ContactRequestSessionStarred(bool starred) {
        for (auto& s : env.App().Messenger().Data().sessions) {
            if (s.id == L"ContactRequestSessionID") {
                s.option = starred ? 0 : 1;
                return;
            }
        }
        ns_qumo_messager::qSessionInfo s;
        s.id = L"ContactRequestSessionID";
        s.listed = 0;
        s.option = starred ? 0 : 1;
        env.App().Messenger().Data().sessions.push_back(s);
    }
    std::vector<std::string> Order() {
        std::vector<std::string> out;
        for (int i = 0; i < panel->GetRowCount(); ++i) {
            CChatListItem* row = panel->GetRowAt(i);
            if (row->GetKind() == kChatListCategoryHeader)
                out.push_back("[header " + std::to_string(row->GetCategory()) + "]");
            else
                out.push_back(row->GetSessionId().IsEmpty() ? "[" + std::to_string(row->GetKind()) + "]"
                                                            : N(row->GetSessionId()));
        }
        return out;
    }
};

TEST_F(ChatListControllerTest, AReloadListsEverySessionByKindInItsCategoryUnderItsHeader) {
    Reload();
    struct Case {
        const wchar_t* id;
        int kind;
        int category;
    };
    const Case cases[] = {
        {kBen, kChatListPerson, kChatListOrdinary},
        {L"group-launch@conference.kovrano.test", kChatListGroup, kChatListOrdinary},
        {L"ada.lind@chat.kovrano.test", kChatListMyself, kChatListOrdinary},
        {kHana, kChatListPerson, kChatListStarred},
        {L"jo.mensah@chat.kovrano.test", kChatListPerson, kChatListKeptApart},
    };
    for (const Case& c : cases) {
        CChatListItem* row = panel->FindSessionItem(c.id);
        ASSERT_NE(row, nullptr) << N(c.id);
        EXPECT_EQ(row->GetKind(), c.kind) << N(c.id);
        EXPECT_EQ(row->GetCategory(), c.category) << N(c.id);
    }
    // Each category's run starts with its header, in category order.
    int lastCategory = 0;
    for (int i = 0; i < panel->GetRowCount(); ++i) {
        CChatListItem* row = panel->GetRowAt(i);
        if (row->GetCategory() != lastCategory) {
            EXPECT_EQ(row->GetKind(), kChatListCategoryHeader) << i;
            EXPECT_GT(row->GetCategory(), lastCategory) << i;
            lastCategory = row->GetCategory();
        }
    }
    for (int category : {1, 2, 3}) EXPECT_NE(list->FindCategoryHeader(category), nullptr) << category;
    std::vector<Cmm::CStringT<wchar_t>> ids;
    list->CollectListedIds(ids);
    EXPECT_GE(ids.size(), 12u);
    int withId = 0;
    for (int i = 0; i < panel->GetRowCount(); ++i) withId += !panel->GetRowAt(i)->GetSessionId().IsEmpty();
    EXPECT_EQ(ids.size(), static_cast<size_t>(withId));
}


// The fixed entries have no session id, so nothing refreshes them by id
// later: they show their name and icon from the moment they are listed.
TEST_F(ChatListControllerTest, FixedEntriesShowTheirNameAndIconOnceListed) {
    Reload();
    struct Case {
        int kind;
        int title;
        const wchar_t* image;
    };
    const Case cases[] = {
        {kChatListStarredEntry, 11002, L"STARRED_MESSAGE_SHAPE_"},
        {kChatListAllFilesEntry, 11023, L"STARRED_ALL_FILES_"},
        {kChatListContactRequestsEntry, 2763, L"SYSTEM_NOTIFICATION_"},
    };
    for (const Case& c : cases) {
        CChatListItem* row = panel->FindRowByKind(c.kind);
        ASSERT_NE(row, nullptr) << c.kind;
        const CChatListItem::Controls& ui = row->GetControls();
        ASSERT_TRUE(ui.name && ui.avatar) << c.kind;
        EXPECT_FALSE(LoadResString(c.title).IsEmpty()) << c.title;
        EXPECT_EQ(N(Text(ui.name->GetText().GetData())), N(LoadResString(c.title))) << c.kind;
        EXPECT_NE(std::wstring(ui.avatar->GetOverlayImage().c_str()).find(c.image), std::wstring::npos) << c.kind;
    }
}


// The row order inside a category follows the comparator: in the ordinary
// category mentions first, then (with the setting) unread rows, then the
// latest message, then the name; the starred category by name.
TEST_F(ChatListControllerTest, RowsAreOrderedByTheComparator) {
    struct Case {
        const char* name;
        bool unreadFirst;
        std::vector<std::string> expected;  // the first rows of the ordinary category
    };
    // Dana: 3 unread, oldest; Ivan: 1 unread; Ben: newest, no unread;
    // Fatima: a mention.
    const Case cases[] = {
        {"time", false, {"fatima.haddad@chat.kovrano.test", "ben.ortiz@chat.kovrano.test"}},
        {"unread first", true, {"fatima.haddad@chat.kovrano.test", "ivan.petrov@chat.kovrano.test",
                                "dana.kim@chat.kovrano.test"}},
    };
    for (const Case& c : cases) {
        env.App().Messenger().Data().sessions.clear();
        env.App().Messenger().Data().messages.clear();
        auto add = [&](const wchar_t* id, int unread, int mentions, int64_t minutesAgo) {
            ns_qumo_messager::qSessionInfo s;
            s.id = id;
            s.name = id;
            s.unreadCount = unread;
            s.mentionCount = mentions;
            env.App().Messenger().Data().sessions.push_back(s);
            AddMessage(id, minutesAgo);
        };
        add(kDana, 3, 0, 300);
        add(kIvan, 1, 0, 200);
        add(kBen, 0, 0, 1);
        add(L"fatima.haddad@chat.kovrano.test", 0, 1, 400);
        list->ClearList();
        panel->SetUnreadFirst(c.unreadFirst);
        Reload();
        std::vector<std::string> order = Order();
        auto header = std::find(order.begin(), order.end(), "[header 2]");
        ASSERT_NE(header, order.end()) << c.name;
        std::vector<std::string> got(header + 1, header + 1 + std::min<size_t>(c.expected.size(), order.end() - header - 1));
        EXPECT_EQ(got, c.expected) << c.name;
    }
}

TEST_F(ChatListControllerTest, ListWidthsAreClampedAndDerivedFromTheWindow) {
    const int separator = panel->GetSeparatorWidth();
    struct Case {
        int window;
        int expected;
    };
    for (const Case& c : {Case{800, 220}, Case{960, 220}, Case{1020, 230}, Case{1079, 239}, Case{1080, 240},
                          Case{1900, 240}})
        EXPECT_EQ(CChatListController::DefaultListWidth(c.window, separator), separator + c.expected) << c.window;
}

TEST_F(ChatListControllerTest, ThemeSettingsMapToTheListsThemes) {
    for (auto c : {std::pair<int, int>{0, 2}, {1, 1}, {2, 3}, {5, 0}}) {
        CNotificationCenter::GetInstance().Send(NotifyCode::ThemeChanged, static_cast<UINT_PTR>(c.first), 0);
        EXPECT_EQ(list->GetTheme(), c.second) << c.first;
        EXPECT_EQ(panel->GetTheme(), c.second) << c.first;
    }
}

TEST_F(ChatListControllerTest, AnExistingOrDockedOutSessionGetsNoNewRow) {
    Reload();
    const int rows = panel->GetRowCount();
    EXPECT_EQ(list->AddOrUpdateSessionItem(kBen), panel->FindSessionItem(kBen));
    EXPECT_EQ(panel->GetRowCount(), rows);
    list->RemoveSessionItem(kIvan, 0);
    Lists()->docked.insert(N(kIvan));
    EXPECT_EQ(list->AddOrUpdateSessionItem(kIvan), nullptr);
    Lists()->docked.clear();
    EXPECT_NE(list->AddOrUpdateSessionItem(kIvan), nullptr);
    // The user's own chat never goes to the third category.
    EXPECT_EQ(panel->FindSessionItem(L"ada.lind@chat.kovrano.test")->GetCategory(), kChatListOrdinary);
    list->ClearList();
    EXPECT_EQ(panel->GetRowCount(), 0);
    EXPECT_TRUE(list->GetCurrentId().IsEmpty());
}

// A new message for a row low in the list moves it up at the next re-sort.
TEST_F(ChatListControllerTest, ANewMessageReSortsItsRow) {
    Reload();
    int64_t newest = 0;
    for (const auto& m : env.App().Messenger().Data().messages) newest = std::max(newest, m.time);
    AddMessage(kDana, (1700000000 - newest) / 60 - 1);  // a minute after the newest
    list->UpdateSessionItem(kDana, SessionUpdate::MessageArrived);
    CNotificationCenter::GetInstance().Send(NotifyCode::SessionListResort, 0, 0);
    std::vector<std::string> order = Order();
    auto header = std::find(order.begin(), order.end(), "[header 2]");
    ASSERT_NE(header, order.end());
    auto dana = std::find(order.begin(), order.end(), N(kDana));
    auto fatima = std::find(order.begin(), order.end(), "fatima.haddad@chat.kovrano.test");
    EXPECT_EQ(fatima, header + 1);  // the mention stays first
    std::string all;
    for (const std::string& one : order) all += one + " ";
    EXPECT_EQ(dana, header + 2) << all;
}

// Starring through the back end (StarredSessionsChanged) moves the row to the
// starred category; unstarring moves it back.
TEST_F(ChatListControllerTest, StarringMovesARowBetweenTheStarredAndOrdinaryCategories) {
    Reload();
    ASSERT_EQ(panel->FindSessionItem(kBen)->GetCategory(), kChatListOrdinary);
    Session(kBen).option = 1;
    Session(kBen).listed = 1;
    CNotificationCenter::GetInstance().Send(NotifyCode::StarredSessionsChanged, 0, 0);
    ASSERT_NE(panel->FindSessionItem(kBen), nullptr);
    EXPECT_EQ(panel->FindSessionItem(kBen)->GetCategory(), kChatListStarred);
    Session(kBen).option = 0;
    for (auto& session : env.App().Messenger().Data().sessions) session.listed = session.option;
    CNotificationCenter::GetInstance().Send(NotifyCode::StarredSessionsChanged, 0, 0);
    ASSERT_NE(panel->FindSessionItem(kBen), nullptr);
    EXPECT_EQ(panel->FindSessionItem(kBen)->GetCategory(), kChatListOrdinary);
}

// A row's close button removes its conversation only in the ordinary
// category; the user's removal of the current row opens the next one.
TEST_F(ChatListControllerTest, CloseButtonsActOnlyInTheOrdinaryCategory) {
    Reload();
    for (const wchar_t* id : {kHana, L"jo.mensah@chat.kovrano.test", kBen}) {
        CChatListItem* row = panel->FindSessionItem(id);
        ASSERT_NE(row, nullptr);
        list->OnViewEvent(kChatListEventButton, kChatListButtonClose, reinterpret_cast<INT_PTR>(row), nullptr);
    }
    EXPECT_EQ(Lists()->removed, (std::vector<std::string>{N(kBen) + ",0"}));

    Lists()->current = kBen;
    Lists()->opened.clear();
    list->SelectSession(kBen, false);
    list->RemoveSessionItem(kBen, 0);
    EXPECT_EQ(panel->FindSessionItem(kBen), nullptr);
    EXPECT_EQ(Lists()->opened.size(), 1u);  // the row now selected is opened
    EXPECT_EQ(list->IsRemovalInProgress(), 0);
}

// The host listing one session twice, or under ids that differ only in
// case, gives it one row.
TEST_F(ChatListControllerTest, DuplicateAndCaseVariantIdsMakeOneRow) {
    Reload();
    const int rows = panel->GetRowCount();
    for (const wchar_t* id : {kBen, L"BEN.ORTIZ@chat.kovrano.test", L"Ben.Ortiz@Chat.Kovrano.Test"})
        EXPECT_EQ(list->AddOrUpdateSessionItem(id), panel->FindSessionItem(kBen)) << N(id);
    EXPECT_EQ(panel->GetRowCount(), rows);
    // Unknown ids and empty ids make nothing either.
    EXPECT_EQ(list->AddOrUpdateSessionItem(L"nobody@chat.kovrano.test"), nullptr);
    EXPECT_EQ(list->AddOrUpdateSessionItem(L""), nullptr);
    list->UpdateSessionItem(L"nobody@chat.kovrano.test", SessionUpdate::ListReloaded);
    list->RemoveSessionItem(L"nobody@chat.kovrano.test", 0);
    EXPECT_EQ(panel->GetRowCount(), rows);
}


// The contact-requests entry shows for a starred contact-request session, or
// while requests exist, unless the messenger keeps a pending count and
// nothing waits; its category follows the star.
TEST_F(ChatListControllerTest, TheContactRequestsEntryFollowsTheRequestsAndTheStar) {
    struct Case {
        const char* name;
        bool starred;
        bool requests;
        int keepsCount;
        bool allAnswered;
        int expected;  // the entry's category, 0 for none
    };
    const Case cases[] = {
        {"starred, no requests", true, false, 0, false, kChatListStarred},
        {"requests waiting", false, true, 0, false, kChatListOrdinary},
        {"requests waiting, count kept", false, true, 1, false, kChatListOrdinary},
        {"all answered, no count kept", false, true, 0, true, kChatListOrdinary},
        {"all answered, count kept", false, true, 1, true, 0},
        {"no requests", false, false, 0, false, 0},
    };
    const auto requests = env.App().Messenger().Data().contactRequests;
    ASSERT_FALSE(requests.empty());
    for (const Case& c : cases) {
        list->ClearList();
        ContactRequestSessionStarred(c.starred);
        auto& data = env.App().Messenger().Data().contactRequests;
        data = c.requests ? requests : decltype(requests)();
        for (auto& r : data)
            if (c.allAnswered) r.state = 1;
        env.App().Messenger().chat.keepsPendingRequestCount = c.keepsCount;
        Reload();
        CChatListItem* entry = list->GetContactRequestsRow();
        EXPECT_EQ(list->IsContactRequestsEntryShown(), c.expected != 0) << c.name;
        EXPECT_EQ(entry ? entry->GetCategory() : 0, c.expected) << c.name;
        if (entry) EXPECT_EQ(list->FindCategoryHeader(c.expected) != nullptr, true) << c.name;
    }
}

// Starring the contact-request session moves its entry to the starred category
// and back, saying SessionStarChanged each time; dropping the entry tells the
// chat UI manager and the messenger.
TEST_F(ChatListControllerTest, TheContactRequestsEntryMovesWithItsStarAndItsDropIsToldToTheHost) {
    ContactRequestSessionStarred(false);
    Reload();
    CChatListItem* entry = list->GetContactRequestsRow();
    ASSERT_NE(entry, nullptr);
    ASSERT_EQ(entry->GetCategory(), kChatListOrdinary);
    HeardCodes heard{NotifyCode::SessionStarChanged};
    for (bool starred : {true, false}) {
        ContactRequestSessionStarred(starred);
        CNotificationCenter::GetInstance().Send(NotifyCode::StarredSessionsChanged, 0, 0);
        entry = list->GetContactRequestsRow();
        ASSERT_NE(entry, nullptr) << starred;
        EXPECT_EQ(entry->GetCategory(), starred ? kChatListStarred : kChatListOrdinary) << starred;
        EXPECT_GT(panel->GetRowIndex(entry), panel->GetRowIndex(list->FindCategoryHeader(entry->GetCategory())));
    }
    EXPECT_EQ(heard.Count(NotifyCode::SessionStarChanged), 2);
    // The star unchanged: nothing moves and nothing is said.
    CNotificationCenter::GetInstance().Send(NotifyCode::StarredSessionsChanged, 0, 0);
    EXPECT_EQ(heard.Count(NotifyCode::SessionStarChanged), 2);

    list->DropContactRequestsEntry();
    EXPECT_FALSE(list->IsContactRequestsEntryShown());
    EXPECT_EQ(list->GetContactRequestsRow(), nullptr);
    EXPECT_EQ(Lists()->noticesCleared, 1);
    EXPECT_EQ(env.App().Messenger().chat.contactRequestsViewState, 1);
}

// The starred category's header stays while anything still wants it (a
// starred message gives the starred-messages entry) and goes with the last
// reason.
TEST_F(ChatListControllerTest, TheStarredHeaderGoesWithItsLastReason) {
    struct Case {
        const char* name;
        bool starredMessage;
        bool kept;
    };
    for (const Case& c : {Case{"a starred message", true, true}, Case{"nothing starred", false, false}}) {
        list->ClearList();
        env.App().FileObjects().state = 0;  // no all-files entry
        ContactRequestSessionStarred(false);
        for (auto& m : env.App().Messenger().Data().messages) m.starred = c.starredMessage ? m.starred : 0;
        for (auto& session : env.App().Messenger().Data().sessions) {
            if (session.id == L"ContactRequestSessionID") continue;
            // The messenger lists the starred sessions (and lists again
            // those with unread messages: here none).
            session.option = session.listed = session.id == kHana ? 1 : 0;
            session.unreadCount = session.mentionCount = 0;
        }
        Reload();
        ASSERT_NE(list->FindCategoryHeader(kChatListStarred), nullptr) << c.name;
        EXPECT_EQ(list->IsStarredEntryShown(), c.starredMessage) << c.name;
        Session(kHana).option = Session(kHana).listed = 0;
        CNotificationCenter::GetInstance().Send(NotifyCode::StarredSessionsChanged, 0, 0);
        ASSERT_NE(panel->FindSessionItem(kHana), nullptr) << c.name;
        EXPECT_EQ(panel->FindSessionItem(kHana)->GetCategory(), kChatListOrdinary) << c.name;
        EXPECT_EQ(list->FindCategoryHeader(kChatListStarred) != nullptr, c.kept) << c.name;
    }
}

// Collapsing a category hides its rows (the first one also takes the list
// back to the top); expanding shows them again. Other categories keep theirs.
TEST_F(ChatListControllerTest, CollapsingACategoryHidesItsRowsAndTheFirstReturnsToTheTop) {
    Reload();
    CListUIEx* chatList = panel->GetChatList();
    ASSERT_NE(chatList, nullptr);
    auto visibleIn = [&](int category) {
        int n = 0;
        for (int i = 0; i < panel->GetRowCount(); ++i) {
            CChatListItem* row = panel->GetRowAt(i);
            n += row->GetKind() != kChatListCategoryHeader && row->GetCategory() == category && row->IsVisible();
        }
        return n;
    };
    const int starred = visibleIn(kChatListStarred), ordinary = visibleIn(kChatListOrdinary);
    ASSERT_GT(starred, 0);
    ASSERT_GT(ordinary, 0);
    window->Layout();
    chatList->SetScrollPos(SIZE{0, 100000});
    window->Layout();
    ASSERT_GT(chatList->GetScrollPos().cy, 0) << "the sample must make the list scroll";
    CChatListItem* header1 = list->FindCategoryHeader(kChatListStarred);
    header1->ToggleExpanded();
    window->Layout();
    EXPECT_FALSE(header1->IsCategoryExpanded());
    EXPECT_EQ(visibleIn(kChatListStarred), 0);
    EXPECT_EQ(visibleIn(kChatListOrdinary), ordinary);
    EXPECT_EQ(chatList->GetScrollPos().cy, 0);
    // A second report of the same state changes nothing.
    list->ToggleCategory(kChatListStarred);
    EXPECT_EQ(visibleIn(kChatListStarred), 0);
    list->ExpandCategory(kChatListStarred);
    EXPECT_TRUE(header1->IsCategoryExpanded());
    EXPECT_EQ(visibleIn(kChatListStarred), starred);
    CChatListItem* header2 = list->FindCategoryHeader(kChatListOrdinary);
    header2->ToggleExpanded();
    EXPECT_EQ(visibleIn(kChatListOrdinary), 0);
    EXPECT_EQ(visibleIn(kChatListStarred), starred);
    header2->ToggleExpanded();
    EXPECT_EQ(visibleIn(kChatListOrdinary), ordinary);
}

// Two seconds after a reload that asked for it, rows of sessions that left
// every list go, unless the row is selected, current or has unread messages.
TEST_F(ChatListControllerTest, TheHiddenSweepDropsUnlistedRowsButKeepsSelectedCurrentAndUnread) {
    Reload();
    const wchar_t* kFatima = L"fatima.haddad@chat.kovrano.test";
    struct Case {
        const wchar_t* id;
        int unread;
        bool removed;
    };
    const Case cases[] = {{kBen, 0, true}, {kDana, 4, false}, {kIvan, 0, false}, {kFatima, 0, false}};
    for (const Case& c : cases) {
        Session(c.id).listed = 0;
        Session(c.id).option = 0;
        Session(c.id).unreadCount = c.unread;
        Session(c.id).mentionCount = 0;
        Session(c.id).activityCount = -1;
        list->UpdateSessionItem(c.id, SessionUpdate::MessageArrived);
    }
    Lists()->current = kIvan;
    list->SelectSession(kFatima, false);
    ASSERT_EQ(panel->GetSelectedRow(), panel->FindSessionItem(kFatima));
    list->ScheduleReload(true, false);
    timers.Advance(1000);  // the reload
    Lists()->removed.clear();
    for (const Case& c : cases) Session(c.id).listed = 0;  // the reload's unread pass lists unread ones again
    timers.Advance(2000);  // the sweep
    for (const Case& c : cases) {
        const bool gone = std::find(Lists()->removed.begin(), Lists()->removed.end(), N(c.id) + ",1") !=
                          Lists()->removed.end();
        EXPECT_EQ(gone, c.removed) << N(c.id);
    }
}

// A group the messenger no longer has loses its row; people stay.
TEST_F(ChatListControllerTest, GroupsTheMessengerDroppedLoseTheirRows) {
    Reload();
    const Cmm::CStringT<wchar_t> launch = L"group-launch@conference.kovrano.test";
    ASSERT_NE(panel->FindSessionItem(launch), nullptr);
    auto& groups = env.App().Messenger().Data().groups;
    groups.erase(std::remove_if(groups.begin(), groups.end(), [&](const auto& g) { return g.id == launch; }),
                 groups.end());
    Lists()->removed.clear();
    CNotificationCenter::GetInstance().Send(NotifyCode::GroupRowsGone, 0, 0);
    EXPECT_EQ(Lists()->removed, (std::vector<std::string>{N(launch) + ",1"}));
}

// The third category's add button hands the host's add text over.
TEST_F(ChatListControllerTest, TheThirdCategorysAddButtonHandsTheHostsTextOver) {
    Reload();
    CChatListItem* header = list->FindCategoryHeader(kChatListKeptApart);
    ASSERT_NE(header, nullptr);
    list->OnViewEvent(kChatListEventButton, kChatListButtonAdd, reinterpret_cast<INT_PTR>(header), nullptr);
    std::vector<std::wstring> acknowledged;
    for (const auto& call : env.Log().Calls())
        if (call.name == "Messenger.AcknowledgeSession") acknowledged.push_back(call.args);
    EXPECT_EQ(acknowledged, (std::vector<std::wstring>{env.App().GetSeparateGroupAddText().GetString()}));
}

// A long list builds only the rows near what one sees. A row built later,
// by layout or by scrolling, shows what it was refreshed to while it waited;
// the rows it passed on the way stay as they were.
TEST_F(ChatListControllerTest, ALongListBuildsTheRowsNearTheViewAndEachCatchesUpWhenItComesIntoView) {
    auto& data = env.App().Messenger().Data();
    for (int i = 0; i < 400; ++i) {
        ns_qumo_messager::qSessionInfo s;
        s.id.Format(L"far%03d@chat.kovrano.test", i);
        s.listed = 1;
        data.sessions.push_back(s);
        ns_qumo_messager::qBuddyInfo contact;
        contact.jid = s.id;
        contact.name.Format(L"Far %03d", i);
        data.contacts.push_back(contact);
    }
    Reload();
    window->Layout();
    CListUIEx* chatList = panel->GetChatList();
    ASSERT_NE(chatList, nullptr);
    auto built = [&] {
        int count = 0;
        for (int i = 0; i < panel->GetRowCount(); ++i) count += panel->GetRowAt(i)->HasControls();
        return count;
    };
    auto inView = [&](CChatListItem* row) {
        const RECT view = chatList->GetPos(), pos = row->GetPos();
        return row->IsVisible() && pos.bottom > view.top && pos.top < view.bottom;
    };
    const int first = built();
    EXPECT_GT(first, 0);
    EXPECT_LT(first, 80) << "of " << panel->GetRowCount();
    for (int i = 0; i < panel->GetRowCount(); ++i)
        if (inView(panel->GetRowAt(i))) EXPECT_TRUE(panel->GetRowAt(i)->HasControls()) << i;

    // The last row, far below, changes while it waits: its refresh is owed.
    CChatListItem* last = nullptr;
    for (int i = panel->GetRowCount() - 1; i >= 0 && !last; --i)
        if (panel->GetRowAt(i)->GetCategory() == kChatListOrdinary &&
            panel->GetRowAt(i)->GetKind() != kChatListCategoryHeader)
            last = panel->GetRowAt(i);
    ASSERT_NE(last, nullptr);
    ASSERT_FALSE(last->HasControls());
    const Text lastId = last->GetSessionId();
    for (auto& contact : data.contacts)
        if (contact.jid == lastId) contact.name = L"Renamed far away";
    Session(lastId.c_str()).unreadCount = 120;
    list->UpdateSessionItem(lastId, SessionUpdate::InfoChanged);
    Later(1000);
    ASSERT_FALSE(last->HasControls());
    EXPECT_EQ(N(last->GetTitle()), "Renamed far away");

    struct Scroll {
        const char* how;
        std::function<void()> run;
    } scrolls[] = {
        {"half way by the scroll bar", [&] { chatList->SetScrollPos(SIZE{0, chatList->GetScrollRange().cy / 2}); }},
        {"to the end by the scroll bar", [&] { chatList->EndDown(); }},
        {"to the top by a layout", [&] {
             chatList->SetScrollPos(SIZE{0, 0});
             window->Layout();
         }},
    };
    for (const Scroll& s : scrolls) {
        s.run();
        int shown = 0;
        for (int i = 0; i < panel->GetRowCount(); ++i) {
            CChatListItem* row = panel->GetRowAt(i);
            if (!inView(row)) continue;
            ++shown;
            ASSERT_TRUE(row->HasControls()) << s.how << " " << i;
            if (row->GetKind() == kChatListCategoryHeader || row->GetSessionId().IsEmpty()) continue;
            const CChatListItem::Controls& ui = row->GetControls();
            ASSERT_NE(ui.name, nullptr) << s.how << " " << i;
            EXPECT_FALSE(row->GetTitle().IsEmpty()) << s.how << " " << i;
            EXPECT_EQ(N(Text(ui.name->GetText().GetData())), N(row->GetTitle())) << s.how << " " << i;
            EXPECT_EQ(ui.category, nullptr) << s.how << " " << i;  // built without the header's pieces
        }
        EXPECT_GT(shown, 5) << s.how;
        EXPECT_LT(built(), panel->GetRowCount() / 2) << s.how;
    }
    ASSERT_TRUE(last->HasControls());
    const CChatListItem::Controls& ui = last->GetControls();
    EXPECT_EQ(N(Text(ui.name->GetText().GetData())), "Renamed far away");
    EXPECT_EQ(N(Text(ui.unread->GetText().GetData())), "99+");
    EXPECT_TRUE(ui.unread->IsVisible());
}

// The list as the chat page holds it in the main window (two panes).
class ChatListOnPage : public pagetest::SampleMainWindowTest {
protected:
    ChatListOnPage() : SampleMainWindowTest(1700000000) { signIn = true; }
    void SetUp() override {
        SampleMainWindowTest::SetUp();
        if (HasFatalFailure()) return;
        page = GetChatPageController();
        ASSERT_NE(page, nullptr);
        list = page->GetChatList();
        ASSERT_NE(list, nullptr);
        ASSERT_NE(list->GetPanel(), nullptr);
        list->ScheduleReload(false, true);
    }
    CChatPageController* page = nullptr;
    CChatListController* list = nullptr;
};

// The page's first-use tip waits for an empty ordinary category: the first
// ordinary row takes it down, and an add button closes it for good.
TEST_F(ChatListOnPage, TheFirstUseTipFollowsTheOrdinaryRowsAndAnAddButtonClosesItForGood) {
    Cmm::GetQumoAppPropData()->WriteValue(L"first_time_user_closed_tooltip", L"0", L"PT", 0);
    timers.Fire(page->GetStartTimer());
    ASSERT_EQ(page->GetTooltipClosed(), 0);
    EXPECT_TRUE(list->HasRowInCategory2Or3());
    EXPECT_EQ(page->IsTooltipShown(), 0);

    list->ClearList();
    EXPECT_FALSE(list->HasRowInCategory2Or3());
    page->UpdateFirstUseTooltip();
    EXPECT_EQ(page->IsTooltipShown(), 1);
    // Fixed entries of the starred category leave the tip up.
    list->AddStarredEntry();
    EXPECT_FALSE(list->HasRowInCategory2Or3());
    ASSERT_NE(list->AddSessionItem(kBen, false), nullptr);
    EXPECT_TRUE(list->HasRowInCategory2Or3());
    EXPECT_EQ(page->IsTooltipShown(), 0);
    EXPECT_FALSE(CHVWndContainer::GetInstance().IsTooltipWithCloseVisible());
    // The row going brings the tip back, and the next ordinary row again
    // takes it down.
    list->RemoveSessionItem(kBen, 0);
    EXPECT_EQ(page->IsTooltipShown(), 1);
    ASSERT_NE(list->AddSessionItem(kIvan, false), nullptr);
    EXPECT_EQ(page->IsTooltipShown(), 0);
    list->RemoveSessionItem(kIvan, 0);
    ASSERT_EQ(page->IsTooltipShown(), 1);

    CChatListItem* header = list->FindCategoryHeader(kChatListOrdinary);
    ASSERT_NE(header, nullptr);
    list->OnViewEvent(kChatListEventButton, kChatListButtonAdd, reinterpret_cast<INT_PTR>(header), nullptr);
    EXPECT_EQ(page->GetTooltipClosed(), 1);
    EXPECT_EQ(page->IsTooltipShown(), 0);
}

// A new chat that became a conversation leaves the list with the
// conversation's row, selected and current, and no new-chat entry.
TEST_F(ChatListOnPage, ANewChatPromotedToAConversationBecomesItsSelectedRow) {
    list->RemoveSessionItem(kDana, 0);
    ASSERT_EQ(list->GetPanel()->FindSessionItem(kDana), nullptr);
    ASSERT_EQ(page->ShowNewChat(), 1);
    EXPECT_TRUE(list->IsNewChatEntryShown());
    HeardCodes heard{NotifyCode::SessionListResort};
    page->PromoteNewChatSession(kDana);
    EXPECT_FALSE(list->IsNewChatEntryShown());
    CChatListItem* row = list->GetPanel()->FindSessionItem(kDana);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(N(list->GetCurrentId()), N(kDana));
    EXPECT_EQ(list->GetPanel()->GetSelectedRow(), row);
    EXPECT_GE(heard.Count(NotifyCode::SessionListResort), 1);
    EXPECT_EQ(N(GetChatUIManagerImpl()->GetCurrentSessionId()), N(kDana));
}

// A click on a row with unread messages opens the conversation, which marks
// itself read; the row's badge goes within a few hundred milliseconds, once
// the messenger reports the changed counts, not at the next slow re-sort.
TEST_F(ChatListOnPage, AClickOnARowWithUnreadMessagesTakesItsBadgeAwayAtOnce) {
    timers.Advance(1000);  // the reload's re-sort
    drivenwnd::Pump();
    drivenwnd::LayOut(Main(), Pm());
    CChatListItem* dana = list->GetPanel()->FindSessionItem(kDana);
    ASSERT_NE(dana, nullptr);
    ASSERT_TRUE(dana->HasControls());
    DuiLib::CControlUI* badge = dana->GetControls().unread;
    ASSERT_NE(badge, nullptr);
    ASSERT_TRUE(badge->IsVisible());
    EXPECT_EQ(N(Text(badge->GetText().GetData())), "3");
    // The badge's place in the row (the row itself may move when it sorts
    // again).
    const RECT rowAt = dana->GetPos(), badgeAt = badge->GetPos();
    // The pixels of the badge's place that are the pill's: red (a row not
    // selected) or white (the selected row's pill and its digits; the
    // pointer left on the row shows the menu button's three small dots
    // there).
    const auto drawnInBadge = [&]() {
        const RECT now = dana->GetPos();
        const RECT at = {badgeAt.left - rowAt.left + now.left, badgeAt.top - rowAt.top + now.top,
                         badgeAt.right - rowAt.left + now.left, badgeAt.bottom - rowAt.top + now.top};
        int drawn = 0;
        drivenwnd::PaintClient(Main(), Pm(), [&](HDC dc) {
            for (int y = at.top; y < at.bottom; ++y)
                for (int x = at.left; x < at.right; ++x) {
                    const COLORREF c = ::GetPixel(dc, x, y);
                    const int r = GetRValue(c), g = GetGValue(c), b = GetBValue(c);
                    drawn += (r > 200 && g > 200 && b > 200) || (r > 180 && g < 100 && b < 100);
                }
        });
        return drawn;
    };
    EXPECT_GT(drawnInBadge(), 150);
    drivenwnd::Click(Main(), dana);
    for (int ms = 0; ms < 300; ms += 50) {
        timers.Advance(50);
        drivenwnd::PumpFor(50);
    }
    drivenwnd::LayOut(Main(), Pm());
    EXPECT_EQ(N(GetChatUIManagerImpl()->GetCurrentSessionId()), N(kDana));
    EXPECT_GE(env.Log().Count("Session.MarkAllRead"), 1);
    EXPECT_FALSE(badge->IsVisible());
    EXPECT_LT(drawnInBadge(), 60);
}

}  // namespace
}  // namespace listtest

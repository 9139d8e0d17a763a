// The chat list controller over the list pane in a real window, with the
// module started against the host stand-in's shipped sample.
#include <algorithm>
#include <map>
#include <set>

#include "ChatListPanelFixture.h"
#include "chat/page/CChatListController.h"
#include "chat/page/ChatListKinds.h"
#include "chat/services/CChatSessionService.h"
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
    std::vector<std::string> removed;
    std::set<std::string> docked;
};

class ChatListControllerTest : public ::testing::Test {
protected:
    ChatListControllerTest() : env(HostSampleData::ShippedFile(L"host-sample.json", 1700000000)) {}

    void SetUp() override {
        clock.SetLocalTime(SYSTEMTIME{2023, 11, 2, 14, 22, 13, 20, 0});
        StartSignedInModule(env, client);
        if (HasFatalFailure()) return;
        manager = std::make_unique<ListChatManager>(g_ptuiManager->GetChatUIManager());
        real = g_ptuiManager->ReplaceChatUIManager(manager.get());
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
    void TearDown() override {
        window.reset();
        list.reset();
        if (real) g_ptuiManager->ReplaceChatUIManager(real);
        if (client) TermModule(client);
        client = nullptr;
    }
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

    Cmm::ManualClock clock;
    Cmm::ScopedClock scopedClock{&clock};
    Cmm::ManualTimerService timers{&clock};
    Cmm::ScopedTimerService scopedTimers{&timers};
    HostEnvironment env;
    Cmm::ICmmMessageQueueClient* client = nullptr;
    std::unique_ptr<ListChatManager> manager;
    IPTUIChatManager* real = nullptr;
    std::unique_ptr<PanelWindow> window;
    std::unique_ptr<CChatListController> list;
    CChatListPanel* panel = nullptr;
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
        CNotificationCenter::GetInstance().Send(246, static_cast<UINT_PTR>(c.first), 0);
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
    manager->docked.insert(N(kIvan));
    EXPECT_EQ(list->AddOrUpdateSessionItem(kIvan), nullptr);
    manager->docked.clear();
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
    list->UpdateSessionItem(kDana, 4);
    CNotificationCenter::GetInstance().Send(55, 0, 0);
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

// Starring through the back end (notification 280) moves the row to the
// starred category; unstarring moves it back.
TEST_F(ChatListControllerTest, StarringMovesARowBetweenTheStarredAndOrdinaryCategories) {
    Reload();
    ASSERT_EQ(panel->FindSessionItem(kBen)->GetCategory(), kChatListOrdinary);
    Session(kBen).option = 1;
    Session(kBen).listed = 1;
    CNotificationCenter::GetInstance().Send(280, 0, 0);
    ASSERT_NE(panel->FindSessionItem(kBen), nullptr);
    EXPECT_EQ(panel->FindSessionItem(kBen)->GetCategory(), kChatListStarred);
    Session(kBen).option = 0;
    for (auto& session : env.App().Messenger().Data().sessions) session.listed = session.option;
    CNotificationCenter::GetInstance().Send(280, 0, 0);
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
        list->OnViewEvent(2, 1, reinterpret_cast<INT_PTR>(row), nullptr);
    }
    EXPECT_EQ(manager->removed, (std::vector<std::string>{N(kBen) + ",0"}));

    manager->current = kBen;
    manager->opened.clear();
    list->SelectSession(kBen, false);
    list->RemoveSessionItem(kBen, 0);
    EXPECT_EQ(panel->FindSessionItem(kBen), nullptr);
    EXPECT_EQ(manager->opened.size(), 1u);  // the row now selected is opened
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
    list->UpdateSessionItem(L"nobody@chat.kovrano.test", 0);
    list->RemoveSessionItem(L"nobody@chat.kovrano.test", 0);
    EXPECT_EQ(panel->GetRowCount(), rows);
}

}  // namespace
}  // namespace listtest

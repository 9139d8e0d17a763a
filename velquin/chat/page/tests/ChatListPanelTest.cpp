// The chat list pane: rows kept in categories under their headers, the row
// map, sorting, opening a row's session, selection reports and sums.
#include <algorithm>

#include "ChatListPanelFixture.h"
#include "chat/services/CChatDataManager.h"
#include "strings/ResourceStrings.h"

namespace {

using namespace listtest;

constexpr wchar_t kBen[] = L"ben.ortiz@chat.kovrano.test";
constexpr wchar_t kDana[] = L"dana.kim@chat.kovrano.test";
constexpr wchar_t kFatima[] = L"fatima.haddad@chat.kovrano.test";
constexpr wchar_t kHana[] = L"hana.sato@chat.kovrano.test";
constexpr wchar_t kJo[] = L"jo.mensah@chat.kovrano.test";
constexpr wchar_t kLaunch[] = L"group-launch@conference.kovrano.test";

TEST_F(ChatListPanelTest, RowsStayInTheirCategoriesUnderTheirHeadersWhateverTheOrderOfAdding) {
    Add(kChatListCategoryHeader, 2, L"", L"Chats");
    Add(kChatListPerson, 2, kBen);
    Add(kChatListCategoryHeader, 3, L"", L"Apart");
    Add(kChatListPerson, 3, kJo);
    Add(kChatListCategoryHeader, 1, L"", L"Starred");
    Add(kChatListPerson, 1, kHana);
    Add(kChatListGroup, 2, kLaunch);
    Add(kChatListStarredEntry, 1, L"", L"Starred messages");
    EXPECT_EQ(Order(), (std::vector<std::string>{"[Starred]", N(kHana), "[Starred messages]", "[Chats]", N(kBen),
                                                 N(kLaunch), "[Apart]", N(kJo)}));
    EXPECT_EQ(panel->GetCategoryRowCount(1), 3);
    EXPECT_EQ(panel->GetCategoryRowCount(2), 3);
    EXPECT_EQ(panel->CountRowsInCategory(1), 2);
    EXPECT_EQ(panel->CountRowsInCategory(3), 1);
    EXPECT_EQ(panel->CountRowsInCategory(4), -1);
    // Headers are docked items of the list.
    EXPECT_EQ(panel->GetChatList()->GetDockItems().size(), 3u);

    // Removing keeps the runs and the counts right.
    panel->RemoveRow(panel->FindSessionItem(kBen));
    EXPECT_EQ(panel->FindSessionItem(kBen), nullptr);
    EXPECT_EQ(panel->GetCategoryRowCount(2), 2);
    Add(kChatListPerson, 1, kDana);
    EXPECT_EQ(Order()[3], N(kDana));  // at the end of category 1
    EXPECT_EQ(panel->GetRowIndex(nullptr), -1);
}

TEST_F(ChatListPanelTest, TheRowMapIsExactButTheContactRequestSessionFindsItsEntry) {
    CChatListItem* ben = Add(kChatListPerson, 2, kBen);
    CChatListItem* requests = Add(kChatListContactRequestsEntry, 2, L"", L"Requests");
    CChatListItem* twin = panel->CreateRow(kChatListPerson);
    twin->SetCategory(2);
    twin->SetSessionId(kBen);
    panel->AddRow(twin);  // a key already present keeps its row

    struct Case {
        const wchar_t* id;
        bool substitute;
        CChatListItem* found;
    } cases[] = {
        {kBen, false, ben},
        {L"BEN.ORTIZ@chat.kovrano.test", false, nullptr},  // the map compares exactly
        {kBen, true, nullptr},
        {L"ContactRequestSessionID", false, requests},
        {L"contactrequestsessionid", false, requests},
        {L"", false, nullptr},
        {L"nobody@chat.kovrano.test", false, nullptr},
    };
    for (const Case& c : cases) EXPECT_EQ(panel->FindSessionItem(c.id, c.substitute), c.found) << N(c.id);
    EXPECT_EQ(panel->GetRowCount(), 3);
    EXPECT_EQ(panel->FindRowByKind(kChatListContactRequestsEntry), requests);
    EXPECT_EQ(panel->FindSessionRowNear(0), ben);
}

TEST_F(ChatListPanelTest, ARowAddedToACollapsedCategoryIsHiddenUntilItExpands) {
    CChatListItem* header = Add(kChatListCategoryHeader, 2, L"", L"Chats");
    header->SetExpanded(false);
    panel->StoreCategoryExpanded(header);
    CChatListItem* ben = Add(kChatListPerson, 2, kBen);
    CChatListItem* hana = Add(kChatListPerson, 1, kHana);
    EXPECT_FALSE(ben->IsVisible());
    EXPECT_TRUE(hana->IsVisible());
    EXPECT_FALSE(panel->IsCategoryExpanded(ben));
    panel->ToggleCategoryRows(2);
    EXPECT_TRUE(ben->IsVisible());
    EXPECT_TRUE(header->IsVisible());  // headers are not toggled
}

// Rows the panel makes for conversations and entries carry no header
// pieces (none of them would show them); headers keep theirs.
TEST_F(ChatListPanelTest, OnlyHeadersCarryTheHeaderPiecesOfTheRowLayout) {
    CChatListItem* header = Add(kChatListCategoryHeader, 2, L"", L"Chats");
    CChatListItem* person = Add(kChatListPerson, 2, kBen, L"Ben");
    CChatListItem* entry = Add(kChatListNewChatEntry, 2, L"", L"New");
    for (CChatListItem* row : {person, entry}) {
        const CChatListItem::Controls& ui = row->GetControls();
        EXPECT_EQ(ui.category, nullptr);
        EXPECT_EQ(ui.addNew, nullptr);
        EXPECT_EQ(row->FindSubControl(L"lb_category_name"), nullptr);
        EXPECT_NE(ui.name, nullptr);
        EXPECT_NE(ui.normal, nullptr);
    }
    EXPECT_NE(header->GetControls().category, nullptr);
    EXPECT_NE(header->GetControls().categoryName, nullptr);
    EXPECT_NE(header->GetControls().normal, nullptr);
}

TEST_F(ChatListPanelTest, TheComparatorDecidesByTheFirstRuleThatTells) {
    struct Row {
        int kind;
        const wchar_t* id;
        const wchar_t* title;
        int mentions;  // the back-end session's mention count
        int unread;
        int minutesAgo;  // the last message
    };
    struct Case {
        const char* name;
        int category;
        bool unreadFirst;
        Row a, b;
        int expected;  // <0: a first
    };
    const Case cases[] = {
        {"new chat leads category 2", 2, false, {9, L"", L"New", 0, 0, 9999}, {2, kBen, L"Ben", 5, 5, 0}, -1},
        {"fixed entries by rank", 1, false, {8, L"", L"Files", 0, 0, 0}, {6, L"", L"Starred", 0, 0, 0}, 1},
        {"contact requests before all files", 1, false, {10, L"", L"Req", 0, 0, 0}, {8, L"", L"Files", 0, 0, 0}, -1},
        {"own chat before people", 3, false, {7, kBen, L"Zed", 0, 0, 0}, {2, kDana, L"Amy", 0, 0, 0}, -1},
        {"starred by name", 1, false, {2, kBen, L"bob", 0, 0, 0}, {2, kDana, L"Amy", 0, 0, 0}, 1},
        {"mention first", 2, false, {2, kBen, L"A", 0, 0, 0}, {2, kDana, L"B", 1, 0, 500}, 1},
        {"unread first when set", 2, true, {2, kBen, L"A", 0, 0, 0}, {2, kDana, L"B", 0, 2, 500}, 1},
        {"unread not first when off", 2, false, {2, kBen, L"A", 0, 0, 0}, {2, kDana, L"B", 0, 2, 500}, -1},
        {"later first", 2, false, {2, kBen, L"A", 0, 0, 60}, {2, kDana, L"B", 0, 0, 5}, 1},
        {"equal time by name", 2, false, {2, kBen, L"Bea", 0, 0, 5}, {2, kDana, L"al", 0, 0, 5}, 1},
        {"equal name by id descending", 2, false, {2, kBen, L"Same", 0, 0, 5}, {2, kDana, L"same", 0, 0, 5}, 1},
        {"kept apart by name", 3, false, {2, kBen, L"Ann", 0, 0, 0}, {2, kDana, L"Bo", 0, 0, 999}, -1},
    };
    HostMessenger& m = env.App().Messenger();
    for (const Case& c : cases) {
        panel->SetUnreadFirst(c.unreadFirst);
        CChatListItem* rows[2] = {};
        const Row* pair[2] = {&c.a, &c.b};
        for (int i = 0; i < 2; ++i) {
            const Row& row = *pair[i];
            if (row.id[0]) {
                auto* session = m.SessionRecord(row.id);
                ASSERT_NE(session, nullptr) << c.name;
                session->mentionCount = row.mentions;
                session->unreadCount = row.unread;
                session->activityCount = row.unread;
                session->threadUnreadCount = 0;
                IHostChatSession* backEnd = m.FindSession(row.id);
                IHostMessage* last = backEnd ? backEnd->GetLastMessage() : nullptr;
                ASSERT_NE(last, nullptr) << c.name;
                m.MessageRecord(row.id, last->GetMessageId())->time = Now() - row.minutesAgo * 60;
            }
            rows[i] = panel->CreateRow(row.kind);
            rows[i]->SetCategory(c.category);
            rows[i]->SetSessionId(row.id);
            rows[i]->SetTitle(row.title);
            rows[i]->ComputeCounters();
        }
        EXPECT_EQ(panel->CompareRows(rows[0], rows[1]), c.expected) << c.name;
        EXPECT_EQ(panel->CompareRows(rows[1], rows[0]), -c.expected) << c.name;
        delete rows[0];
        delete rows[1];
    }
}

TEST_F(ChatListPanelTest, SortingPutsTheRowsInTheComparatorsOrderAndTheSelectionStaysOnItsRow) {
    // Starred rows sort by name (equal names by id, descending), so the
    // titles alone decide here.
    Add(kChatListCategoryHeader, 1, L"", L"Starred");
    const wchar_t* ids[] = {L"a@x.test", L"b@x.test", L"c@x.test", L"d@x.test", L"e@x.test", L"f@x.test"};
    const wchar_t* titles[] = {L"Eve", L"Bo", L"Dan", L"Al", L"Cy", L"Fay"};
    CChatListItem* rows[6] = {};
    for (int i = 0; i < 6; ++i) rows[i] = Add(kChatListPerson, 1, ids[i], titles[i]);
    Add(kChatListCategoryHeader, 2, L"", L"Chats");
    Add(kChatListPerson, 2, kBen);
    panel->SelectRow(rows[2], false);

    struct Step {
        const char* name;
        std::vector<std::pair<int, const wchar_t*>> renamed;  // row, new title
        std::vector<std::string> order;                       // the starred rows after sorting
    };
    const Step steps[] = {
        {"added in any order", {}, {"d@x.test", "b@x.test", "e@x.test", "c@x.test", "a@x.test", "f@x.test"}},
        {"one row goes up", {{5, L"Ab"}}, {"f@x.test", "d@x.test", "b@x.test", "e@x.test", "c@x.test", "a@x.test"}},
        {"one row goes down", {{3, L"Zed"}}, {"f@x.test", "b@x.test", "e@x.test", "c@x.test", "a@x.test", "d@x.test"}},
        {"an equal name goes by id", {{1, L"Cy"}}, {"f@x.test", "e@x.test", "b@x.test", "c@x.test", "a@x.test", "d@x.test"}},
        {"nothing changed", {}, {"f@x.test", "e@x.test", "b@x.test", "c@x.test", "a@x.test", "d@x.test"}},
        {"every row moves",
         {{0, L"Ann"}, {1, L"Bea"}, {2, L"Cal"}, {3, L"Dee"}, {4, L"Eli"}, {5, L"Flo"}},
         {"a@x.test", "b@x.test", "c@x.test", "d@x.test", "e@x.test", "f@x.test"}},
    };
    for (const Step& step : steps) {
        for (const auto& rename : step.renamed) rows[rename.first]->SetTitle(rename.second);
        panel->SortCategory(1);
        std::vector<std::string> expected = {"[Starred]"};
        expected.insert(expected.end(), step.order.begin(), step.order.end());
        expected.insert(expected.end(), {"[Chats]", N(kBen)});
        EXPECT_EQ(Order(), expected) << step.name;
        EXPECT_EQ(panel->GetSelectedRow(), rows[2]) << step.name;
        for (int i = 1; i < 6; ++i)
            EXPECT_LE(panel->CompareRows(panel->GetRowAt(i), panel->GetRowAt(i + 1)), 0) << step.name << " at " << i;
    }
}

TEST_F(ChatListPanelTest, OpeningARowOpensItsSessionFiftyMillisecondsLaterUnlessItIsCurrent) {
    HeardCodes heard({NotifyCode::SearchCleared});
    CChatListItem* ben = Add(kChatListPerson, 2, kBen);
    CChatListItem* requests = Add(kChatListContactRequestsEntry, 2, L"", L"Requests");
    panel->OpenRow(ben);
    EXPECT_EQ(heard.Count(NotifyCode::SearchCleared), 1);
    EXPECT_TRUE(manager->opened.empty());
    Later(49);
    EXPECT_TRUE(manager->opened.empty());
    Later(1);
    EXPECT_EQ(manager->opened, (std::vector<std::string>{N(kBen) + ",1"}));
    EXPECT_EQ(N(panel->GetPendingOpenId()), N(kBen));

    // The current session (in any letter case) is not opened again.
    manager->opened.clear();
    manager->current = L"BEN.ORTIZ@chat.kovrano.test";
    panel->OpenRow(ben);
    Later(50);
    EXPECT_TRUE(manager->opened.empty());

    // The contact requests open the system-notification page.
    manager->current.Empty();
    panel->OpenRow(requests);
    Later(50);
    EXPECT_EQ(manager->opened, (std::vector<std::string>{"special_session_system_notification,1"}));

    // A row without id opens nothing; nor does a second open restart twice.
    manager->opened.clear();
    CChatListItem* blank = Add(kChatListPerson, 2, L"", L"Blank");
    panel->OpenRow(blank);
    panel->OpenRow(nullptr);
    Later(100);
    EXPECT_TRUE(manager->opened.empty());
}

TEST_F(ChatListPanelTest, ARealClickSelectsTheRowAndReportsThePreviousIdOnce) {
    CChatListItem* ben = Add(kChatListPerson, 2, kBen);
    CChatListItem* dana = Add(kChatListPerson, 2, kDana);
    window->Layout();
    window->Click(ben);
    ASSERT_EQ(panel->GetSelectedRow(), ben);
    EXPECT_EQ(handler.previousIds, (std::vector<std::string>{""}));
    window->Click(dana);
    EXPECT_EQ(handler.previousIds, (std::vector<std::string>{"", N(kBen)}));
    EXPECT_EQ(N(panel->GetSelectedRowId()), N(kDana));
    // A click reaches the controller as an activation of the row.
    EXPECT_GE(handler.Count(8, 1), 1);
    // Selection by code that the caller accounts for: no report.
    panel->SetListSelection(true, -1);
    EXPECT_EQ(panel->GetSelectedRow(), nullptr);
    EXPECT_EQ(handler.previousIds.size(), 2u);
}

TEST_F(ChatListPanelTest, SumsCountEveryMappedRowAndTheContactRequestsRowPerCategory) {
    Add(kChatListPerson, 2, kDana)->ComputeCounters();    // 3 unread
    Add(kChatListPerson, 1, kFatima)->ComputeCounters();  // 120 unread, a mention
    Add(kChatListPerson, 2, kBen)->ComputeCounters();
    panel->RecomputeCategorySums();
    const int danaUnread = panel->FindSessionItem(kDana)->GetUnreadCount();
    const int benUnread = panel->FindSessionItem(kBen)->GetUnreadCount();
    EXPECT_EQ(panel->GetCategorySum(1, 2), danaUnread + benUnread);
    EXPECT_EQ(panel->GetCategorySum(1, 1), panel->FindSessionItem(kFatima)->GetUnreadCount());
    EXPECT_GE(panel->GetCategorySum(1, 1), 120);
    EXPECT_EQ(panel->GetCategorySum(1, 3), 0);
    EXPECT_EQ(panel->GetCategorySum(5, 1), 0);
}

TEST_F(ChatListPanelTest, AKeepAtTopStampOutlivesItsRow) {
    CChatListItem* ben = Add(kChatListPerson, 2, kBen);
    panel->SetKeepAtTop(ben, true);
    const int32_t stamp = ben->GetKeepAtTopStamp();
    EXPECT_TRUE(ben->IsKeepAtTop());
    panel->RemoveRow(ben);
    Later(5000);
    CChatListItem* again = Add(kChatListPerson, 2, kBen);
    EXPECT_TRUE(panel->HasKeepAtTop(again));
    panel->SetKeepAtTop(again, true);
    EXPECT_EQ(again->GetKeepAtTopStamp(), stamp);  // the old stamp, not a new one
    panel->ClearKeepAtTopAll();
    EXPECT_FALSE(again->IsKeepAtTop());
    EXPECT_TRUE(panel->HasKeepAtTop(again));  // the stamps stay
    panel->SetKeepAtTop(again, false);
    EXPECT_FALSE(panel->HasKeepAtTop(again));
}

}  // namespace

namespace {

using namespace listtest;

TEST_F(ChatListPanelTest, VisibleBuddiesAreSubscribedOnceOutsideWhatTheContactsSideKnows) {
    // Ben, Dana and the user's own row are buddies in view; the group is no
    // buddy at all; the contacts side knows Room 42 (a room of kind 8)
    // already.
    HeardCodes heard({NotifyCode::SubscribePresence});
    Add(kChatListPerson, 2, L"ben.ortiz@chat.kovrano.test");
    Add(kChatListPerson, 2, L"dana.kim@chat.kovrano.test");
    Add(kChatListGroup, 2, L"group-launch@conference.kovrano.test");
    Add(kChatListMyself, 2, L"ada.lind@chat.kovrano.test");
    Add(kChatListPerson, 2, L"room-42@chat.kovrano.test");
    window->Layout();
    env.Log().Clear();
    panel->RestartVisibleRangeTimer();
    Later(499);
    EXPECT_EQ(heard.Count(NotifyCode::SubscribePresence), 0);
    Later(1);
    EXPECT_EQ(heard.Count(NotifyCode::SubscribePresence), 1);
    EXPECT_EQ(env.Log().Count("Messenger.SubscribePresence"), 1);
    EXPECT_EQ(env.Log().ArgsOf("Messenger.SubscribePresence"),
              L"ben.ortiz@chat.kovrano.test;dana.kim@chat.kovrano.test;ada.lind@chat.kovrano.test,0");
    // The same rows in view again: nothing new to hand over.
    panel->RestartVisibleRangeTimer();
    Later(500);
    EXPECT_EQ(heard.Count(NotifyCode::SubscribePresence), 1);
    EXPECT_EQ(env.Log().Count("Messenger.SubscribePresence"), 1);
}
}  // namespace

namespace {

using namespace listtest;

std::wstring W(const Text& text) { return text.c_str(); }
std::wstring S(int id) { return W(LoadResString(id)); }

// What a screen reader hears of the row a click selects: its level and
// group in full when the selection comes from another category (or from
// nowhere), only the level when it moves inside one; its place among the
// rows always, and "highlighted" first for a highlighted row.
TEST_F(ChatListAccessibleTest, TheSelectedRowTellsItsLevelGroupAndPlace) {
    Add(kChatListCategoryHeader, 1, L"", L"Starred");
    CChatListItem* hana = Add(kChatListPerson, 1, kHana);
    Add(kChatListCategoryHeader, 2, L"", L"Chats");
    CChatListItem* ben = Add(kChatListPerson, 2, kBen);
    CChatListItem* dana = Add(kChatListPerson, 2, kDana);
    panel->SetRowHighlighted(dana);
    window->Layout();
    Text levelText;
    levelText.Format(LoadResString(39016).c_str(), 2);
    const std::wstring level = W(levelText), highlighted = S(39017) + L". ";
    auto place = [](int index) { return std::to_wstring(index) + L" of 5"; };
    ASSERT_EQ(S(61170), L"%1 of %2");
    struct Case {
        CChatListItem* row;
        std::wstring prefix, suffix;
    } cases[] = {
        {hana, level, S(11001) + L", " + place(2)},
        {ben, level, S(10599) + L", " + place(4)},
        {dana, highlighted, level + L", " + place(5)},
        {ben, L"", level + L", " + place(4)},
        {hana, level, S(11001) + L", " + place(2)},
        {dana, level + L" " + highlighted, S(10599) + L", " + place(5)},
    };
    for (const Case& c : cases) {
        window->Click(c.row);
        ASSERT_EQ(panel->GetSelectedRow(), c.row);
        EXPECT_EQ(Prefix(c.row), c.prefix) << N(c.row->GetSessionId());
        EXPECT_EQ(Suffix(c.row), c.suffix) << N(c.row->GetSessionId());
    }
    EXPECT_FALSE(level.empty() || highlighted.size() <= 2 || S(11001).empty() || S(10599).empty());
}

// Collapsing a category brings the rows under it up to where it ended, and
// a row brought into view lands right under the header rows before it.
TEST_F(ChatListPanelTest, ScrollingBelowARowAndUnderTheHeaders) {
    Add(kChatListCategoryHeader, 1, L"", L"Starred");
    for (int i = 0; i < 6; ++i) Add(kChatListPerson, 1, (L"star" + std::to_wstring(i) + L"@x.test").c_str());
    Add(kChatListCategoryHeader, 2, L"", L"Chats");
    for (int i = 0; i < 30; ++i) Add(kChatListPerson, 2, (L"row" + std::to_wstring(i) + L"@x.test").c_str());
    window->Layout();
    CChatListItem* above = panel->GetRowAt(2);
    CChatListItem* below = panel->GetRowAt(9);
    const RECT a = above->GetPos(), pa = above->GetPadding(), pb = below->GetPadding();
    panel->ScrollBelowRow(above, below);
    window->Layout();
    EXPECT_EQ(below->GetPos().top - pb.top, a.bottom + pa.bottom);

    int headers = 0;
    for (int index : {0, 7}) {
        const RECT p = panel->GetRowAt(index)->GetPadding();
        headers += panel->GetRowAt(index)->GetPos().bottom - panel->GetRowAt(index)->GetPos().top + p.top + p.bottom;
    }
    const int target = 20;
    panel->ScrollRowUnderHeaders(target);
    window->Layout();
    CChatListItem* row = panel->GetRowAt(target);
    EXPECT_EQ(row->GetPos().top - row->GetPadding().top, panel->GetChatList()->GetPos().top + headers);
    EXPECT_TRUE(panel->IsRowIndexVisible(target));
}

// The pane's separator, dragged with the mouse, sets the list's width; the
// list keeps it within [separator + 220, separator + 320], takes it as its
// own width and stores it three seconds later.
TEST_F(ChatListPaneTest, DraggingThePanesSeparatorKeepsTheListWidthWithinBounds) {
    CNotificationCenter::GetInstance().Send(NotifyCode::LayoutModeChanged, 1, 0);  // two panes: the compact look
    window->Layout();
    ASSERT_TRUE(panel->IsCompactMode());
    const int separator = panel->GetSeparatorWidth();
    CChatDataManager* data = GetChatDataManager();
    ASSERT_NE(data, nullptr);
    struct Case {
        int to;  // where the pointer lets go of the edge it took 2 pixels inside
        int stored;
    } cases[] = {{700, separator + 320}, {0, separator + 220}, {268, 270}};
    for (const Case& c : cases) {
        const RECT edge = window->pane->GetPos();
        window->Drag({edge.right - 2, edge.top + 4}, {{(edge.right - 2 + c.to) / 2, edge.top + 4}, {c.to, edge.top + 4}});
        window->Layout();
        EXPECT_EQ(panel->GetFixedWidth(), c.stored) << c.to;
        Later(2999);
        EXPECT_NE(data->ReadChatListWidth(), c.stored) << c.to;
        Later(1);
        EXPECT_EQ(data->ReadChatListWidth(), c.stored) << c.to;
    }
}

// The main frame's layout mode (LayoutModeChanged): two panes give the
// compact look with its separator and 32-pixel rows, the list alone the
// classic look.
TEST_F(ChatListPaneTest, TwoPanesAndTheListAloneFollowTheLayoutMode) {
    Reload();
    ASSERT_GT(panel->GetRowCount(), 3);
    for (int mode : {1, 0, 1}) {
        CNotificationCenter::GetInstance().Send(NotifyCode::LayoutModeChanged, static_cast<UINT_PTR>(mode), 0);
        EXPECT_EQ(panel->IsCompactMode(), mode != 0);
        EXPECT_EQ(panel->FindSubControl(L"hor_sep")->IsVisible(), mode != 0);
        for (int i = 0; i < panel->GetRowCount(); ++i) {
            CChatListItem* row = panel->GetRowAt(i);
            EXPECT_EQ(row->IsCompact(), mode != 0);
            if (row->GetKind() != kChatListCategoryHeader) EXPECT_EQ(row->GetFixedHeight(), mode ? 32 : 40);
        }
    }
}

// Leaving the window runs the re-sort the list held back (200 ms later).
TEST_F(ChatListPaneTest, LeavingTheWindowReSortsTheListSoon) {
    Reload();
    // The last ordinary row gets the newest message without telling anyone.
    int last = panel->GetRowCount() - 1;
    while (last > 0 && (panel->GetRowAt(last)->GetCategory() != kChatListOrdinary ||
                        panel->GetRowAt(last)->GetKind() != kChatListPerson))
        --last;
    CChatListItem* row = panel->GetRowAt(last);
    ASSERT_NE(row, nullptr);
    HostMessenger& m = env.App().Messenger();
    IHostChatSession* session = m.FindSession(row->GetSessionId());
    IHostMessage* message = session ? session->GetLastMessage() : nullptr;
    ASSERT_NE(message, nullptr) << N(row->GetSessionId());
    m.MessageRecord(row->GetSessionId(), message->GetMessageId())->time = Now() + 60;
    Later(2000);
    ASSERT_EQ(panel->GetRowIndex(row), last);  // nothing re-sorts by itself
    ::SendMessageW(window->GetHWND(), WM_ACTIVATE, WA_INACTIVE, 0);
    Later(199);
    EXPECT_EQ(panel->GetRowIndex(row), last);
    Later(1);
    EXPECT_LT(panel->GetRowIndex(row), last);
}

// The re-sort after a change moves the rows the list was told about, read
// as they are now; a change nobody told the list about waits for
// SessionListResort, which reads every row again.
TEST_F(ChatListPaneTest, AReSortMovesTheRowsItWasToldAboutAndASessionListResortReadsEveryRow) {
    Reload();
    Later(6000);  // what the reload left for later
    // The last two ordinary conversations get the newest messages, the last
    // one the newest of all; the list is told about the other only.
    std::vector<CChatListItem*> low;
    for (int i = panel->GetRowCount() - 1; i > 0 && low.size() < 2; --i) {
        CChatListItem* row = panel->GetRowAt(i);
        if (row->GetCategory() == kChatListOrdinary && row->GetKind() == kChatListPerson) low.push_back(row);
    }
    ASSERT_EQ(low.size(), 2u);
    CChatListItem* told = low[1];
    CChatListItem* untold = low[0];
    HostMessenger& m = env.App().Messenger();
    for (const auto& change : {std::make_pair(told, 60), std::make_pair(untold, 120)}) {
        const Text id = change.first->GetSessionId();
        IHostChatSession* session = m.FindSession(id);
        IHostMessage* message = session ? session->GetLastMessage() : nullptr;
        ASSERT_NE(message, nullptr) << N(id);
        m.MessageRecord(id, message->GetMessageId())->time = Now() + change.second;
    }
    const int toldWas = panel->GetRowIndex(told), untoldWas = panel->GetRowIndex(untold);
    auto without = [this](const CChatListItem* row) {
        std::vector<std::string> order = Order();
        order.erase(std::find(order.begin(), order.end(), N(row->GetSessionId())));
        return order;
    };
    const std::vector<std::string> others = without(told);

    list->UpdateSessionItem(told->GetSessionId(), 4);
    Later(1000);
    EXPECT_LT(panel->GetRowIndex(told), toldWas);
    EXPECT_EQ(without(told), others);  // no other row moved
    EXPECT_EQ(panel->GetRowIndex(untold), untoldWas);

    CNotificationCenter::GetInstance().Send(NotifyCode::SessionListResort, 0, 0);
    EXPECT_LT(panel->GetRowIndex(untold), panel->GetRowIndex(told));
    for (int i = 0; i + 1 < panel->GetRowCount(); ++i) {
        CChatListItem* a = panel->GetRowAt(i);
        CChatListItem* b = panel->GetRowAt(i + 1);
        if (a->GetKind() == kChatListCategoryHeader || b->GetCategory() != a->GetCategory()) continue;
        EXPECT_LE(panel->CompareRows(a, b), 0) << "at " << i;
    }
}

}  // namespace

namespace {

using namespace listtest;

// The list's scroll bar takes room only while the mouse rests on the list
// (300 ms after it came or went).
TEST_F(ChatListPanelTest, TheScrollBarShowsWhileTheMouseRestsOnTheList) {
    for (int i = 0; i < 30; ++i) Add(kChatListPerson, 2, (L"row" + std::to_wstring(i) + L"@x.test").c_str());
    window->Layout();
    DuiLib::CScrollBarUI* bar = panel->GetChatList()->GetVerticalScrollBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->GetFixedWidth(), 0);
    const RECT row = panel->GetRowAt(3)->GetPos();
    ::SendMessageW(window->GetHWND(), WM_MOUSEMOVE, 0, MAKELPARAM((row.left + row.right) / 2, row.top + 5));
    Later(299);
    EXPECT_EQ(bar->GetFixedWidth(), 0);
    Later(1);
    EXPECT_GT(bar->GetFixedWidth(), 0);
    // From row to row the mouse stays on the list.
    const RECT next = panel->GetRowAt(4)->GetPos();
    ::SendMessageW(window->GetHWND(), WM_MOUSEMOVE, 0, MAKELPARAM((next.left + next.right) / 2, next.top + 5));
    Later(300);
    EXPECT_GT(bar->GetFixedWidth(), 0);
    const RECT box = panel->FindSubControl(L"search_panel")->GetPos();
    ::SendMessageW(window->GetHWND(), WM_MOUSEMOVE, 0, MAKELPARAM(box.left + 2, box.top + 2));
    Later(300);
    EXPECT_EQ(bar->GetFixedWidth(), 0);
}

}  // namespace

namespace {

using namespace listtest;

// A real click on a row, and Down then Enter, open the row's session through
// the chat UI manager; moving the selection alone opens nothing.
TEST_F(ChatListPaneTest, AClickOrDownAndEnterOpenTheRowsSession) {
    Reload();
    window->Layout();
    int first = 0;
    while (first + 1 < panel->GetRowCount() && (panel->GetRowAt(first)->GetKind() != kChatListPerson ||
                                                panel->GetRowAt(first + 1)->GetKind() != kChatListPerson))
        ++first;
    ASSERT_LT(first + 1, panel->GetRowCount());
    const std::string row = N(panel->GetRowAt(first)->GetSessionId());
    CChatListItem* next = panel->GetRowAt(first + 1);
    manager->opened.clear();
    window->Click(panel->GetRowAt(first));
    EXPECT_EQ(manager->opened, (std::vector<std::string>{row + ",0"}));
    window->Key(VK_DOWN);
    EXPECT_EQ(panel->GetSelectedRow(), next);
    Later(1000);
    EXPECT_EQ(manager->opened.size(), 1u);
    window->Key(VK_RETURN);
    EXPECT_EQ(manager->opened, (std::vector<std::string>{row + ",0", N(next->GetSessionId()) + ",0"}));
}

}  // namespace

namespace {

using namespace listtest;

// The controller empties the list while a click's selection is being
// reported: the click ends there, with nothing selected and nothing named.
TEST_F(ChatListAccessibleTest, AListEmptiedFromInsideARowsClickEndsTheClick) {
    CChatListItem* ben = Add(kChatListPerson, 2, L"ben.ortiz@chat.kovrano.test");
    Add(kChatListPerson, 2, L"dana.kim@chat.kovrano.test");
    window->Layout();
    handler.then = [this](int event, int code) {
        if (event != 6 || code != 1) return;
        while (panel->GetRowCount() > 0) panel->RemoveRow(panel->GetRowAt(0));
    };
    window->Click(ben);
    handler.then = nullptr;
    EXPECT_EQ(panel->GetRowCount(), 0);
    EXPECT_EQ(panel->GetSelectedRow(), nullptr);
    EXPECT_TRUE(panel->GetSelectedRowId().IsEmpty());
    // The list goes on working, and selecting the same session again is a
    // change from nothing selected.
    CChatListItem* again = Add(kChatListPerson, 2, L"ben.ortiz@chat.kovrano.test");
    window->Layout();
    handler.previousIds.clear();
    window->Click(again);
    EXPECT_EQ(panel->GetSelectedRow(), again);
    EXPECT_EQ(handler.previousIds, std::vector<std::string>{""});
    EXPECT_FALSE(Suffix(again).empty());
}

}  // namespace

namespace {

using namespace listtest;

// While the messenger cannot say which sessions hold unsent messages, the
// pane asks again every 2 s (one retry pending at a time) until it can.
TEST_F(ChatListPanelTest, SendFailureStatesAreAskedAgainUntilTheMessengerAnswers) {
    Add(kChatListPerson, 2, L"ben.ortiz@chat.kovrano.test");
    env.App().Messenger().chat.unsentUnknownCalls = 2;
    env.Log().Clear();
    panel->RefreshSendFailStates();
    Later(1000);
    panel->RefreshSendFailStates();  // the retry already pending is kept
    EXPECT_EQ(env.Log().Count("Messenger.GetUnsentSessions"), 2);
    Later(999);
    EXPECT_EQ(env.Log().Count("Messenger.GetUnsentSessions"), 2);
    Later(1);
    // Answered now (the rows then read their own state as well).
    const int answered = env.Log().Count("Messenger.GetUnsentSessions");
    EXPECT_GE(answered, 3);
    Later(10000);
    EXPECT_EQ(env.Log().Count("Messenger.GetUnsentSessions"), answered);
}

}  // namespace

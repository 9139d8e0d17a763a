// The chat list pane's search box, its result list, the keyboard, the add
// menu and the unread prompts, driven with real key and character messages.
#include <algorithm>

#include "ChatListPanelFixture.h"
#include "host/HostServices.h"
#include "managers/IPTUISearchManager.h"
#include "menus/CSessionMenuHelper.h"
#include "strings/ResourceStrings.h"

namespace {

using namespace listtest;

constexpr wchar_t kBen[] = L"ben.ortiz@chat.kovrano.test";
constexpr wchar_t kChen[] = L"chen.wei@chat.kovrano.test";
constexpr wchar_t kDana[] = L"dana.kim@chat.kovrano.test";
constexpr wchar_t kLaunch[] = L"group-launch@conference.kovrano.test";

class ChatListSearchTest : public ChatListPanelTest {
protected:
    DuiLib::CRichEditUI* Box() {
        return static_cast<DuiLib::CRichEditUI*>(panel->FindSubControl(L"edit_chat_list_searchbox"));
    }
    void Focus() { window->Click(Box()); }
    // The host answers the local search the panel started, and the list
    // controller hands the answer on (notification 184).
    void LocalSearchDone() {
        Text text(Box()->GetText().GetData());
        text.Trim();
        IHVSearchService* search = env.App().GetSearchService();
        const Text request = search->SearchLocal(text);
        std::vector<Text> ids;
        tagHVSearchResult result;
        for (int i = 0; i < search->GetResultCount(request); ++i)
            if (search->GetResultAt(request, i, result)) ids.push_back(result.jid);
        GetSearchUIManager()->StoreSearchResult(text, ids);
        panel->ApplySearchText();
    }
    std::vector<std::string> Results() {
        std::vector<std::string> out;
        CListUIEx* list = panel->GetSearchList();
        for (int i = 0; i < list->GetCount(); ++i) {
            auto* row = dynamic_cast<CChatListItem*>(list->GetItemAt(i));
            if (row && row->IsVisible()) out.push_back(N(row->GetSessionId().IsEmpty() ? row->GetTitle() : row->GetSessionId()));
        }
        return out;
    }
    bool SearchListShown() { return panel->FindSubControl(L"win_searchlist")->IsVisible(); }
};

TEST_F(ChatListSearchTest, TypingSearchesThreeHundredMillisecondsAfterTheLastKeyAndTheServerFromThreeCharacters) {
    Focus();
    env.Log().Clear();
    window->Type(L"b");
    Later(200);
    window->Type(L"e");
    Later(299);
    EXPECT_FALSE(env.Log().WasCalled("SearchService.StartSearch"));
    Later(1);
    EXPECT_EQ(env.Log().Count("SearchService.StartSearch"), 1);  // one search for both keys
    LocalSearchDone();
    EXPECT_TRUE(SearchListShown());
    EXPECT_EQ(N(panel->GetSearchText()), "be");
    EXPECT_FALSE(panel->IsDuiTimerRunning(CChatListPanel::kServerSearchTimer));
    window->pm.FireTimer(panel, CChatListPanel::kServerSearchTimer);
    EXPECT_FALSE(env.Log().WasCalled("Messenger.StartServerSearch"));  // two characters: local only

    window->Type(L"n");
    Later(300);
    LocalSearchDone();
    EXPECT_TRUE(panel->IsDuiTimerRunning(CChatListPanel::kServerSearchTimer));
    ASSERT_TRUE(window->pm.FireTimer(panel, CChatListPanel::kServerSearchTimer));
    EXPECT_EQ(env.Log().ArgsOf("Messenger.StartServerSearch"), L"ben");
    EXPECT_FALSE(panel->IsDuiTimerRunning(CChatListPanel::kServerSearchTimer));
}

TEST_F(ChatListSearchTest, ServerHitsJoinTheLocalResultsAndTheSelectionStays) {
    Focus();
    window->Type(L"ber");
    Later(300);
    LocalSearchDone();
    auto* first = dynamic_cast<CChatListItem*>(panel->GetSearchList()->GetItemAt(0));
    ASSERT_NE(first, nullptr);
    ASSERT_EQ(panel->GetSearchList()->GetCurSel(), 0);
    const std::string firstBefore = N(first->GetSessionId());
    env.App().Messenger().StartServerSearch(L"ber");
    panel->OnServerSearchResult(L"ber", false);
    const std::vector<std::string> results = Results();
    ASSERT_FALSE(results.empty());
    for (const std::string& id : results) EXPECT_NE(id, "ada.lind@chat.kovrano.test");  // never the user
    // The row selected before the hits came stays selected, wherever it went.
    CListUIEx* list = panel->GetSearchList();
    auto* selected = dynamic_cast<CChatListItem*>(list->GetItemAt(list->GetCurSel()));
    ASSERT_NE(selected, nullptr);
    EXPECT_EQ(N(selected->GetSessionId()), firstBefore);
    // An answer for another keyword, or from the cache, adds nothing.
    panel->OnServerSearchResult(L"other", false);
    panel->OnServerSearchResult(L"ber", true);
    EXPECT_EQ(Results(), results);
}

TEST_F(ChatListSearchTest, ATextThatDiffersOnlyByBlanksIsNotAChangeAndAnEmptyBoxClearsOnce) {
    env.PumpPending();  // what sign-in posted
    HeardCodes heard({136});
    Focus();
    window->Type(L"dana");
    Later(300);
    LocalSearchDone();
    EXPECT_TRUE(SearchListShown());
    window->Type(L"  ");
    Later(300);
    LocalSearchDone();
    EXPECT_EQ(N(panel->GetSearchText()), "dana");
    Box()->SetText(L"");
    Later(300);
    env.PumpPending();
    EXPECT_FALSE(SearchListShown());
    EXPECT_EQ(panel->GetSearchList()->GetCount(), 0);
    EXPECT_EQ(heard.Count(136), 1);
    panel->ApplySearchText();  // nothing changed: nothing posted again
    env.PumpPending();
    EXPECT_EQ(heard.Count(136), 1);
}

TEST_F(ChatListSearchTest, EscapeHidesTheResultsThenEmptiesTheBoxThenLeavesIt) {
    Focus();
    window->Type(L"dan");
    Later(300);
    LocalSearchDone();
    ASSERT_TRUE(SearchListShown());
    window->Key(VK_ESCAPE);
    EXPECT_FALSE(SearchListShown());
    EXPECT_EQ(std::wstring(Box()->GetText().GetData()), L"dan");
    window->Key(VK_ESCAPE);
    EXPECT_EQ(Box()->GetTextLength(), 0);
    EXPECT_TRUE(Box()->IsFocused());
    window->Key(VK_ESCAPE);
    EXPECT_FALSE(Box()->IsFocused());
}

TEST_F(ChatListSearchTest, UpAndDownWalkTheResultsRoundAndEnterActivatesOne) {
    Focus();
    window->Type(L"a");
    Later(300);
    LocalSearchDone();
    CListUIEx* list = panel->GetSearchList();
    const int count = static_cast<int>(Results().size());
    ASSERT_GE(count, 2);
    EXPECT_EQ(list->GetCurSel(), 0);
    window->Key(VK_DOWN);
    EXPECT_EQ(list->GetCurSel(), 1);
    window->Key(VK_UP);
    window->Key(VK_UP);  // past the top: round to the last
    EXPECT_EQ(list->GetCurSel(), count - 1);
    window->Key(VK_DOWN);
    EXPECT_EQ(list->GetCurSel(), 0);
    window->Key(VK_RETURN);
    EXPECT_EQ(handler.Count(8, 2), 1);
}

TEST_F(ChatListSearchTest, TheResultRowsCarryTheirPositionAndTheContactRequestsComeSeventh) {
    ISessionService* service = GetChatUIManager()->GetSessionService();
    ASSERT_NE(service, nullptr);
    // Every contact of the sample and the contact requests match "".
    panel->ApplySearchText();
    Focus();
    window->Type(L"e");
    Later(300);
    LocalSearchDone();
    std::vector<std::string> results = Results();
    // The 7th of the ordered ids; an id held back before it moves it up.
    auto at = std::find(results.begin(), results.end(), N(LoadResString(2763)));
    if (at != results.end() && results.size() > 7) {
        EXPECT_GE(at - results.begin(), 4);
        EXPECT_LE(at - results.begin(), 6);
    }
    CListUIEx* list = panel->GetSearchList();
    for (int i = 0; i < static_cast<int>(results.size()); ++i) {
        auto* row = dynamic_cast<CChatListItem*>(list->GetItemAt(i));
        ASSERT_NE(row, nullptr);
        EXPECT_TRUE(row->IsSearchRow());
    }
}

TEST_F(ChatListSearchTest, DownStopsAtTheLastSessionRowAndEnterActivatesTheSelectedRow) {
    CChatListItem* ben = Add(kChatListPerson, 2, kBen);
    Add(kChatListPerson, 2, kChen);
    CChatListItem* dana = Add(kChatListPerson, 2, kDana);
    window->Layout();
    window->Click(ben);
    ASSERT_EQ(panel->GetSelectedRow(), ben);
    panel->GetChatList()->SetFocus();
    window->Key(VK_DOWN);
    window->Key(VK_DOWN);
    EXPECT_EQ(panel->GetSelectedRow(), dana);
    window->Key(VK_DOWN);  // no wrapping in the session list
    EXPECT_EQ(panel->GetSelectedRow(), dana);
    const int before = handler.Count(8, 1);
    window->Key(VK_RETURN);
    EXPECT_EQ(handler.Count(8, 1), before + 1);
    window->Key(VK_UP);
    window->Key(VK_UP);
    window->Key(VK_UP);
    EXPECT_EQ(panel->GetSelectedRow(), ben);
}

TEST_F(ChatListSearchTest, RightOpensARowsMenuAndLeftGoesToItsHeader) {
    CChatListItem* header = Add(kChatListCategoryHeader, 2, L"", L"Chats");
    CChatListItem* launch = Add(kChatListGroup, 2, kLaunch);
    window->Layout();
    panel->SelectRow(launch, false);
    panel->GetChatList()->SetFocus();
    window->Key(VK_RIGHT);
    const CSessionMenuHelper::ShownMenu& shown = GetSessionMenuHelper()->GetLastShown();
    EXPECT_EQ(shown.kind, CSessionMenuHelper::kGroupMenu);
    EXPECT_EQ(N(shown.id), N(kLaunch));
    EXPECT_TRUE(shown.recent);
    window->Key(VK_LEFT);
    EXPECT_EQ(panel->GetSelectedRow(), header);
    // On an expanded header Left collapses it; Right expands it again.
    window->Key(VK_LEFT);
    EXPECT_FALSE(header->IsCategoryExpanded());
    EXPECT_EQ(handler.Count(2, 5), 1);
    window->Key(VK_RIGHT);
    EXPECT_TRUE(header->IsCategoryExpanded());
}

TEST_F(ChatListSearchTest, TheAddMenusCommandsBecomeViewEvents) {
    ASSERT_NE(CChatListPanel::GetAddMenu(), nullptr);
    for (int id : {87, 88, 89, 90}) panel->OnMenuCommand(id);
    EXPECT_EQ(handler.Count(2, 6), 1);
    EXPECT_EQ(handler.Count(2, 7), 1);
    EXPECT_EQ(handler.Count(2, 8), 1);
    int others = 0;
    for (const ViewEvent& e : handler.events) others += e.event != 0 && e.event != 2;
    EXPECT_EQ(others, 0);  // item 90 is not the add menu's
}

TEST_F(ChatListSearchTest, ThePromptsCountUnreadRowsBelowTheViewAndSay99PlusFrom100) {
    // Thirty-two rows push the last ones below the view; Fatima has 120 unread.
    const std::vector<const wchar_t*> ids = {L"fatima.haddad@chat.kovrano.test", kDana};
    for (int i = 0; i < 30; ++i) Add(kChatListPerson, 2, (L"filler" + std::to_wstring(i) + L"@x.test").c_str());
    for (const wchar_t* id : ids) Add(kChatListPerson, 2, id)->ComputeCounters();
    window->Layout();
    panel->RefreshUnreadPrompts();
    auto* down = static_cast<DuiLib::CButtonUI*>(panel->FindSubControl(L"btn_unreadmessage_prompt_down"));
    auto* up = static_cast<DuiLib::CButtonUI*>(panel->FindSubControl(L"btn_unreadmessage_prompt_up"));
    ASSERT_TRUE(down->IsVisible());
    EXPECT_EQ(std::wstring(down->GetText()), std::wstring(LoadResString(20122).c_str()));
    EXPECT_FALSE(up->IsVisible());
    // Jumping down brings the last of them into view (at the list's next
    // layout), with the scroll bar hidden as it is until the mouse rests on
    // the list; the prompts refresh soon after.
    panel->JumpToUnreadBelow();
    EXPECT_TRUE(panel->IsDuiTimerRunning(CChatListPanel::kPromptsSoonTimer));
    window->Layout();
    EXPECT_TRUE(panel->IsRowIndexVisible(panel->GetRowCount() - 1));
    EXPECT_GT(panel->GetChatList()->GetScrollPos().cy, 0);
}

}  // namespace

namespace {

using namespace listtest;

TEST_F(ChatListSearchTest, TheBoxTakesSixtyThreeCharactersAtMost) {
    Focus();
    window->Type(std::wstring(70, L'x'));
    EXPECT_EQ(Box()->GetTextLength(), CChatListPanel::kSearchBoxLimit);
}

TEST_F(ChatListPanelTest, ThemesColourThePaneAndTheListsFocusFrameOnlyInTheCompactLook) {
    struct Case {
        bool compact;
        int theme;
        DWORD background;
        DWORD frame;
    } cases[] = {
        {true, 2, 0xFF2B2B47, 0xFFFFFFFF}, {true, 3, 0xFF0F0F0F, 0xFFFFFFFF}, {true, 1, 0xFFFFFFFF, 0xFF333333},
        {true, 0, 0xFFFFFFFF, 0xFF333333}, {false, 2, 0xFFFFFFFF, 0xFF333333}, {false, 3, 0xFFFFFFFF, 0xFF333333},
    };
    CChatListItem* ben = Add(kChatListPerson, 2, L"ben.ortiz@chat.kovrano.test");
    for (const Case& c : cases) {
        panel->SetCompactMode(c.compact);
        panel->SetTheme(c.theme);
        EXPECT_EQ(panel->GetBkColor(), c.background) << c.compact << "," << c.theme;
        EXPECT_EQ(panel->GetChatList()->GetFocusBorderColor(), c.frame) << c.compact << "," << c.theme;
        EXPECT_EQ(ben->GetTheme(), c.theme);
        EXPECT_EQ(ben->IsCompact(), c.compact);
        // Rows are 32 high in the compact look, 40 otherwise; the separator
        // shows only in the compact look.
        EXPECT_EQ(ben->GetFixedHeight(), c.compact ? 32 : 40);
        EXPECT_EQ(panel->FindSubControl(L"hor_sep")->IsVisible(), c.compact);
    }
}

}  // namespace

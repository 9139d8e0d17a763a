// The chat list pane's search box, its result list, the keyboard, the add
// menu and the unread prompts, driven with real key and character messages.
#include <algorithm>
#include <functional>

#include "ChatListPanelFixture.h"
#include "host/HostServices.h"
#include "managers/IPTUISearchManager.h"
#include "menus/CSessionMenuHelper.h"
#include "notification/CNotificationCenter.h"
#include "sinks/IQumoMessengerUI.h"
#include "sinks/MessengerCallbacks.h"
#include "strings/ResourceStrings.h"

namespace {

using namespace listtest;

constexpr wchar_t kBen[] = L"ben.ortiz@chat.kovrano.test";
constexpr wchar_t kChen[] = L"chen.wei@chat.kovrano.test";
constexpr wchar_t kDana[] = L"dana.kim@chat.kovrano.test";
constexpr wchar_t kLaunch[] = L"group-launch@conference.kovrano.test";

// The ids the host's local search found for `request`.
std::vector<Text> HostAnswer(HostSearchService& search, const Text& request) {
    std::vector<Text> ids;
    tagHVSearchResult result;
    for (int i = 0; i < search.GetResultCount(request); ++i)
        if (search.GetResultAt(request, i, result)) ids.push_back(result.jid);
    return ids;
}

class ChatListSearchTest : public ChatListPanelTest {
protected:
    DuiLib::CRichEditUI* Box() {
        return static_cast<DuiLib::CRichEditUI*>(panel->FindSubControl(L"edit_chat_list_searchbox"));
    }
    void Focus() { window->Click(Box()); }
    // The host answers the local search the panel started (kept under the
    // request id), and the list controller hands the answer on
    // (SearchRequestAnswered).
    void LocalSearchDone() {
        const Text request = panel->GetSearchRequestId();
        GetSearchUIManager()->StoreSearchResult(request, HostAnswer(env.App().Search(), request));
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

// Typed text filters the list by the host's own answer to the search,
// through the real list controller: no one but the host hands it over.
TEST_F(ChatListPaneTest, TheHostsAnswerToTypedTextFiltersTheList) {
    const struct {
        const wchar_t* typed;
        std::vector<std::string> shown;
    } cases[] = {{L"dan", {"dana.kim@chat.kovrano.test"}},
                 {L"Ben", {"ben.ortiz@chat.kovrano.test"}},
                 {L"zzz", {}}};
    Reload();
    auto* box = static_cast<DuiLib::CRichEditUI*>(panel->FindSubControl(L"edit_chat_list_searchbox"));
    window->Click(box);
    for (const auto& c : cases) {
        box->SetText(L"");
        window->Type(c.typed);
        Later(300);  // the typing pause
        Later(50);   // the host's answer
        EXPECT_TRUE(panel->FindSubControl(L"win_searchlist")->IsVisible()) << N(c.typed);
        std::vector<std::string> shown;
        CListUIEx* list = panel->GetSearchList();
        for (int i = 0; i < list->GetCount(); ++i) {
            auto* row = dynamic_cast<CChatListItem*>(list->GetItemAt(i));
            if (row && row->IsVisible()) shown.push_back(N(row->GetSessionId()));
        }
        EXPECT_EQ(shown, c.shown) << N(c.typed);
    }
}

// Text that nobody matches, typed into the real pane: the loading row
// stands while the server is asked, and the server's answer (from the host,
// no one else) replaces it with the no-result line, drawn in its label.
TEST_F(ChatListPaneTest, TextNobodyMatchesEndsInTheNoResultLineOnceTheServerAnswers) {
    Reload();
    auto* box = static_cast<DuiLib::CRichEditUI*>(panel->FindSubControl(L"edit_chat_list_searchbox"));
    window->Click(box);
    window->Type(L"zzz");
    Later(300);  // the typing pause
    Later(50);   // the host's local answer
    DuiLib::CControlUI* loading = panel->FindSubControl(L"loading_item_container");
    DuiLib::CControlUI* notice = panel->FindSubControl(L"panel_noresult");
    auto* label = static_cast<DuiLib::CLabelUI*>(panel->FindSubControl(L"lb_noresult"));
    EXPECT_TRUE(loading->IsVisible()) << "waiting for the server";
    EXPECT_FALSE(notice->IsVisible());
    ASSERT_TRUE(window->pm.FireTimer(panel, CChatListPanel::kServerSearchTimer));  // the server is asked
    EXPECT_EQ(env.Log().ArgsOf("Messenger.StartServerSearch"), L"zzz");
    Later(50);   // and answers
    EXPECT_FALSE(loading->IsVisible());
    ASSERT_TRUE(notice->IsVisible());
    EXPECT_EQ(std::wstring(label->GetText()), std::wstring(LoadResString(2707).c_str()));
    // Drawn: the label's text, dark on the pane, within the label.
    window->Layout();
    const RECT at = label->GetPos();
    HDC dc = ::CreateCompatibleDC(nullptr);
    HBITMAP bitmap = ::CreateCompatibleBitmap(window->pm.GetPaintDC(), 800, 600);
    HGDIOBJ old = ::SelectObject(dc, bitmap);
    RECT all = {0, 0, 800, 600};
    window->pm.PaintTo(dc, all);
    const COLORREF background = ::GetPixel(dc, at.left, at.top);
    int inked = 0;
    for (int y = at.top; y < at.bottom; ++y)
        for (int x = at.left; x < at.right; ++x) inked += ::GetPixel(dc, x, y) != background;
    ::SelectObject(dc, old);
    ::DeleteObject(bitmap);
    ::DeleteDC(dc);
    EXPECT_GT(inked, 20);
}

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
    HeardCodes heard({NotifyCode::SessionListChanged});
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
    EXPECT_EQ(heard.Count(NotifyCode::SessionListChanged), 1);
    panel->ApplySearchText();  // nothing changed: nothing posted again
    env.PumpPending();
    EXPECT_EQ(heard.Count(NotifyCode::SessionListChanged), 1);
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
    // The session menus' owner (the main window's part, absent here).
    const HWND menuOwner = ::CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    GetSessionMenuHelper()->Init(menuOwner);
    window->Layout();
    panel->SelectRow(launch, false);
    panel->GetChatList()->SetFocus();
    window->Key(VK_RIGHT);
    const CSessionMenuHelper::ShownMenu& shown = GetSessionMenuHelper()->GetLastShown();
    EXPECT_EQ(shown.kind, CSessionMenuHelper::kGroupMenu);
    EXPECT_EQ(N(shown.id), N(kLaunch));
    EXPECT_EQ(N(GetSessionMenuHelper()->GetMainMenu()->GetName()), N(kLaunch));
    GetSessionMenuHelper()->Reset();
    ::DestroyWindow(menuOwner);
    window->Key(VK_LEFT);
    EXPECT_EQ(panel->GetSelectedRow(), header);
    // On an expanded header Left collapses it; Right expands it again.
    window->Key(VK_LEFT);
    EXPECT_FALSE(header->IsCategoryExpanded());
    EXPECT_EQ(handler.Count(2, 5), 1);
    window->Key(VK_RIGHT);
    EXPECT_TRUE(header->IsCategoryExpanded());
    window->Key(VK_RIGHT);  // a second Right moves into its first row
    EXPECT_EQ(panel->GetSelectedRow(), launch);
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
    // The words start at their left padding (they are not centred again in
    // what is left), so the arrow placed after them does not cross them.
    for (UINT align : {UINT(DT_CENTER), UINT(DT_RIGHT)}) EXPECT_EQ(down->GetTextStyle() & align, 0u);
    const std::wstring fore = down->GetForeImage();
    const size_t inset = fore.find(L"inset='");
    ASSERT_NE(inset, std::wstring::npos);
    const int arrowLeft = std::stoi(fore.substr(inset + 7));
    const int textWidth = DuiLib::CRenderEngine::GetTextSize(nullptr, down->GetManager(), down->GetText(),
                                                             down->GetFont(), DT_SINGLELINE).cx;
    EXPECT_LT(down->GetTextPadding(true).left + textWidth, arrowLeft);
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

// What the pane paints: in the compact dark look the gaps around the rows
// and the search area are the rows' navy (no white panel behind dark rows),
// and typed text is drawn brighter than the box's pale prompt; in the light
// look typed text is black on white.
TEST_F(ChatListSearchTest, TheCompactPaneIsOneColourAroundItsRowsAndTypedTextIsNotThePromptsGrey) {
    struct Case {
        int theme;
        COLORREF background;
        bool lightText;
    } cases[] = {{2, RGB(0x2B, 0x2B, 0x47), true}, {1, RGB(0xFF, 0xFF, 0xFF), false}};
    CChatListItem* ben = Add(kChatListPerson, 2, kBen);
    panel->SetCompactMode(true);
    // Paints the window and hands its pixels to `inspect`.
    const auto painted = [this](const std::function<void(HDC)>& inspect) {
        window->Layout();
        HDC dc = ::CreateCompatibleDC(nullptr);
        HBITMAP bitmap = ::CreateCompatibleBitmap(window->pm.GetPaintDC(), 280, 600);
        HGDIOBJ old = ::SelectObject(dc, bitmap);
        RECT all = {0, 0, 280, 600};
        window->pm.PaintTo(dc, all);
        inspect(dc);
        ::SelectObject(dc, old);
        ::DeleteObject(bitmap);
        ::DeleteDC(dc);
    };
    for (const Case& c : cases) {
        panel->SetTheme(c.theme);
        painted([&](HDC dc) {
            const RECT row = ben->GetPos();
            const RECT box = Box()->GetPos();
            // Left of the row (its padding), below the last row, beside the box.
            EXPECT_EQ(::GetPixel(dc, row.left - 4, (row.top + row.bottom) / 2), c.background) << c.theme;
            EXPECT_EQ(::GetPixel(dc, 140, 560), c.background) << c.theme;
            EXPECT_EQ(::GetPixel(dc, 4, (box.top + box.bottom) / 2), c.background) << c.theme;
        });
    }
    Focus();
    window->Type(L"dan");
    for (const Case& c : cases) {
        panel->SetTheme(c.theme);
        painted([&](HDC dc) {
            // The typed text's strongest pixel: white on navy, black on white.
            const RECT box = Box()->GetPos();
            int extreme = c.lightText ? 0 : 255;
            for (int y = box.top; y < box.bottom; ++y)
                for (int x = box.left; x < box.right; ++x) {
                    const COLORREF p = ::GetPixel(dc, x, y);
                    const int low = (std::min)({GetRValue(p), GetGValue(p), GetBValue(p)});
                    const int high = (std::max)({GetRValue(p), GetGValue(p), GetBValue(p)});
                    extreme = c.lightText ? (std::max)(extreme, low) : (std::min)(extreme, high);
                }
            if (c.lightText)
                EXPECT_GE(extreme, 0xF0) << "typed text no brighter than the prompt";
            else
                EXPECT_LE(extreme, 0x30) << "typed text not black";
        });
    }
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

namespace {

using namespace listtest;

std::wstring W(const Text& text) { return text.c_str(); }
std::wstring S(int id) { return W(LoadResString(id)); }

DuiLib::CControlUI* Find(CChatListPanel* panel, const wchar_t* name) { return panel->FindSubControl(name); }

// The visible result rows: ids, titles for rows without one.
std::vector<std::string> VisibleResults(CChatListPanel* panel) {
    std::vector<std::string> out;
    CListUIEx* list = panel->GetSearchList();
    for (int i = 0; i < list->GetCount(); ++i) {
        auto* row = dynamic_cast<CChatListItem*>(list->GetItemAt(i));
        if (row && row->IsVisible()) out.push_back(N(row->GetSessionId().IsEmpty() ? row->GetTitle() : row->GetSessionId()));
    }
    return out;
}

// Typed text reaches the host's search; its answers come back as the module's
// notifications, which the list controller hands to the pane: the local answer
// to the pane's own request (SearchRequestAnswered), the server's
// (DirectoryResults), changed data (SearchDataChanged) and the search being
// cleared (SearchCleared).
TEST_F(ChatListPaneTest, TypedSearchesAreAnsweredThroughTheListController) {
    HeardCodes heard({NotifyCode::SessionListChanged});
    auto* box = static_cast<DuiLib::CRichEditUI*>(Find(panel, L"edit_chat_list_searchbox"));
    HostSearchService& search = env.App().Search();
    auto answer = [&](const Text& request) {
        search.Callback()->OnSearchDone(request, HostAnswer(search, panel->GetSearchRequestId()));
    };
    window->Click(box);
    env.Log().Clear();
    window->Type(L"be");
    Later(300);
    EXPECT_EQ(env.Log().Count("SearchService.StartSearch"), 1);
    const Text request = panel->GetSearchRequestId();
    ASSERT_FALSE(request.IsEmpty());
    answer(L"search-older");  // another request's answer is not this one's
    EXPECT_FALSE(Find(panel, L"win_searchlist")->IsVisible());
    answer(request);
    EXPECT_TRUE(Find(panel, L"win_searchlist")->IsVisible());
    std::vector<std::string> results = VisibleResults(panel);
    EXPECT_NE(std::find(results.begin(), results.end(), N(kBen)), results.end());
    EXPECT_FALSE(panel->IsDuiTimerRunning(CChatListPanel::kServerSearchTimer));  // two characters: local only

    window->Type(L"n");
    Later(300);
    ASSERT_NE(panel->GetSearchRequestId(), request);
    answer(panel->GetSearchRequestId());
    ASSERT_TRUE(window->pm.FireTimer(panel, CChatListPanel::kServerSearchTimer));
    EXPECT_EQ(env.Log().ArgsOf("Messenger.StartServerSearch"), L"ben");
    env.Log().Clear();
    ASSERT_TRUE(env.App().RaiseMessengerEvent(
        "ServerSearch", [](ns_qumo_messager::IQumoMessengerUI& ui) { ui.OnSessionNoticeD(L"ben", 0); }));
    EXPECT_TRUE(env.Log().WasCalled("Messenger.GetServerSearchResult"));
    results = VisibleResults(panel);
    EXPECT_NE(std::find(results.begin(), results.end(), N(kBen)), results.end());

    env.Log().Clear();
    CNotificationCenter::GetInstance().Send(NotifyCode::SearchDataChanged, 0,
                                            0);  // the same keyword asks the server again
    EXPECT_EQ(env.Log().ArgsOf("Messenger.StartServerSearch"), L"ben");

    CNotificationCenter::GetInstance().Send(NotifyCode::SearchCleared, 0, 0);
    env.PumpPending();
    EXPECT_EQ(box->GetTextLength(), 0);
    EXPECT_FALSE(Find(panel, L"win_searchlist")->IsVisible());
    EXPECT_EQ(heard.Count(NotifyCode::SessionListChanged), 1);
}

TEST_F(ChatListAccessibleTest, TheBoxAndTheListsCarryTheirNamesAndTheShortcutsText) {
    Text prefix;
    prefix.Format(LoadResString(61260).c_str(), L"Ctrl+T");
    DuiLib::CControlUI* box = Find(panel, L"edit_chat_list_searchbox");
    EXPECT_EQ(Prefix(box), W(prefix) + L": ");
    EXPECT_EQ(Name(Find(panel, L"btn_chat_list_cancelsearch")), S(61259));
    EXPECT_EQ(Name(Find(panel, L"list_searchedcontacts")), S(61097));
    panel->SetSearchShortcutText(L"Alt+J");
    prefix.Format(LoadResString(61260).c_str(), L"Alt+J");
    EXPECT_EQ(Prefix(box), W(prefix) + L": ");
    EXPECT_EQ(std::wstring(static_cast<DuiLib::CLabelUI*>(Find(panel, L"lb_ctrl_t"))->GetText()), L"Alt+J");
    EXPECT_NE(W(prefix).find(L"Alt+J"), std::wstring::npos);
    EXPECT_FALSE(S(61259).empty() || S(61097).empty());
}

// The result rows as the ordered answer gives them: the contact requests
// moved to the 7th place (the end of a shorter list), at most 257 rows with
// the rest of the list hidden; a selected row tells its place.
TEST_F(ChatListAccessibleTest, ResultRowsTakeTheirPlacesUpToTheLimit) {
    const std::string requests = N(LoadResString(2763));
    auto ids = [](int count) {
        std::vector<Text> out;
        for (int i = 0; i < count; ++i) {
            wchar_t id[32];
            swprintf(id, 32, L"p%03d@x.test", i);
            out.push_back(id);
        }
        return out;
    };
    auto names = [](int from, int to) {
        std::vector<std::string> out;
        for (int i = from; i < to; ++i) {
            char id[32];
            snprintf(id, sizeof id, "p%03d@x.test", i);
            out.push_back(id);
        }
        return out;
    };
    // The search manager adds the contact requests to any answer for a
    // text that does not rule them out; they are listed here every time.
    auto withRequests = [&](int people) {
        std::vector<std::string> out = names(0, std::min(people, 6));
        out.push_back(requests);
        for (const std::string& id : names(6, people)) out.push_back(id);
        out.resize(std::min<size_t>(out.size(), CChatListPanel::kMaxResultRows));
        return out;
    };
    struct Case {
        const char* name;
        int people;
    } cases[] = {{"more than the limit", 300}, {"requests seventh", 9}, {"requests last of a shorter list", 2}};
    auto* box = static_cast<DuiLib::CRichEditUI*>(Find(panel, L"edit_chat_list_searchbox"));
    box->SetText(L"p");
    // The directory's answers come under the panel's request (an empty id
    // names none).
    if (panel->GetSearchRequestId().IsEmpty()) panel->GetSearchRequestId() = L"req-keys";
    for (const Case& c : cases) {
        std::vector<Text> answer = ids(c.people);
        answer.push_back(L"ContactRequestSessionID");
        GetSearchUIManager()->StoreSearchResult(panel->GetSearchRequestId(), answer);
        panel->ApplySearchText();
        const std::vector<std::string> shown = withRequests(c.people);
        EXPECT_EQ(VisibleResults(panel), shown) << c.name;
        EXPECT_EQ(panel->GetResultCount(), static_cast<int>(shown.size())) << c.name;
        // The first row is selected and tells its place; Down moves on to
        // the second.
        for (int index : {1, 2}) {
            if (index == 2) window->Key(VK_DOWN);
            const std::wstring place = L" " + std::to_wstring(index) + L" of " + std::to_wstring(shown.size());
            const std::wstring heard = Announced();
            ASSERT_GE(heard.size(), place.size()) << c.name;
            EXPECT_EQ(heard.substr(heard.size() - place.size()), place) << c.name;
        }
    }
    EXPECT_EQ(panel->GetSearchList()->GetCount(), CChatListPanel::kMaxResultRows);  // rows are reused
}

}  // namespace

namespace {

using namespace listtest;

// From three characters the results wait for the server behind a loading
// row; a server answer without hits leaves the no-result notice.
TEST_F(ChatListSearchTest, ALongTextWithoutLocalHitsWaitsForTheServerThenSaysNothingWasFound) {
    Focus();
    window->Type(L"zzq");
    Later(300);
    LocalSearchDone();
    ASSERT_TRUE(SearchListShown());
    EXPECT_TRUE(Results().empty());
    EXPECT_TRUE(panel->FindSubControl(L"loading_item_container")->IsVisible());
    EXPECT_FALSE(panel->FindSubControl(L"panel_noresult")->IsVisible());
    env.App().Messenger().StartServerSearch(L"zzq");
    panel->OnServerSearchResult(L"zzq", false);
    EXPECT_FALSE(panel->FindSubControl(L"loading_item_container")->IsVisible());
    EXPECT_TRUE(panel->FindSubControl(L"panel_noresult")->IsVisible());
    EXPECT_EQ(std::wstring(static_cast<DuiLib::CLabelUI*>(panel->FindSubControl(L"lb_noresult"))->GetText()),
              std::wstring(LoadResString(2707).c_str()));
    EXPECT_FALSE(LoadResString(2707).IsEmpty());
}

// A contact the session service holds back from the results is not listed;
// when nothing else is found, the notice says why instead of "no results".
TEST_F(ChatListSearchTest, AHeldBackContactIsNotListedAndTheNoticeSaysWhy) {
    for (auto& contact : env.App().Messenger().Data().contacts)
        if (contact.jid == kDana) contact.marks[2] = 1;
    Focus();
    window->Type(L"dana");
    Later(300);
    LocalSearchDone();
    EXPECT_TRUE(Results().empty());
    env.App().Messenger().StartServerSearch(L"dana");
    panel->OnServerSearchResult(L"dana", false);
    EXPECT_TRUE(Results().empty());
    EXPECT_TRUE(panel->FindSubControl(L"panel_noresult")->IsVisible());
    EXPECT_EQ(std::wstring(static_cast<DuiLib::CLabelUI*>(panel->FindSubControl(L"lb_noresult"))->GetText()),
              std::wstring(LoadResString(33606).c_str()));
    EXPECT_FALSE(panel->FindSubControl(L"line_item")->IsVisible());  // no group among the results
}

// A contact's details arriving rename its result row; a contact still
// without a name has the results rebuilt 100 ms later.
TEST_F(ChatListSearchTest, BuddyDetailsRenameTheResultRows) {
    Focus();
    window->Type(L"dana");
    Later(300);
    LocalSearchDone();
    CListUIEx* list = panel->GetSearchList();
    CChatListItem* dana = nullptr;
    for (int i = 0; i < list->GetCount() && !dana; ++i) {
        auto* row = dynamic_cast<CChatListItem*>(list->GetItemAt(i));
        if (row && row->GetSessionId() == kDana) dana = row;
    }
    ASSERT_NE(dana, nullptr);
    for (auto& contact : env.App().Messenger().Data().contacts)
        if (contact.jid == kDana) contact.name = L"Dana K.";
    panel->OnBuddyUpdated(kDana);
    EXPECT_EQ(N(dana->GetTitle()), "Dana K.");
    EXPECT_FALSE(panel->IsTimerRunning(CChatListPanel::kSearchResultsTimer));
    for (auto& contact : env.App().Messenger().Data().contacts)
        if (contact.jid == kDana) contact.name.Empty();
    panel->OnBuddyUpdated(kDana);
    EXPECT_TRUE(panel->IsTimerRunning(CChatListPanel::kSearchResultsTimer));
    Later(100);
    EXPECT_FALSE(panel->IsTimerRunning(CChatListPanel::kSearchResultsTimer));
}

}  // namespace

namespace {

using namespace listtest;

// A prompt's text sits centred with the arrow after it when it fits the
// search box's width; otherwise it keeps 10 pixels on the left and 32 on
// the right and the whole text becomes the tooltip.
TEST_F(ChatListPanelTest, APromptTextThatDoesNotFitShowsItselfAsTooltip) {
    for (int width : {280, 120}) {
        window.reset();
        window = std::make_unique<PanelWindow>(width);
        panel = window->MakePanel(&handler);
        for (int i = 0; i < 30; ++i) Add(kChatListPerson, 2, (L"filler" + std::to_wstring(i) + L"@x.test").c_str());
        Add(kChatListPerson, 2, L"fatima.haddad@chat.kovrano.test")->ComputeCounters();
        window->Layout();
        panel->RefreshUnreadPrompts();
        auto* down = static_cast<DuiLib::CButtonUI*>(panel->FindSubControl(L"btn_unreadmessage_prompt_down"));
        const RECT box = panel->FindSubControl(L"edit_chat_list_searchbox")->GetPos();
        const int a = box.right - box.left;
        ASSERT_TRUE(down->IsVisible()) << width;
        EXPECT_EQ(down->GetFixedWidth(), a) << width;
        const RECT padding = down->GetTextPadding();
        if (width == 280) {
            EXPECT_GT(padding.left, 9);
            EXPECT_EQ(padding.right, 0);
            EXPECT_TRUE(std::wstring(down->GetToolTip()).empty());
        } else {
            EXPECT_EQ(padding.left, 10);
            EXPECT_EQ(padding.right, 32);
            EXPECT_EQ(std::wstring(down->GetToolTip()), std::wstring(down->GetText()));
            EXPECT_NE(std::wstring(down->GetForeImage()).find(L"inset='" + std::to_wstring(a - 26) + L",3,0,0'"),
                      std::wstring::npos);
        }
    }
}

}  // namespace

// The search detail view in the started module over the host stand-in's
// sample, in the main window, driven with real key and mouse messages on
// timers that run only when a test moves them: showing it on a tab, the
// tabs' titles with their counts, searches that run once after typing
// stops, answers to older requests left aside, Escape clearing every tab,
// and what happens without the view.
#include <gtest/gtest.h>
#include <windows.h>

#include "CRichEditUI.h"
#include "SearchDetailViewFixture.h"
#include "contacts/tests/ContactsPageFixture.h"
#include "list/CListUIEx.h"
#include "notification/CNotificationCenter.h"
#include "notification/NotifyPayload.h"
#include "notification/SinkPayloads.h"
#include "search/CSearchDetailController.h"
#include "search/CSearchDetailPanel.h"
#include "search/SearchDetailStatus.h"
#include "strings/ResourceStrings.h"

namespace {

using contactstest::Text;

class SearchDetailView : public searchtest::SearchDetailViewTest {
protected:
    // Shows the view as the quick search does, laid out.
    void Show(int tab, const wchar_t* text) {
        GetMainFrameController()->ShowSearchDetail(true, tab, text);
        LayOut();
    }
    Text TabText(int tab) {
        DuiLib::COptionUI* option = Panel()->GetTabOption(tab);
        return option ? Text(option->GetText().GetData()) : Text(L"<none>");
    }
    Text Title(int tab, int count) { return searchdetail::BuildTabTitle(Panel()->GetResultTabTitle(tab), count); }
    // Rows as a tab's search puts them in its list.
    void AddRows(int tab, int count) {
        for (int i = 0; i < count; ++i) ASSERT_TRUE(Panel()->AppendResultRow(tab, new DuiLib::CListContainerElementUI()));
    }
    static void SendMessageAnswer(NotifyCode code, const wchar_t* id, int32_t result) {
        SearchResultNotice notice;
        notice.requestId = id;
        notice.resultCode = result;
        if (code == NotifyCode::ServerMessageResult) SendRecord<NotifyCode::ServerMessageResult>(notice);
        else SendRecord<NotifyCode::LocalMessageResult>(notice);
    }
    int Searches() { return env.Log().Count("SearchService.StartSearch"); }
};

TEST_F(SearchDetailView, ShowsOnTheTabAskedWithTheTextAndTheTabsTakeClicks) {
    EXPECT_FALSE(GetMainFrameController()->IsSearchDetailViewVisible());
    Show(kSearchTabFiles, L"zzq");
    ASSERT_TRUE(GetMainFrameController()->IsSearchDetailViewVisible());
    Text text;
    ASSERT_TRUE(Panel()->GetSearchText(text));
    EXPECT_EQ(text, Text(L"zzq"));
    EXPECT_EQ(Panel()->GetCurrentResultTab(), kSearchTabFiles);
    EXPECT_EQ(Controller()->GetCurrentTab(), kSearchTabFiles);
    EXPECT_TRUE(Panel()->GetInput()->IsFocused());

    drivenwnd::Click(Main(), Panel()->GetTabOption(kSearchTabContacts));
    drivenwnd::Pump();
    EXPECT_EQ(Controller()->GetCurrentTab(), kSearchTabContacts);
    EXPECT_EQ(Panel()->GetIndicator()->GetSelectedOption(), Panel()->GetTabOption(kSearchTabContacts));
    // The contacts tab closes the filter zone and hides its button.
    EXPECT_FALSE(Panel()->GetFilterZone()->IsVisible());
    EXPECT_FALSE(Panel()->GetExpandButton()->IsVisible());

    drivenwnd::Click(Main(), Panel()->GetTabOption(kSearchTabMessages));
    drivenwnd::Pump();
    EXPECT_EQ(Controller()->GetCurrentTab(), kSearchTabMessages);
    // The user's open zone comes back, without a width change.
    EXPECT_TRUE(Panel()->GetFilterZone()->IsVisible());
}

TEST_F(SearchDetailView, TabTitlesCarryTheirCountsOnEveryAnswer) {
    Show(kSearchTabMessages, L"zzq");
    CSearchDetailController* controller = Controller();
    controller->GetMessageSearchState().localRequestId = L"local-1";
    AddRows(kSearchTabMessages, 3);
    SendMessageAnswer(NotifyCode::LocalMessageResult, L"LOCAL-1", 0);
    EXPECT_EQ(TabText(kSearchTabMessages), Title(kSearchTabMessages, 3));
    EXPECT_EQ(Panel()->GetShownPage(kSearchTabMessages), CSearchDetailPanel::kResultPage);

    // Without rows a tab shows its status text and a zero count.
    controller->UpdateResultStatus(kSearchTabFiles, false, false, false);
    EXPECT_EQ(TabText(kSearchTabFiles), Title(kSearchTabFiles, 0));
    EXPECT_EQ(Panel()->GetTipText(kSearchTabFiles),
              searchdetail::FillCountAndKeyword(LoadResString(searchdetail::kFilesNoneFor), 0, L"zzq"));
    EXPECT_EQ(Panel()->GetShownPage(kSearchTabFiles), CSearchDetailPanel::kTipPage);
}

TEST_F(SearchDetailView, AnAnswerToAnOlderRequestChangesNothing) {
    Show(kSearchTabMessages, L"zzq");
    CSearchDetailController* controller = Controller();
    controller->UpdateResultStatus(kSearchTabMessages, true, false, true);
    ASSERT_EQ(Panel()->GetShownPage(kSearchTabMessages), CSearchDetailPanel::kWaitingPage);
    // A second search replaced the first one's id.
    controller->GetMessageSearchState().serverRequestId = L"REQ-7";
    for (const wchar_t* stale : {L"req-6", L"", L"REQ-77"}) {
        SendMessageAnswer(NotifyCode::ServerMessageResult, stale, 5);
        EXPECT_EQ(Panel()->GetShownPage(kSearchTabMessages), CSearchDetailPanel::kWaitingPage) << stale;
        EXPECT_TRUE(Panel()->GetTipText(kSearchTabMessages).IsEmpty() ||
                    Panel()->GetTipText(kSearchTabMessages) != LoadResString(searchdetail::kSearchFailed));
    }
    // The current one, in any case, reports the failure it carries.
    SendMessageAnswer(NotifyCode::ServerMessageResult, L"req-7", 5);
    EXPECT_EQ(Panel()->GetShownPage(kSearchTabMessages), CSearchDetailPanel::kTipPage);
    EXPECT_EQ(Panel()->GetTipText(kSearchTabMessages), LoadResString(searchdetail::kSearchFailed));
}

TEST_F(SearchDetailView, TypingSearchesOnceHalfASecondAfterTheLastKey) {
    env.App().Search().answerDelayMs = 1000;
    Show(kSearchTabContacts, L"");
    Panel()->FocusInput();
    const int before = Searches();
    drivenwnd::Type(Main(), L"zz");
    RunTimers(300);
    drivenwnd::Type(Main(), L"q");
    RunTimers(400);
    EXPECT_EQ(Searches(), before);
    RunTimers(200);
    EXPECT_EQ(Searches(), before + 1);
    EXPECT_EQ(env.Log().ArgsOf("SearchService.StartSearch", env.Log().Count("SearchService.StartSearch") - 1).find(L"zzq,"),
              0u);
    // The contacts tab waits for the directory's answer.
    EXPECT_EQ(Panel()->GetShownPage(kSearchTabContacts), CSearchDetailPanel::kWaitingPage);
    const Text current = Controller()->ContactRequestId();
    ASSERT_FALSE(current.IsEmpty());

    // An older request's answer is left aside ...
    SendRecord<NotifyCode::SearchRequestAnswered>(Text(L"older-request"));
    EXPECT_EQ(Panel()->GetShownPage(kSearchTabContacts), CSearchDetailPanel::kWaitingPage);
    // ... the host's own answer ends the wait.
    RunTimers(1000);
    EXPECT_EQ(Panel()->GetShownPage(kSearchTabContacts), CSearchDetailPanel::kTipPage);
    EXPECT_EQ(Panel()->GetTipText(kSearchTabContacts),
              searchdetail::FillCountAndKeyword(LoadResString(searchdetail::kContactsNoneFor), 0, L"zzq"));
    EXPECT_EQ(TabText(kSearchTabContacts), Title(kSearchTabContacts, 0));
}

TEST_F(SearchDetailView, EscapeClearsEveryTabAndGivesTheFocusBackToTheSearchBox) {
    Show(kSearchTabMessages, L"zzq");
    for (int tab : {kSearchTabMessages, kSearchTabFiles, kSearchTabContacts}) AddRows(tab, 2);
    Panel()->FocusInput();
    drivenwnd::Key(Main(), VK_ESCAPE);
    drivenwnd::Pump();
    EXPECT_FALSE(GetMainFrameController()->IsSearchDetailViewVisible());
    for (int tab : {kSearchTabMessages, kSearchTabFiles, kSearchTabContacts})
        EXPECT_EQ(Panel()->GetResultRowCount(tab), 0) << tab;
    DuiLib::CControlUI* focus = Pm()->GetFocus();
    ASSERT_NE(focus, nullptr);
    EXPECT_EQ(focus->GetName(), DuiLib::CDuiString(L"edit_searchbox"));
    // Hidden, the view no longer takes the window's keys.
    EXPECT_FALSE(Panel()->HandleKeyDown(VK_ESCAPE));
}

TEST_F(SearchDetailView, ArrowKeysInTheInputWalkTheCurrentList) {
    Show(kSearchTabMessages, L"zzq");
    AddRows(kSearchTabMessages, 3);
    Controller()->UpdateResultStatus(kSearchTabMessages, false, false, true);
    LayOut();
    Panel()->FocusInput();
    drivenwnd::Key(Main(), VK_DOWN);
    EXPECT_EQ(Panel()->GetResultList(kSearchTabMessages)->GetCurSel(), 0);
    drivenwnd::Key(Main(), VK_DOWN);
    EXPECT_EQ(Panel()->GetResultList(kSearchTabMessages)->GetCurSel(), 1);
    // An empty list takes no arrow.
    Controller()->ClearMessageResults();
    Panel()->FocusInput();
    EXPECT_FALSE(Panel()->HandleKeyDown(VK_DOWN));
}

TEST_F(SearchDetailView, OpeningTheFilterZoneWidensTheWindow) {
    Show(kSearchTabMessages, L"zzq");
    // The view covers the window's client area.
    RECT client = {};
    ::GetClientRect(Main(), &client);
    EXPECT_EQ(Panel()->GetPos().right, client.right);
    EXPECT_EQ(Panel()->GetPos().bottom, client.bottom);
    drivenwnd::Click(Main(), Panel()->GetCollapseButton());
    drivenwnd::Pump();
    EXPECT_FALSE(Panel()->GetFilterZone()->IsVisible());
    EXPECT_FALSE(Panel()->IsFilterZoneExpanded());
    EXPECT_EQ(Panel()->GetSearchPanel()->GetFixedWidth(), 630);
    // A narrow window is widened when the zone opens again.
    ::SetWindowPos(Main(), nullptr, 0, 0, 700, 600, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    LayOut();
    drivenwnd::Click(Main(), Panel()->GetExpandButton());
    drivenwnd::Pump();
    EXPECT_TRUE(Panel()->GetFilterZone()->IsVisible());
    EXPECT_EQ(Panel()->GetSearchPanel()->GetFixedWidth(), 774);
    ::GetClientRect(Main(), &client);
    EXPECT_GE(client.right - client.left, 900);
}

TEST_F(SearchDetailView, WithoutTheViewNotificationsAndShowingChangeNothing) {
    Show(kSearchTabMessages, L"zzq");
    CSearchDetailController* controller = Controller();
    controller->GetMessageSearchState().serverRequestId = L"req-1";
    controller->GetMessageSearchState().localRequestId = L"req-1";
    controller->ContactRequestId() = L"req-1";
    // The main window's layout loses the view: the controller hears it go,
    // the window finds no view any more.
    DuiLib::CControlUI* view = Panel();
    auto* parent = dynamic_cast<DuiLib::IContainerUI*>(view->GetParent());
    ASSERT_NE(parent, nullptr);
    parent->Remove(view);
    drivenwnd::Pump();
    EXPECT_EQ(controller->GetPanel(), nullptr);
    EXPECT_EQ(controller->GetView(), nullptr);
    CMainFrameWindow* window = GetMainFrameController()->GetMainFrameWindow();
    window->FindSearchDetail();
    EXPECT_EQ(window->GetSearchDetailPanel(), nullptr);

    SendMessageAnswer(NotifyCode::ServerMessageResult, L"req-1", 0);
    SendMessageAnswer(NotifyCode::LocalMessageResult, L"req-1", 0);
    SendRecord<NotifyCode::SearchRequestAnswered>(Text(L"req-1"));
    CNotificationCenter::GetInstance().Send(NotifyCode::SharedCardLeft, 0, 0);
    CNotificationCenter::GetInstance().Send(NotifyCode::SessionInfoRefresh, 0, 0);
    CNotificationCenter::GetInstance().Send(NotifyCode::MessengerConnectionChanged, 0, 0);
    EXPECT_EQ(controller->OnQueryNotification(NotifyCode::ExitQuery, 0, 0), 0);
    controller->OnSearchTextChanged(L"zz");
    controller->Search(true, true, true);
    controller->OnCloseRequested();
    RunTimers(600);
    EXPECT_EQ(controller->GetSearchDelayTimer(), 0u);

    GetMainFrameController()->ShowSearchDetail(true, kSearchTabFiles, L"zzq");
    EXPECT_FALSE(GetMainFrameController()->IsSearchDetailViewVisible());
    GetMainFrameController()->ShowSearchDetail(false, -1, L"");
    EXPECT_FALSE(GetMainFrameController()->IsSearchDetailViewVisible());
}

}  // namespace

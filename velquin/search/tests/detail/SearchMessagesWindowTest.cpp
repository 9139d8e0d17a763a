// The search view's messages tab in the started module over the host
// stand-in's sample, on timers that run only when a test moves them: the
// sample's hits as rows, cached hits shown in batches of 30, 70 and 100
// before server pages, answers of older requests and bad answers, the
// context of a hit and the jump into its conversation.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <climits>
#include <string>

#include "chat/services/IPTUIChatManager.h"
#include "chat/services/tests/SampleIds.h"
#include "SearchDetailViewFixture.h"
#include "contacts/tests/ContactsPageFixture.h"
#include "list/CListUIEx.h"
#include "notification/CNotificationCenter.h"
#include "notification/NotifyPayload.h"
#include "notification/SinkPayloads.h"
#include "search/CFilterViewUI.h"
#include "search/CSearchDetailController.h"
#include "search/CSearchDetailItemMessage.h"
#include "search/CSearchDetailItemMessageContent.h"
#include "search/CSearchDetailPanel.h"
#include "search/SearchDetailStatus.h"
#include "strings/ResourceStrings.h"

namespace {

using contactstest::Text;

class SearchMessagesView : public searchtest::SearchDetailViewTest {
protected:
    CListUIEx* List() { return Panel()->GetResultList(kSearchTabMessages); }
    // Shows the view on the messages tab with `text`, and lets the search
    // and the host's local answer run.
    void Search(const wchar_t* text) {
        GetMainFrameController()->ShowSearchDetail(true, kSearchTabMessages, text);
        LayOut();
        RunTimers(600);
        LayOut();
    }
    int MessageRows() {
        int rows = 0;
        for (int i = 0; i < List()->GetCount(); ++i) rows += Panel()->GetMessageItemAt(i) ? 1 : 0;
        return rows;
    }
    CSearchDetailItemMessage* RowOf(const wchar_t* messageId, int* index = nullptr) {
        for (int i = 0; i < List()->GetCount(); ++i) {
            CSearchDetailItemMessage* row = Panel()->GetMessageItemAt(i);
            if (row && row->GetData().messageId == Text(messageId)) {
                if (index) *index = i;
                return row;
            }
        }
        return nullptr;
    }
    void ScrollToEnd() {
        List()->EndDown();
        LayOut();
    }
    int ServerSearches() { return env.Log().Count("SearchService.SearchMessagesOnServer"); }
    // A local answer for the current local request.
    void SendLocal(const HostMessageSearchResult* result, const wchar_t* id = nullptr, int32_t code = 0) {
        SearchResultNotice notice;
        notice.requestId = id ? Text(id) : Controller()->GetMessageSearchState().localRequestId;
        notice.resultCode = code;
        notice.messages = result;
        SendRecord<NotifyCode::LocalMessageResult>(notice);
        LayOut();
    }
    static SearchMessageResult Hit(int i, const wchar_t* text = L"a review of the launch") {
        SearchMessageResult hit;
        hit.messageId.Format(L"hit-%05d", i);
        hit.sessionId = sampleids::kLaunch;
        hit.senderId = sampleids::kBen;
        hit.time = (1765000000LL + i) * 1000;
        hit.text = text;
        const int at = hit.text.FindIndex(L"review");
        if (at >= 0) hit.ranges.emplace_back(at, at + 6);
        return hit;
    }
    static HostMessageSearchResult Hits(int count) {
        HostMessageSearchResult result;
        for (int i = 0; i < count; ++i) result.hits.push_back(Hit(i));
        return result;
    }
};

TEST_F(SearchMessagesView, TheSampleHitsShowAsRowsWithTheKeywordAndTheCount) {
    Search(L"review");
    ASSERT_GE(MessageRows(), 4);
    bool cut = false, conversationLine = false;
    for (int i = 0; i < List()->GetCount(); ++i) {
        CSearchDetailItemMessage* row = Panel()->GetMessageItemAt(i);
        if (!row) continue;
        CSearchDetailItemMessageContent* line = row->GetMainContent();
        ASSERT_NE(line, nullptr);
        EXPECT_FALSE(line->GetSenderText().IsEmpty()) << i;
        EXPECT_FALSE(line->GetTimeText().IsEmpty()) << i;
        EXPECT_LE(line->GetBody().GetLength(), 66) << i;
        ASSERT_FALSE(line->GetHighlights().empty()) << i;
        const auto range = line->GetHighlights().front();
        Text word(line->GetBody().c_str() + range.first, range.second - range.first);
        EXPECT_EQ(word.CompareNoCase(L"review"), 0) << contactstest::N(line->GetBody());
        cut |= line->GetBody().FindIndex(L"...") >= 0;
        conversationLine |= line->IsShowConversation() && !line->GetConversationName().IsEmpty();
    }
    EXPECT_TRUE(cut);
    EXPECT_TRUE(conversationLine);
    EXPECT_EQ(Panel()->GetShownPage(kSearchTabMessages), CSearchDetailPanel::kResultPage);
    const Text title = Panel()->GetTabOption(kSearchTabMessages)->GetText().GetData();
    EXPECT_EQ(contactstest::N(title),
              contactstest::N(searchdetail::BuildTabTitle(Panel()->GetResultTabTitle(kSearchTabMessages), MessageRows())));
}

TEST_F(SearchMessagesView, CachedHitsComeInBatchesThenServerPages) {
    Search(L"zzq");
    CSearchDetailController* controller = Controller();
    const int serverBefore = ServerSearches();
    const HostMessageSearchResult hits = Hits(250);
    SendLocal(&hits);
    EXPECT_EQ(MessageRows(), 30);
    EXPECT_EQ(controller->GetCachedMessageCount(), 220u);
    RunTimers(200);
    EXPECT_EQ(MessageRows(), 100);
    // Held at the top the list waits for a scroll.
    RunTimers(300);
    EXPECT_EQ(ServerSearches(), serverBefore);
    // Scrolled to the end, the list takes 100 more.
    ScrollToEnd();
    EXPECT_EQ(MessageRows(), 200);
    EXPECT_EQ(ServerSearches(), serverBefore);
    ScrollToEnd();
    EXPECT_EQ(MessageRows(), 250);
    // Fewer than 100 left: the first server page is asked for.
    ASSERT_EQ(ServerSearches(), serverBefore + 1);
    const std::wstring args = env.Log().ArgsOf("SearchService.SearchMessagesOnServer", serverBefore);
    EXPECT_EQ(args.find(L"zzq,99,1,"), 0u) << args;
    EXPECT_TRUE(Panel()->IsTipShown(kSearchTabMessages));
    // A server answer for a hit already shown adds nothing.
    HostMessageSearchResult page;
    page.hits.push_back(Hit(3));
    page.hits.push_back(Hit(400));
    SearchResultNotice notice;
    notice.requestId = controller->GetMessageSearchState().serverRequestId;
    notice.messages = &page;
    SendRecord<NotifyCode::ServerMessageResult>(notice);
    EXPECT_EQ(MessageRows(), 251);
    EXPECT_FALSE(Panel()->IsTipShown(kSearchTabMessages));
    EXPECT_NE(RowOf(L"hit-00400"), nullptr);
}

TEST_F(SearchMessagesView, AOneCharacterKeywordNeverReachesTheServer) {
    const int before = ServerSearches();
    Search(L"r");
    RunTimers(1000);
    ScrollToEnd();
    EXPECT_EQ(ServerSearches(), before);
    // Not even when the local search is refused.
    env.App().Search().refused.insert("SearchMessagesLocally");
    Controller()->Search(true, false, false);
    RunTimers(1000);
    EXPECT_EQ(ServerSearches(), before);
    EXPECT_EQ(Panel()->GetTipText(kSearchTabMessages), LoadResString(searchdetail::kSearchFailed));
}

TEST_F(SearchMessagesView, StaleAndBadAnswersHaveTheirDefinedResults) {
    Search(L"zzq");
    CSearchDetailController* controller = Controller();
    controller->GetMessageSearchState().localRequestId = L"Local-9";
    const HostMessageSearchResult three = Hits(3);
    // Another request, an empty id, any case of another id: nothing.
    for (const wchar_t* stale : {L"local-8", L"", L"local-99"}) {
        SendLocal(&three, stale);
        EXPECT_EQ(MessageRows(), 0) << contactstest::N(stale);
    }
    // A failure code or no result: no rows, the tab waits for the server.
    SendLocal(&three, L"LOCAL-9", 7);
    EXPECT_EQ(MessageRows(), 0);
    SendLocal(nullptr, L"local-9");
    EXPECT_EQ(MessageRows(), 0);
    EXPECT_EQ(Panel()->GetShownPage(kSearchTabMessages), CSearchDetailPanel::kWaitingPage);

    // Hits without ids are dropped; unknown sessions and senders show the
    // sender's id and no conversation; wrong ranges are dropped or cut; a
    // 1 MB text is cut to its window.
    HostMessageSearchResult odd;
    SearchMessageResult noId = Hit(1);
    noId.messageId = Text();
    SearchMessageResult noSession = Hit(2);
    noSession.sessionId = Text();
    SearchMessageResult stranger = Hit(3);
    stranger.sessionId = L"nobody@chat.kovrano.test";
    stranger.senderId = L"nobody@chat.kovrano.test";
    SearchMessageResult wrongRanges = Hit(4);
    wrongRanges.ranges = {{-4, 2}, {9, 3}, {2, 4000}};
    SearchMessageResult huge = Hit(5, L"");
    huge.text = Text(std::wstring(1 << 20, L'x') + L"review");
    huge.ranges = {{1 << 20, (1 << 20) + 6}};
    for (const auto& hit : {noId, noSession, stranger, wrongRanges, huge}) odd.hits.push_back(hit);
    SendLocal(&odd, L"local-9");
    ASSERT_EQ(MessageRows(), 3);
    CSearchDetailItemMessage* unknown = RowOf(L"hit-00003");
    ASSERT_NE(unknown, nullptr);
    EXPECT_EQ(unknown->GetMainContent()->GetSenderText(), Text(L"nobody@chat.kovrano.test"));
    EXPECT_TRUE(unknown->GetMainContent()->GetConversationName().IsEmpty());
    CSearchDetailItemMessage* clamped = RowOf(L"hit-00004");
    ASSERT_NE(clamped, nullptr);
    EXPECT_EQ(clamped->GetData().expandedRanges, (SearchRanges{{2, 22}}));
    CSearchDetailItemMessage* big = RowOf(L"hit-00005");
    ASSERT_NE(big, nullptr);
    EXPECT_EQ(big->GetMainContent()->GetBody(), Text(L"..." + std::wstring(54, L'x') + L"review"));
    EXPECT_EQ(big->GetMainContent()->GetHighlights(), (SearchRanges{{57, 63}}));

    // 10,000 hits: 30 rows, the rest waits.
    controller->ClearMessageResults();
    const HostMessageSearchResult many = Hits(10000);
    SendLocal(&many, L"local-9");
    EXPECT_EQ(MessageRows(), 30);
    EXPECT_EQ(controller->GetCachedMessageCount(), 9970u);

    // A new search clears the tab; its older request's answers change
    // nothing any more.
    controller->Search(true, false, false);
    EXPECT_EQ(MessageRows(), 0);
    SendLocal(&three, L"local-9");
    EXPECT_EQ(MessageRows(), 0);
}

TEST_F(SearchMessagesView, AHitUnfoldsItsContextOnceAndJumpsIntoItsConversation) {
    Search(L"review");
    int index = -1;
    CSearchDetailItemMessage* row = nullptr;
    for (int i = 0; i < List()->GetCount() && !row; ++i) {
        CSearchDetailItemMessage* candidate = Panel()->GetMessageItemAt(i);
        if (candidate && candidate->GetData().peerId == Text(sampleids::kLaunch) && candidate->GetData().kind == 0) {
            row = candidate;
            index = i;
        }
    }
    ASSERT_NE(row, nullptr);
    const int pages = env.Log().Count("ThreadData.SyncThreads");
    row->SetContextVisible(true);
    drivenwnd::Pump();
    EXPECT_EQ(env.Log().Count("ThreadData.SyncThreads"), pages + 2);
    EXPECT_TRUE(row->GetData().contextLoaded);
    const int lines = row->GetLineCount();
    ASSERT_GT(lines, 1);
    EXPECT_TRUE(row->GetMainContent()->IsCurrent());
    // Folding hides the lines; unfolding again loads nothing.
    row->SetContextVisible(false);
    drivenwnd::Pump();
    for (int i = 0; i < row->GetRowCount(); ++i) {
        if (row->GetRowAt(i) != row->GetMainContent()) {
            EXPECT_FALSE(row->GetRowAt(i)->IsVisible()) << i;
        }
    }
    row->SetContextVisible(true);
    drivenwnd::Pump();
    EXPECT_EQ(env.Log().Count("ThreadData.SyncThreads"), pages + 2);
    EXPECT_EQ(row->GetLineCount(), lines);

    // The jump opens the conversation at the hit and closes the view,
    // which clears every tab while the row's own notification runs.
    ASSERT_NE(row->GetJumpButton(), nullptr);
    Pm()->SendNotify(row, L"JumpContext", 0, 0, false);
    drivenwnd::Pump();
    EXPECT_FALSE(GetMainFrameController()->IsSearchDetailViewVisible());
    EXPECT_EQ(MessageRows(), 0);
    IPTUIChatManager* chat = GetChatUIManager();
    ASSERT_NE(chat, nullptr);
    EXPECT_NE(chat->GetSessionHost(sampleids::kLaunch), nullptr);
    (void)index;
}

TEST_F(SearchMessagesView, MessagesAroundAHitLeaveHiddenMessagesOut) {
    Search(L"review");
    CSearchDetailItemMessage* row = nullptr;
    for (int i = 0; i < List()->GetCount() && !row; ++i) {
        CSearchDetailItemMessage* candidate = Panel()->GetMessageItemAt(i);
        if (candidate && candidate->GetData().peerId == Text(sampleids::kLaunch) && candidate->GetData().kind == 0)
            row = candidate;
    }
    ASSERT_NE(row, nullptr);
    const Text hit = row->GetData().messageId;
    // The conversation's messages, oldest first; the one just before the
    // hit is hidden.
    std::vector<ns_qumo_messager::qMessageInfo*> launch;
    for (auto& message : env.App().MutableData().messages)
        if (message.sessionId == Text(sampleids::kLaunch)) launch.push_back(&message);
    std::stable_sort(launch.begin(), launch.end(), [](auto* a, auto* b) { return a->time < b->time; });
    auto at = std::find_if(launch.begin(), launch.end(), [&](auto* m) { return m->id == hit; });
    ASSERT_NE(at, launch.end());
    ASSERT_NE(at, launch.begin());
    ns_qumo_messager::qMessageInfo* hidden = *(at - 1);
    ASSERT_FALSE(hidden->body.IsEmpty());
    hidden->displayable = 0;
    NotifyTextList ids;
    for (auto* message : launch) ids.push_back(message->id);
    SendRecords<NotifyCode::MessagesAroundLoaded>(ids, NotifyText(hit));
    LayOut();
    EXPECT_TRUE(row->GetData().contextLoaded);
    EXPECT_GT(row->GetLineCount(), 1);
    for (int i = 0; i < row->GetRowCount(); ++i) {
        auto* line = dynamic_cast<CSearchDetailItemMessageContent*>(row->GetRowAt(i));
        if (line && line != row->GetMainContent())
            EXPECT_EQ(line->GetBody().Find(hidden->body.GetString()), nullptr) << contactstest::N(line->GetBody());
    }
}

TEST_F(SearchMessagesView, LateAndUnknownPagesChangeNothing) {
    Search(L"review");
    CSearchDetailItemMessage* row = nullptr;
    int index = -1;
    for (int i = 0; i < List()->GetCount() && !row; ++i) {
        CSearchDetailItemMessage* candidate = Panel()->GetMessageItemAt(i);
        if (candidate && candidate->GetData().kind == 0) {
            row = candidate;
            index = i;
        }
    }
    ASSERT_NE(row, nullptr);
    // Both pages follow later: the row waits for them ...
    env.App().Messenger().chat.threadPages.push_back({8, 0, 20000});
    env.App().Messenger().chat.threadPages.push_back({8, 0, 20000});
    Controller()->SetThreadContextVisible(index, true);
    EXPECT_EQ(Controller()->GetPendingSyncCount(), 2u);
    EXPECT_FALSE(row->GetData().contextLoaded);
    // ... for 15 seconds; what comes after changes nothing.
    RunTimers(15000);
    EXPECT_EQ(Controller()->GetPendingSyncCount(), 0u);
    RunTimers(6000);
    EXPECT_EQ(row->GetLineCount(), 1);
    // Pages and messages around for unknown requests or hits.
    ThreadSyncParams params;
    ThreadSyncResult answer;
    answer.requestId = L"page-77";
    answer.messageIds = {row->GetData().messageId};
    SendRecordsAt<NotifyCode::ThreadPageAnswer>(&params, &answer);
    SendRecords<NotifyCode::MessagesAroundLoaded>(NotifyTextList{L"m-1"}, NotifyText(L"no-such-hit"));
    EXPECT_EQ(row->GetLineCount(), 1);
}

}  // namespace

TEST_F(SearchMessagesView, TheOrderFilterChoosesMostRecentOrMostRelevant) {
    Search(L"review");
    auto lastLocalMode = [this] {
        const int n = env.Log().Count("SearchService.SearchMessagesLocally");
        const std::wstring args = env.Log().ArgsOf("SearchService.SearchMessagesLocally", n - 1);
        return args.substr(args.rfind(L',') + 1);
    };
    auto newestFirst = [this] {
        long long previous = LLONG_MAX;
        for (int i = 0; i < List()->GetCount(); ++i) {
            CSearchDetailItemMessage* row = Panel()->GetMessageItemAt(i);
            if (!row) continue;
            if (row->GetData().time > previous) return false;
            previous = row->GetData().time;
        }
        return true;
    };
    // "Most recent", the first entry, is what the view starts with: order 2.
    EXPECT_EQ(Panel()->GetSortOrderSelection(), 0);
    EXPECT_EQ(lastLocalMode(), L"2");
    ASSERT_GE(MessageRows(), 4);
    EXPECT_TRUE(newestFirst());
    auto* order = dynamic_cast<CFilterViewUI*>(Panel()->GetFilterView(3));
    ASSERT_NE(order, nullptr);
    ASSERT_EQ(order->GetCombo()->GetCount(), 2);
    // "Most relevant", then back to "Most recent", as a user picks them.
    order->GetCombo()->SelectItem(1, false, true);
    drivenwnd::Pump();
    RunTimers(600);
    LayOut();
    EXPECT_EQ(env.App().Search().GetSearchSortOrder(), 1);
    EXPECT_EQ(lastLocalMode(), L"1");
    order->GetCombo()->SelectItem(0, false, true);
    drivenwnd::Pump();
    RunTimers(600);
    LayOut();
    EXPECT_EQ(env.App().Search().GetSearchSortOrder(), 2);
    EXPECT_EQ(lastLocalMode(), L"2");
    ASSERT_GE(MessageRows(), 4);
    EXPECT_TRUE(newestFirst());
}

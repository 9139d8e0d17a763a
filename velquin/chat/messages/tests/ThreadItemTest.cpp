// Thread rows of the sample's launch group in a real list window: the
// replies bar's text and marks, opening and collapsing the comments with
// real clicks, older comments paging in (also when the messenger answers in
// part and completes the page with CommentPageAnswer), Up and Down moving
// into a thread's replies, and the waiters of jump pages.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "LaunchGroupListFixture.h"
#include "chat/services/ChatPayloads.h"
#include "ToolkitTestSupport.h"
#include "chat/conversation/panel/CChatMsgPanel.h"
#include "chat/messages/CAddMessageHandler.h"
#include "chat/messages/items/CChatCommentInputItem.h"
#include "chat/messages/items/CMessageItemWithHeaderAndAvatar.h"
#include "chat/messages/items/CMessageThreadItem.h"
#include "chat/messages/list/CChatMessageListHelper.h"
#include "chat/messages/reactions/CEmojiReactionItem.h"
#include "chat/messages/reactions/CEmojiReactionManager.h"
#include "chat/messages/reactions/CMessageEmojiReactionLayoutUI.h"
#include "chat/page/CChatMsgController.h"
#include "chat/services/CChatSessionService.h"
#include "chat/services/tests/ChatTestSupport.h"
#include "controls/CNewAvatarUI.h"
#include "notification/CNotificationCenter.h"
#include "list/CListUIEx.h"

namespace {

using Text = Cmm::CStringT<wchar_t>;
using Script = HostChatScript::PageScript;

std::wstring W(const DuiLib::CDuiString& s) { return s.GetData(); }
std::wstring W(const Text& s) { return s.GetString(); }

// Hands Up and Down to a thread row first, as the conversation list does
// with the row it has selected.
struct KeyRoute : DuiLib::IMessageFilterUI {
    LRESULT MessageHandler(UINT msg, WPARAM wParam, LPARAM, bool& handled) override {
        if (msg != WM_KEYDOWN || !row) return 0;
        bool moved = false;
        lastTaken = row->HandleAreaKey(static_cast<UINT>(wParam), moved);
        handled = lastTaken;
        return 0;
    }
    CMessageThreadItem* row = nullptr;
    bool lastTaken = false;
};

class ThreadRows : public chatui::LaunchGroupListTest {
protected:
    HostMessenger& M() { return env.App().Messenger(); }
    // The row of a sample message of the launch group, its comments open.
    CMessageThreadItem* Row(const wchar_t* id) {
        CChatSessionService* service = GetChatSessionService();
        ChatMessageItem record;
        FillChatMessageItem(service, record, service->GetMessage(chatui::kLaunch, id));
        auto* row = dynamic_cast<CMessageThreadItem*>(handler->AddMessage(record, list, false));
        if (row) row->EnsureCommentsOpen();
        Settle();
        return row;
    }
    POINT Centre(DuiLib::CControlUI* c) {
        const RECT r = c->GetPos();
        return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }
    // Scrolled into view first, as a user would (older comments come in
    // above while the list keeps what it shows in place).
    void ClickOn(DuiLib::CControlUI* c) {
        ASSERT_TRUE(c && c->IsVisible());
        list->EnsureItemVisible(c);
        Settle();
        host->Click(Centre(c));
        Settle();
    }
    std::vector<std::wstring> Shown(CMessageThreadItem* row) {
        std::vector<std::wstring> ids;
        for (int i = 0; i < row->GetShownCommentCount(); ++i) ids.push_back(row->GetCommentItemAt(i)->GetMessageId().GetString());
        return ids;
    }
    int Asked() { return env.Log().Count("ThreadData.SyncComments"); }
    // A message of the group from Dana at `time` (a reply in `thread` when
    // one is named), added to the list.
    CMessageItemBase* Arrive(const std::wstring& id, int64_t time, const wchar_t* thread = L"") {
        ns_qumo_messager::qMessageInfo m;
        m.id = id.c_str();
        m.sessionId = chatui::kLaunch;
        m.senderJid = chatui::kDana;
        m.body = L"later words";
        m.time = time;
        m.threadParentId = thread;
        m.isThreadReply = *thread ? 1 : 0;
        M().AddIncomingMessage(m);
        return handler->AddMessage(Record(id.c_str()), list, false);
    }
    // The sample's thread of sixty replies with all of them shown and three
    // unread (its latest page is then five); null when it is not so.
    CMessageThreadItem* AllSixtyRepliesShown() {
        CMessageThreadItem* row = Row(L"n-9");
        if (!row) return nullptr;
        ClickOn(row->GetRepliesButton());
        ClickOn(row->GetOlderButton());
        SetUnread(row, 3);
        return row->GetShownCommentCount() == 60 && row->GetLatestPageSize() == 5 ? row : nullptr;
    }
    // Twenty later messages (400 s apart: each row shows its header), then
    // the list at its end: the rows before them are out of view.
    void AddLaterRowsAndScrollDown(int64_t after) {
        for (int i = 0; i < 20; ++i) ASSERT_NE(Arrive(L"later-" + std::to_wstring(i), after + 400 * i), nullptr) << i;
        Settle();
        list->ClearScrollAnchor();  // the last click's
        list->SetScrollPos(SIZE{0, list->GetScrollRange().cy});
        Settle();
    }
    // A list helper on the list, as the conversation attaches one.
    std::unique_ptr<CChatMessageListHelper> AttachHelper() {
        auto helper = std::make_unique<CChatMessageListHelper>();
        helper->Attach(list, chatui::kLaunch, nullptr);
        helper->SetAddMessageHandler(handler.get());
        return helper;
    }
    // A thread row whose replies were clicked open while the messenger
    // answers the page only in part (the rest `delayMs` later).
    CMessageThreadItem* RowWaitingForItsPage(const wchar_t* id, unsigned delayMs) {
        CMessageThreadItem* row = Row(id);
        if (!row) return nullptr;
        M().chat.commentPages.push_back(Script{8, 0, delayMs});
        ClickOn(row->GetRepliesButton());
        return row->LatestPageRequest().IsUnanchoredPagePending() ? row : nullptr;
    }
    ChatMessageItem Record(const wchar_t* id) {
        CChatSessionService* service = GetChatSessionService();
        ChatMessageItem record;
        FillChatMessageItem(service, record, service->GetMessage(chatui::kLaunch, id));
        return record;
    }
    // The conversation's unread replies of a thread, as its counter keeps them.
    void SetUnread(CMessageThreadItem* row, int count) {
        controller->GetThreadUnreadCounter()->threadUnread[row->GetServerTimeMs()].count = count;
    }

    KeyRoute keys;
};

}  // namespace

TEST_F(ThreadRows, TheRepliesBarCountsTheRepliesUntilCommentsShow) {
    struct Case {
        int replies;
        const wchar_t* text;
    };
    const Case cases[] = {{0, L"Reply"}, {1, L"1 reply"}, {7, L"7 replies"}, {3, L"3 replies"}};
    for (const Case& c : cases) {
        M().MessageRecord(chatui::kLaunch, L"n-5")->replyCount = c.replies;
        handler->Clear(list);
        CMessageThreadItem* row = Row(L"n-5");
        ASSERT_NE(row, nullptr) << c.replies;
        ASSERT_TRUE(row->IsCommentAreaBuilt());
        row->UpdateRepliesBar();
        EXPECT_EQ(W(row->GetRepliesButton()->GetText()), c.text);
        EXPECT_TRUE(row->GetRepliesButton()->IsVisible());
        EXPECT_EQ(row->GetShownCommentCount(), 0) << "nothing unread: no latest page";
        EXPECT_EQ(W(row->GetRepliesAccessibleText()), std::wstring(c.text) + L". ");
    }
    CMessageThreadItem* plain = Row(L"n-4");
    ASSERT_NE(plain, nullptr);
    EXPECT_FALSE(plain->IsCommentAreaBuilt()) << "a message without replies opens nothing";
    EXPECT_TRUE(plain->GetRepliesAccessibleText().IsEmpty());
}

TEST_F(ThreadRows, TheRepliesBarOpensAndCollapsesCommentsWithRealClicks) {
    CMessageThreadItem* row = Row(L"n-5");
    ASSERT_NE(row, nullptr);
    DuiLib::CButtonUI* replies = row->GetRepliesButton();
    ASSERT_NE(replies, nullptr);
    const int heightClosed = row->GetPos().bottom - row->GetPos().top;

    ClickOn(replies);
    ASSERT_EQ(Shown(row), (std::vector<std::wstring>{L"n-5-c1", L"n-5-c2", L"n-5-c3"}));
    EXPECT_EQ(env.Log().ArgsOf("ThreadData.SyncComments"), std::wstring(chatui::kLaunch) + L",n-5,51,,1")
        << "a page of 50 asked as 51";
    EXPECT_EQ(W(replies->GetText()), L"Hide replies");
    EXPECT_FALSE(row->GetOlderButton()->IsVisible()) << "nothing older";
    EXPECT_TRUE(row->GetCommentList()->IsVisible());
    EXPECT_EQ(W(row->GetLastAnnouncement()), L"Replies shown");
    const int heightOpen = row->GetPos().bottom - row->GetPos().top;
    EXPECT_GT(heightOpen, heightClosed + 3 * 28) << "the row grew by its comments";
    for (int i = 0; i < 3; ++i) {
        const RECT r = row->GetCommentItemAt(i)->GetPos();
        EXPECT_GT(r.top, replies->GetPos().top) << "comments sit below the replies bar";
        EXPECT_LE(r.bottom, row->GetPos().bottom);
    }

    ClickOn(replies);
    EXPECT_EQ(row->GetShownCommentCount(), 0);
    EXPECT_EQ(W(replies->GetText()), L"3 replies");
    EXPECT_EQ(W(row->GetLastAnnouncement()), L"Replies hidden");
    EXPECT_TRUE(row->IsCommentAreaBuilt()) << "the bar stays for a thread with replies";
    EXPECT_EQ(row->GetPos().bottom - row->GetPos().top, heightClosed);

    ClickOn(replies);
    EXPECT_EQ(row->GetShownCommentCount(), 3) << "and opens again";
}

TEST_F(ThreadRows, OlderCommentsPageInFromTheOlderButton) {
    CMessageThreadItem* row = Row(L"n-9");
    ASSERT_NE(row, nullptr);
    ClickOn(row->GetRepliesButton());
    std::vector<std::wstring> shown = Shown(row);
    ASSERT_EQ(shown.size(), 50u);
    EXPECT_EQ(shown.front(), L"n-9-r11");
    EXPECT_EQ(shown.back(), L"n-9-r60");
    DuiLib::CButtonUI* older = row->GetOlderButton();
    EXPECT_TRUE(older->IsVisible());
    EXPECT_EQ(W(older->GetText()), L"View 10 more");

    env.Log().Clear();
    ClickOn(older);
    shown = Shown(row);
    ASSERT_EQ(shown.size(), 60u);
    EXPECT_EQ(shown.front(), L"n-9-r1");
    EXPECT_EQ(env.Log().ArgsOf("ThreadData.SyncComments"), std::wstring(chatui::kLaunch) + L",n-9,52,n-9-r11,1")
        << "fifty older than the first shown, that one included, and one more";
    EXPECT_FALSE(older->IsVisible()) << "nothing older is left";
}

// The messenger answers part of each page now and completes it later
// (CommentPageAnswer on the test clock): the rows follow the late answers.
TEST_F(ThreadRows, OlderCommentsPageInAlsoAfterAPartialAnswerCompletedLater) {
    CMessageThreadItem* row = Row(L"n-9");
    ASSERT_NE(row, nullptr);
    M().chat.commentPages.push_back(Script{8, 0, 500});
    ClickOn(row->GetRepliesButton());
    EXPECT_EQ(row->GetShownCommentCount(), 0) << "nothing yet";
    EXPECT_TRUE(row->LatestPageRequest().IsUnanchoredPagePending());
    EXPECT_EQ(W(row->GetRepliesButton()->GetText()), L"60 replies");
    timers.Advance(500);
    Settle();
    EXPECT_EQ(row->GetShownCommentCount(), 50) << "the page completed by CommentPageAnswer";
    EXPECT_TRUE(row->LatestPageRequest().IsIdle());

    M().chat.commentPages.push_back(Script{4, 3, 500});
    ClickOn(row->GetOlderButton());
    EXPECT_EQ(row->GetShownCommentCount(), 50) << "an older page in part waits for its rest";
    EXPECT_FALSE(row->GetOlderButton()->IsEnabled()) << "no second request meanwhile";
    timers.Advance(500);
    Settle();
    const std::vector<std::wstring> shown = Shown(row);
    ASSERT_EQ(shown.size(), 60u);
    EXPECT_EQ(shown.front(), L"n-9-r1");
    EXPECT_EQ(shown.back(), L"n-9-r60");
    EXPECT_FALSE(row->GetOlderButton()->IsVisible());
}

// A row that goes while its page is still coming, and a late answer that
// finds the row gone, harm nothing.
TEST_F(ThreadRows, ARowGoneWithAPagePendingHearsNothingMore) {
    CMessageThreadItem* row = RowWaitingForItsPage(L"n-9", 500);
    ASSERT_NE(row, nullptr);
    handler->Clear(list);
    host->Layout();
    timers.Advance(20000);
    EXPECT_EQ(list->GetCount(), 0);
    EXPECT_EQ(Asked(), 1) << "no retry from a destroyed row";
}

TEST_F(ThreadRows, UpAndDownMoveThroughTheRepliesOfAThread) {
    CMessageThreadItem* row = Row(L"n-9");
    ASSERT_NE(row, nullptr);
    ClickOn(row->GetRepliesButton());
    ASSERT_EQ(row->GetShownCommentCount(), 50);
    // Keys reach the row as the conversation list hands them on.
    host->pm.AddMessageFilter(&keys);
    keys.row = row;
    row->SetKeyboardNavigable(true);
    row->GetRepliesButton()->SetFocus();

    host->Key(VK_DOWN);
    EXPECT_EQ(host->pm.GetFocus(), row->GetOlderButton()) << "the older button comes first";
    host->Key(VK_DOWN);
    EXPECT_EQ(host->pm.GetFocus(), row->GetCommentItemAt(0));
    host->Key(VK_DOWN);
    EXPECT_EQ(host->pm.GetFocus(), row->GetCommentItemAt(1));
    host->Key(VK_UP);
    host->Key(VK_UP);
    EXPECT_EQ(host->pm.GetFocus(), row->GetOlderButton());
    host->Key(VK_UP);
    EXPECT_EQ(host->pm.GetFocus(), row->GetRepliesButton());
    host->Key(VK_UP);
    EXPECT_FALSE(keys.lastTaken) << "Up on the replies button leaves the thread";
    // From the last reply Down goes into the comment input, and Up comes back.
    ASSERT_TRUE(row->IsCommentInputVisible());
    row->GetCommentItemAt(49)->SetFocus();
    host->Key(VK_DOWN);
    EXPECT_EQ(host->pm.GetFocus(), row->GetCommentInput()->GetEdit());
    host->Key(VK_UP);
    EXPECT_EQ(host->pm.GetFocus(), row->GetCommentItemAt(49));
    host->pm.RemoveMessageFilter(&keys);
}

namespace {

// A sink that asks for another jump page each time it is told, as a panel
// that keeps looking for its comment would.
class Waiter : public IMessageThreadItemGotNewComments {
public:
    void OnThreadItemGotNewComments(CMessageThreadItem* item, Text anchorId, int64_t) override {
        ++told;
        if (again) item->LoadAroundComment(0, 5, 5, anchorId);
    }
    int told = 0;
    bool again = true;
};

}  // namespace

// Jump waiters are told whenever both jump pages have arrived; one whose
// sink keeps asking stays until 3000 ms after it registered.
TEST_F(ThreadRows, JumpWaitersExpireThreeSecondsAfterTheyRegistered) {
    CMessageThreadItem* row = Row(L"n-9");
    ASSERT_NE(row, nullptr);
    row->EnterJumpMode();
    Waiter sink;
    for (int i = 0; i < 20; ++i) M().chat.commentPages.push_back(Script{8, 0, 1000});
    row->LoadAroundComment(0, 5, 5, L"n-9-r30");
    row->AddGotNewCommentsWaiter(&sink, 0, L"n-9-r30");
    EXPECT_EQ(row->GetWaiterCount(), 1u);
    struct Step {
        uint32_t advanceMs;
        int told;
        size_t waiters;
    };
    // Each 1000 ms both pages complete and the sink asks again.
    const Step steps[] = {{1000, 1, 1}, {1000, 2, 1}, {1000, 3, 1}, {1000, 4, 0}, {1000, 4, 0}};
    for (const Step& s : steps) {
        timers.Advance(s.advanceMs);
        EXPECT_EQ(sink.told, s.told);
        EXPECT_EQ(row->GetWaiterCount(), s.waiters);
    }
    // A sink that asks for nothing more is told once and dropped.
    M().chat.commentPages.clear();
    timers.Advance(2000);  // the sink's last pages arrive
    Waiter once;
    once.again = false;
    M().chat.commentPages.push_back(Script{8, 0, 100});
    M().chat.commentPages.push_back(Script{8, 0, 100});
    row->LoadAroundComment(0, 5, 5, L"n-9-r40");
    row->AddGotNewCommentsWaiter(&once, 0, L"n-9-r40");
    timers.Advance(100);
    EXPECT_EQ(once.told, 1);
    EXPECT_EQ(row->GetWaiterCount(), 0u);
}

TEST_F(ThreadRows, AThreadRootWithReactionsKeepsItsRepliesBarOnTheChipsLine) {
    auto* row = dynamic_cast<CMessageItemWithHeaderAndAvatar*>(Row(L"n-9"));
    ASSERT_NE(row, nullptr);
    ASSERT_NE(row->GetReactionsRow(), nullptr);
    ASSERT_NE(row->GetRepliesBar(), nullptr);
    CEmojiReactionItem* chip = row->GetReactionManager().FindReactionItem(L"\u2764\uFE0F");
    ASSERT_NE(chip, nullptr);
    EXPECT_TRUE(row->IsRepliesBarDocked());
    EXPECT_EQ(row->GetRepliesBar()->GetParent(), row->GetReactionsRow());
    EXPECT_EQ(row->GetRepliesBar()->GetPos().top, chip->GetPos().top);
    EXPECT_LT(row->GetRepliesBar()->GetPos().right, chip->GetPos().left) << "first on the line";
    // The last reaction gone: the bar goes back under the body, the row hides.
    M().chat.reactions[std::wstring(chatui::kLaunch) + L"|n-9"].clear();
    row->GetReactionManager().ForceRefreshReactions();
    Settle();
    EXPECT_FALSE(row->IsRepliesBarDocked());
    EXPECT_NE(row->GetRepliesBar()->GetParent(), row->GetReactionsRow());
    EXPECT_FALSE(row->GetReactionsRow()->IsVisible());
}

// Comments reaching the conversation's list go into their thread's row: the
// list keeps one row per thread, the root comes first when it is missing,
// and the comment leaves the thread again by its id.
TEST_F(ThreadRows, CommentsOfTheConversationGoIntoTheirThreadRow) {
    CMessageThreadItem* row = Row(L"n-5");
    ASSERT_NE(row, nullptr);
    CMessageItemBase* comment = handler->AddMessage(Record(L"n-5-c2"), list, false);
    ASSERT_NE(comment, nullptr);
    EXPECT_EQ(list->GetCount(), 1) << "no row of its own";
    EXPECT_EQ(Shown(row), std::vector<std::wstring>{L"n-5-c2"});
    EXPECT_EQ(comment->GetTopLevelItem(), row);
    EXPECT_EQ(handler->FindItem(chatui::kLaunch, L"n-5-c2", list), comment);
    EXPECT_EQ(handler->AddMessage(Record(L"n-5-c2"), list, false), nullptr) << "a duplicate";
    EXPECT_EQ(row->GetShownCommentCount(), 1);
    handler->AddMessage(Record(L"n-5-c1"), list, false);
    EXPECT_EQ(Shown(row), (std::vector<std::wstring>{L"n-5-c1", L"n-5-c2"})) << "in time order";

    ChatMessageItem session;
    session.sessionId = chatui::kLaunch;
    EXPECT_TRUE(handler->RemoveMessage(list, L"n-5-c1", session));
    EXPECT_EQ(Shown(row), std::vector<std::wstring>{L"n-5-c2"});
    EXPECT_EQ(list->GetCount(), 1);
    EXPECT_EQ(handler->FindItem(chatui::kLaunch, L"n-5-c1", list), nullptr);
    EXPECT_FALSE(handler->RemoveMessage(list, L"n-5-c1", session)) << "gone already";

    // Without its root in the list, the root comes in first.
    handler->Clear(list);
    comment = handler->AddMessage(Record(L"n-5-c3"), list, false);
    ASSERT_NE(comment, nullptr);
    ASSERT_EQ(list->GetCount(), 1);
    auto* root = dynamic_cast<CMessageThreadItem*>(list->GetItemAt(0));
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(W(root->GetMessageId()), L"n-5");
    EXPECT_EQ(Shown(root), std::vector<std::wstring>{L"n-5-c3"});
}

// A thread row rebuilt for a changed record hands its open area, its
// comments and the page it still waits for to the row that replaces it; the
// new row's buttons work.
TEST_F(ThreadRows, ARebuiltThreadRowKeepsItsOpenCommentsAndItsPendingPage) {
    CMessageThreadItem* row = Row(L"n-9");
    ASSERT_NE(row, nullptr);
    ClickOn(row->GetRepliesButton());
    ASSERT_EQ(row->GetShownCommentCount(), 50);
    const int asked = Asked();

    auto* rebuilt = dynamic_cast<CMessageThreadItem*>(handler->ReloadMessage(list, Record(L"n-9")));
    ASSERT_NE(rebuilt, nullptr);
    Settle();
    ASSERT_EQ(list->GetCount(), 1);
    EXPECT_EQ(list->GetItemAt(0), rebuilt);
    EXPECT_TRUE(rebuilt->IsCommentAreaBuilt());
    EXPECT_EQ(rebuilt->GetShownCommentCount(), 50);
    EXPECT_EQ(Asked(), asked) << "the comments came along, nothing asked again";
    EXPECT_EQ(rebuilt->GetCommentItemAt(0)->GetTopLevelItem(), rebuilt);
    EXPECT_EQ(W(rebuilt->GetRepliesButton()->GetText()), L"Hide replies");
    EXPECT_EQ(handler->FindItem(chatui::kLaunch, L"n-9-r30", list), rebuilt->GetCommentItemAt(19));
    ClickOn(rebuilt->GetOlderButton());
    EXPECT_EQ(rebuilt->GetShownCommentCount(), 60) << "its buttons answer the new row";
    ClickOn(rebuilt->GetRepliesButton());
    EXPECT_EQ(rebuilt->GetShownCommentCount(), 0);

    // A page still coming reaches the row that replaced the one that asked.
    M().chat.commentPages.push_back(Script{8, 0, 500});
    ClickOn(rebuilt->GetRepliesButton());
    ASSERT_FALSE(rebuilt->LatestPageRequest().IsIdle());
    auto* again = dynamic_cast<CMessageThreadItem*>(handler->ReloadMessage(list, Record(L"n-9")));
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->LatestPageRequest().IsUnanchoredPagePending());
    timers.Advance(500);
    Settle();
    EXPECT_EQ(again->GetShownCommentCount(), 50);
    EXPECT_TRUE(again->LatestPageRequest().IsIdle());
}

// A changed comment is rebuilt inside its thread; a batch of ids with the
// thread flag has shown threads ask for their latest comments again.
TEST_F(ThreadRows, ChangedCommentsAndThreadsAreRebuiltInPlace) {
    CMessageThreadItem* row = Row(L"n-5");
    ASSERT_NE(row, nullptr);
    ClickOn(row->GetRepliesButton());
    ASSERT_EQ(row->GetShownCommentCount(), 3);
    CMessageItemBase* rebuilt = handler->ReloadMessage(list, Record(L"n-5-c2"));
    ASSERT_NE(rebuilt, nullptr);
    EXPECT_EQ(Shown(row), (std::vector<std::wstring>{L"n-5-c1", L"n-5-c2", L"n-5-c3"}));
    EXPECT_EQ(row->GetCommentItemAt(1), rebuilt);
    EXPECT_EQ(rebuilt->GetTopLevelItem(), row);
    EXPECT_EQ(list->GetCount(), 1);

    struct Case {
        bool reloadThreads;
        int asked;
    };
    for (const Case c : {Case{false, 0}, Case{true, 1}}) {
        env.Log().Clear();
        handler->SyncWithIds(list, {L"n-5"}, chatui::kLaunch, c.reloadThreads);
        ASSERT_EQ(list->GetCount(), 1);
        auto* thread = dynamic_cast<CMessageThreadItem*>(list->GetItemAt(0));
        ASSERT_NE(thread, nullptr);
        Settle();
        EXPECT_EQ(Asked(), c.asked) << c.reloadThreads;
        EXPECT_EQ(thread->GetShownCommentCount(), 3) << c.reloadThreads;
        if (c.asked) {
            EXPECT_EQ(env.Log().ArgsOf("ThreadData.SyncComments"), std::wstring(chatui::kLaunch) + L",n-5,4,,1");
        }
    }
}

// Notifications about a thread's replies have the list helper open the
// thread and load its latest page (unread replies and two more) when it
// shows none, or when forced.
TEST_F(ThreadRows, AThreadsReplyNoticeLoadsItsLatestPage) {
    std::unique_ptr<CChatMessageListHelper> helper = AttachHelper();
    CMessageThreadItem* row = Row(L"n-9");
    ASSERT_NE(row, nullptr);
    ASSERT_EQ(row->GetShownCommentCount(), 0);
    SetUnread(row, 3);
    const Text session = chatui::kLaunch;
    const Text thread = L"n-9";
    env.Log().Clear();
    SendRecords<NotifyCode::ThreadDataChanged>(session, thread);
    Settle();
    EXPECT_EQ(Shown(row), (std::vector<std::wstring>{L"n-9-r56", L"n-9-r57", L"n-9-r58", L"n-9-r59", L"n-9-r60"}));
    EXPECT_EQ(env.Log().ArgsOf("ThreadData.SyncComments"), std::wstring(chatui::kLaunch) + L",n-9,6,,1");
    EXPECT_EQ(W(row->GetRepliesButton()->GetText()), L"Hide replies");

    struct Case {
        bool force;
        int asked;
    };
    for (const Case c : {Case{false, 0}, Case{true, 1}}) {
        env.Log().Clear();
        helper->RefreshThreadItem(session, thread, c.force);
        Settle();
        EXPECT_EQ(Asked(), c.asked) << c.force;
        EXPECT_EQ(row->GetShownCommentCount(), 5) << c.force;
    }
    const Text other = L"other@conference.kovrano.test";
    env.Log().Clear();
    SendRecords<NotifyCode::ThreadDataChanged>(other, thread);
    EXPECT_EQ(Asked(), 0) << "another conversation's notice";
}

// The hint line runs down the left of the comments area from the replies
// bar to the comment input; its unread part lies beside the unread replies.
TEST_F(ThreadRows, HintLinesRunBesideTheCommentsAndMarkTheUnreadOnes) {
    CMessageThreadItem* row = Row(L"n-5");
    ASSERT_NE(row, nullptr);
    RECT line, unread;
    EXPECT_FALSE(row->GetHintLines(line, unread)) << "nothing shown, no line";
    SetUnread(row, 1);
    ClickOn(row->GetRepliesButton());
    ASSERT_EQ(row->GetShownCommentCount(), 3);
    ASSERT_TRUE(row->IsCommentInputVisible());
    ASSERT_TRUE(row->GetHintLines(line, unread));
    const RECT area = row->GetCommentsArea()->GetPos();
    EXPECT_EQ(line.left, area.left);
    EXPECT_EQ(line.right - line.left, 2);
    EXPECT_EQ(line.top, row->GetRepliesBar()->GetPos().top + 5);
    EXPECT_EQ(line.bottom, row->GetCommentInput()->GetPos().bottom);
    CMessageItemBase* newest = row->GetCommentItemAt(2);
    const int gap = newest->IsGroupedWithPrevious() ? 0 : 6;
    EXPECT_EQ(unread.top, newest->GetPos().top + gap) << "the last reply is the unread one";
    EXPECT_EQ(unread.bottom, newest->GetPos().bottom);
    EXPECT_EQ(unread.left, line.left);
    // Painting draws them and leaves the row as it was.
    ::InvalidateRect(host->GetHWND(), nullptr, FALSE);
    ::UpdateWindow(host->GetHWND());
    EXPECT_EQ(row->GetShownCommentCount(), 3);

    SetUnread(row, 0);
    ASSERT_TRUE(row->GetHintLines(line, unread));
    EXPECT_TRUE(::IsRectEmpty(&unread)) << "nothing unread";
    ClickOn(row->GetRepliesButton());
    EXPECT_EQ(row->GetShownCommentCount(), 0);
}

// The latest page is the unread replies and two more, at most fifty; the
// messenger is asked for one more than that.
TEST_F(ThreadRows, TheLatestPageIsTheUnreadRepliesAndTwoMore) {
    CMessageThreadItem* row = Row(L"n-9");
    ASSERT_NE(row, nullptr);
    struct Case {
        int unread;
        int pageSize;
        const wchar_t* asked;  // null: nothing asked
    };
    const Case cases[] = {{0, 0, nullptr}, {1, 3, L"4"}, {3, 5, L"6"}, {47, 49, L"50"}, {48, 50, L"51"}, {60, 62, L"51"}};
    for (const Case& c : cases) {
        SetUnread(row, c.unread);
        EXPECT_EQ(row->GetLatestPageSize(), c.pageSize) << c.unread;
        row->ClearComments();
        env.Log().Clear();
        row->LoadLatestPage(0, 0);
        if (!c.asked) {
            EXPECT_EQ(Asked(), 0) << c.unread;
            continue;
        }
        EXPECT_EQ(env.Log().ArgsOf("ThreadData.SyncComments"), std::wstring(chatui::kLaunch) + L",n-9," + c.asked + L",,1")
            << c.unread;
    }
}

// Hiding the replies reads the thread: its unread replies are counted no
// more, although the conversation is not on screen.
// A row lays itself out again at every scroll step that touches it: only
// one whose shown comments may have been read waits for a visibility check
// (a timer of the window server's), 20 ms after its last layout.
TEST_F(ThreadRows, OnlyRowsShowingCommentsWaitForAVisibilityCheck) {
    auto layOutFully = [](CMessageThreadItem* row) {
        row->SetNeedsFullLayout();
        row->SetPos(row->GetPos(), false);
    };
    CMessageThreadItem* plain = Row(L"n-4");
    ASSERT_NE(plain, nullptr);
    const size_t before = timers.RunningCount();
    layOutFully(plain);
    EXPECT_EQ(timers.RunningCount(), before) << "nothing shown, nothing to check";
    CMessageThreadItem* open = AllSixtyRepliesShown();
    ASSERT_NE(open, nullptr);
    const size_t settled = timers.RunningCount();
    layOutFully(open);
    layOutFully(open);
    EXPECT_EQ(timers.RunningCount(), settled + 1) << "one check waits, whatever the layouts";
    timers.Advance(30);
    EXPECT_EQ(timers.RunningCount(), settled);
}

TEST_F(ThreadRows, HidingTheRepliesReadsTheThread) {
    CMessageThreadItem* row = Row(L"n-5");
    ASSERT_NE(row, nullptr);
    SetUnread(row, 1);
    ClickOn(row->GetRepliesButton());
    ASSERT_EQ(row->GetShownCommentCount(), 3);
    EXPECT_EQ(row->GetUnreadCommentCount(), 1) << "showing them reads nothing yet";
    ClickOn(row->GetRepliesButton());
    EXPECT_EQ(row->GetShownCommentCount(), 0);
    EXPECT_EQ(row->GetUnreadCommentCount(), 0);
}

// What the list asks of an open thread's comments: a sender's new name on
// that sender's comments only (ids compared without case), the comments'
// reactions re-read without a count sync, the input told who the user is.
TEST_F(ThreadRows, OpenCommentsFollowTheRefreshesTheListAsksFor) {
    CMessageThreadItem* row = Row(L"n-5");
    ASSERT_NE(row, nullptr);
    ClickOn(row->GetRepliesButton());
    ASSERT_EQ(Shown(row), (std::vector<std::wstring>{L"n-5-c1", L"n-5-c2", L"n-5-c3"}));
    std::vector<CMessageItemWithHeaderAndAvatar*> comments;
    for (int i = 0; i < 3; ++i) {
        comments.push_back(dynamic_cast<CMessageItemWithHeaderAndAvatar*>(row->GetCommentItemAt(i)));
        ASSERT_NE(comments.back(), nullptr);
    }
    const std::wstring chenName = W(comments[1]->GetSenderLabel()->GetText());
    ASSERT_FALSE(chenName.empty());
    for (auto* comment : comments) comment->SetSenderName(L"stale");
    row->UpdateCommentSender(L"CHEN.WEI@chat.kovrano.test");
    EXPECT_EQ(W(comments[0]->GetSenderLabel()->GetText()), L"stale") << "another sender's comment";
    EXPECT_EQ(W(comments[1]->GetSenderLabel()->GetText()), chenName);
    EXPECT_EQ(W(comments[2]->GetSenderLabel()->GetText()), chenName);

    M().chat.reactions[std::wstring(chatui::kLaunch) + L"|n-5-c1"][L"x"] = ReactionInfo{L"x", 4, 100, 0};
    M().chat.reactionSyncNeeded.insert(std::wstring(chatui::kLaunch) + L"|n-5-c1");
    env.Log().Clear();
    Settle();
    EXPECT_EQ(comments[0]->GetReactionManager().FindReactionItem(L"x"), nullptr) << "not re-read by itself";
    row->RefreshCommentHeaders();
    Settle();
    CEmojiReactionItem* chip = comments[0]->GetReactionManager().FindReactionItem(L"x");
    ASSERT_NE(chip, nullptr);
    EXPECT_EQ(W(chip->GetText()), L"4");
    timers.Advance(100);
    EXPECT_EQ(env.Log().Count("ThreadData.SyncReactionCounts"), 0) << "a forced re-read asks for no count sync";

    CChatCommentInputItem* input = row->GetCommentInput();
    ASSERT_NE(input, nullptr);
    Text me;
    GetChatSessionService()->GetMyJid(me);
    EXPECT_EQ(W(input->GetMyId()), W(me));
    EXPECT_FALSE(input->GetMyName().IsEmpty());

    EXPECT_TRUE(row->IsLastInList());
    handler->AddMessage(Record(L"n-6"), list, false);
    EXPECT_FALSE(row->IsLastInList());
}

// The module stops while a row of a window it does not own waits for a
// page: answers without records reach nobody, the row's own late answer
// still fills it once, nothing asks the messenger again, and the row's
// buttons keep working.
TEST_F(ThreadRows, PagesArrivingAfterTheModuleStoppedAreHandledOnce) {
    CMessageThreadItem* row = RowWaitingForItsPage(L"n-9", 100000000);
    ASSERT_NE(row, nullptr);
    CommentSyncParams asked = row->LatestPageRequest().params;
    CommentSyncResult late;
    late.requestId = row->LatestPageRequest().requestId;
    late.commentIds = {L"n-9-r59", L"n-9-r60"};
    const int askedBefore = Asked();

    dynamic_cast<Cmm::IHVUIProvider*>(client)->Uninit(0);
    moduleStopped = true;
    CNotificationCenter& centre = CNotificationCenter::GetInstance();
    centre.Send(NotifyCode::CommentPageAnswer, 0, 0);
    centre.Send(NotifyCode::ThreadPageAnswer, 0, 0);
    SendRecordsAt<NotifyCode::CommentPageAnswer>(&asked, nullptr);
    EXPECT_EQ(row->GetShownCommentCount(), 0);
    SendRecords<NotifyCode::CommentPageAnswer>(asked, late);
    Settle();
    EXPECT_EQ(Shown(row), (std::vector<std::wstring>{L"n-9-r59", L"n-9-r60"}));
    SendRecords<NotifyCode::CommentPageAnswer>(asked, late);
    timers.Advance(400000);
    Settle();
    EXPECT_EQ(row->GetShownCommentCount(), 2) << "a repeated answer adds nothing";
    EXPECT_EQ(Asked(), askedBefore) << "no retry reaches the messenger";
    ClickOn(row->GetRepliesButton());
    EXPECT_EQ(row->GetShownCommentCount(), 0);
}

// Selecting over a thread row takes its open comments along: Ctrl+A copies
// the root and then its replies; a drag from the root into the replies
// takes the replies up to the pointer; clearing clears them too.
TEST_F(ThreadRows, ASelectionOverAThreadTakesItsCommentsAlong) {
    CMessageThreadItem* row = Row(L"n-5");
    ASSERT_NE(row, nullptr);
    ClickOn(row->GetRepliesButton());
    ASSERT_EQ(row->GetShownCommentCount(), 3);
    auto copied = [&]() {
        DuiLib::tagSelectedContent content;
        list->GetSelectedContent(content);
        return std::wstring(content.sText.GetData());
    };
    list->SelectAllItems();
    const std::wstring all = copied();
    const size_t root = all.find(L"page 3?"), first = all.find(L"Looking now."), second = all.find(L"They match the sheet.");
    ASSERT_NE(root, std::wstring::npos) << all;
    ASSERT_NE(first, std::wstring::npos) << all;
    EXPECT_LT(root, first);
    EXPECT_LT(first, second);
    EXPECT_NE(all.find(L"Except the last row"), std::wstring::npos);

    CListUIEx::ContentRequest drag;
    const RECT body = row->GetPos();
    const RECT middle = row->GetCommentItemAt(1)->GetPos();
    drag.start = POINT{body.left + 5, body.top + 2};
    drag.end = POINT{middle.right - 2, (middle.top + middle.bottom) / 2};
    list->SelectContentByPoints(drag);
    const std::wstring part = copied();
    EXPECT_NE(part.find(L"Looking now."), std::wstring::npos) << part;
    EXPECT_EQ(part.find(L"Except the last row"), std::wstring::npos) << "the reply below the pointer stays out";

    CListUIEx::ContentRequest clear;
    clear.clear = true;
    list->SelectContentByPoints(clear);
    EXPECT_EQ(copied(), L"");
}

// The list helper's row collections hold each thread row followed by those
// of its comments that are in view.
TEST_F(ThreadRows, CollectedRowsIncludeTheCommentsInView) {
    std::unique_ptr<CChatMessageListHelper> helper = AttachHelper();
    CMessageThreadItem* row = Row(L"n-5");
    ASSERT_NE(row, nullptr);
    CMessageItemBase* next = handler->AddMessage(Record(L"n-6"), list, false);
    ASSERT_NE(next, nullptr);
    ClickOn(row->GetRepliesButton());
    ASSERT_EQ(row->GetShownCommentCount(), 3);
    const std::vector<CMessageItemBase*> expected = {row, row->GetCommentItemAt(0), row->GetCommentItemAt(1),
                                                     row->GetCommentItemAt(2), next};
    std::vector<CMessageItemBase*> all, visible;
    helper->CollectAllMessageItems(all);
    helper->CollectMessageItems(visible);
    EXPECT_EQ(all, expected);
    EXPECT_EQ(visible, expected);

    // Fifty replies do not fit: only those in view are taken.
    handler->Clear(list);
    CMessageThreadItem* big = Row(L"n-9");
    ASSERT_NE(big, nullptr);
    ClickOn(big->GetRepliesButton());
    ASSERT_EQ(big->GetShownCommentCount(), 50);
    all.clear();
    helper->CollectAllMessageItems(all);
    ASSERT_FALSE(all.empty());
    EXPECT_EQ(all.front(), big);
    EXPECT_GT(all.size(), 1u);
    EXPECT_LT(all.size(), 51u);
    for (size_t i = 1; i < all.size(); ++i) EXPECT_TRUE(all[i]->IsInViewport()) << i;
}

// Threads out of view keep only their latest page (the unread replies and
// two more) when the conversation trims its hidden threads; a thread in
// view stays as it is.
TEST_F(ThreadRows, ThreadsOutOfViewKeepOnlyTheirLatestPage) {
    CMessageThreadItem* row = AllSixtyRepliesShown();
    ASSERT_NE(row, nullptr);
    handler->TrimHiddenThreads(list);
    EXPECT_EQ(row->GetShownCommentCount(), 60) << "in view";

    AddLaterRowsAndScrollDown(row->GetTimes().first + 7200);
    ASSERT_FALSE(row->IsInViewport());
    handler->TrimHiddenThreads(list);
    Settle();
    std::vector<std::wstring> shown = Shown(row);
    ASSERT_EQ(shown.size(), 5u);
    EXPECT_EQ(shown.front(), L"n-9-r56");
    EXPECT_EQ(shown.back(), L"n-9-r60");
}

// Without the messenger's thread data a thread follows its newest reply:
// one out of view that a new reply moves down is trimmed to its latest page
// as it moves.
TEST_F(ThreadRows, AThreadMovedDownOutOfViewIsTrimmedAsItMoves) {
    CMessageThreadItem* row = AllSixtyRepliesShown();
    ASSERT_NE(row, nullptr);
    const int64_t later = row->GetTimes().first + 7200;
    AddLaterRowsAndScrollDown(later);
    ASSERT_FALSE(row->IsInViewport());

    M().chat.threadsEnabled = 0;
    row->SetThreadUpdated(false);  // the thread time it is placed by
    ASSERT_NE(Arrive(L"n-9-r61", later + 400 * 30, L"n-9"), nullptr);
    EXPECT_EQ(list->GetItemIndex(row), list->GetCount() - 1) << "moved down to its new reply";
    EXPECT_EQ(Shown(row), (std::vector<std::wstring>{L"n-9-r57", L"n-9-r58", L"n-9-r59", L"n-9-r60", L"n-9-r61"}));
    M().chat.threadsEnabled = 1;
}

// The selected comment takes the keyboard (its avatar becomes a tab stop)
// and the one left gives it up; the list's refresh of recent times (DayChanged)
// reaches the comments' times too.
TEST_F(ThreadRows, ASelectedCommentTakesTheKeyboardAndCommentTimesAreRefreshed) {
    CMessageThreadItem* row = Row(L"n-5");
    ASSERT_NE(row, nullptr);
    ClickOn(row->GetRepliesButton());
    ASSERT_EQ(row->GetShownCommentCount(), 3);
    auto comment = [&](int i) { return dynamic_cast<CMessageItemWithHeaderAndAvatar*>(row->GetCommentItemAt(i)); };
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(comment(i) && comment(i)->GetAvatar() && comment(i)->GetTimeLabel()) << i;
    DuiLib::CListUI* comments = row->GetCommentList();
    ASSERT_NE(comments, nullptr);
    struct Case {
        int selected, previous;
        bool tabStops[3];
    };
    const Case cases[] = {{0, -1, {true, false, false}}, {2, 0, {false, false, true}}, {2, 2, {false, false, true}}};
    for (const Case& c : cases) {
        host->pm.SendNotify(comments, L"itemselect", static_cast<WPARAM>(c.selected), static_cast<LPARAM>(c.previous));
        for (int i = 0; i < 3; ++i) EXPECT_EQ(comment(i)->GetAvatar()->IsSupportTabStop(), c.tabStops[i]) << c.selected << i;
    }

    std::vector<std::wstring> times;
    for (int i = 0; i < 3; ++i) {
        times.push_back(W(comment(i)->GetTimeLabel()->GetText()));
        comment(i)->GetTimeLabel()->SetText(L"stale");
    }
    auto helper = AttachHelper();
    CNotificationCenter::GetInstance().Send(NotifyCode::DayChanged, 0, 0);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(W(comment(i)->GetTimeLabel()->GetText()), times[i]) << i;
}

// A thread's input brought into view: a row never painted has the window
// painted at once, then the conversation list scrolls until the whole input
// shows, also when the thread row lay out of view.
TEST_F(ThreadRows, TheCommentInputIsScrolledIntoTheListsView) {
    CMessageThreadItem* row = Row(L"n-9");
    ASSERT_NE(row, nullptr);
    // Loaded without a click: a click focuses the input, which scrolls it
    // into view and so paints the row.
    row->LoadOlderPage(0);
    Settle();
    ASSERT_EQ(row->GetShownCommentCount(), 50);
    list->SetScrollPos(SIZE{0, 0});
    Settle();
    row->InsertIntoCommentInput(L"hi");
    CChatCommentInputItem* input = row->GetCommentInput();
    ASSERT_TRUE(input && row->IsCommentInputVisible());
    const RECT view = list->GetPos();
    ASSERT_GT(input->GetPos().top - row->GetChildrenLag().cy, view.bottom);  // far below the view

    // Not painted yet: the window is painted at once, in the call.
    ASSERT_FALSE(row->HasBeenPainted());
    ::InvalidateRect(host->GetHWND(), nullptr, FALSE);
    row->ScrollInputIntoView();
    EXPECT_TRUE(row->HasBeenPainted());
    Settle();
    const RECT shown = input->GetPos();
    EXPECT_GT(list->GetScrollPos().cy, 0);
    EXPECT_GE(shown.top, view.top);
    EXPECT_LE(shown.bottom, view.bottom);
    EXPECT_LT(shown.top, shown.bottom);
    // A row painted before leaves the painting to the window's turn.
    ::InvalidateRect(host->GetHWND(), nullptr, FALSE);
    row->ScrollInputIntoView();
    EXPECT_TRUE(::GetUpdateRect(host->GetHWND(), nullptr, FALSE));
}

// Text handed to a thread's input shows the input with the text; a
// comment is found by its server time.
TEST_F(ThreadRows, TheCommentInputTakesTextAndCommentsAreFoundByTime) {
    CMessageThreadItem* row = Row(L"n-9");
    ASSERT_NE(row, nullptr);
    ClickOn(row->GetRepliesButton());
    ASSERT_EQ(row->GetShownCommentCount(), 50);
    CChatCommentInputItem* input = row->GetCommentInput();
    ASSERT_NE(input, nullptr);
    input->SetDraftText(L"");
    input->SetVisible(false);
    row->InsertIntoCommentInput(L"hello ");
    row->InsertIntoCommentInput(L"there");
    EXPECT_EQ(W(input->GetText()), L"hello there");
    EXPECT_TRUE(row->IsCommentInputVisible());

    CMessageItemBase* comment = row->GetCommentItemAt(20);
    EXPECT_EQ(row->FindCommentItemByTime(comment->GetServerTimeMs()), comment);
    EXPECT_EQ(row->FindCommentItemByTime(1), nullptr);
}

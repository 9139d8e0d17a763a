// Filling a conversation's list: page sizes, the first load 100 ms after
// the first activation, late answers of page requests, pending jumps and
// the user's own notes keeping their system lines out of the list.
#include <algorithm>

#include "ChatMsgControllerTestSupport.h"
#include "utils/UIWindowUtils.h"
#include "chat/messages/CLinkActionItem.h"

namespace {

using namespace msgtest;
using namespace chattest;

ThreadSyncResult Page(std::vector<Text> ids, uint64_t flags = 0) {
    ThreadSyncResult answer;
    answer.messageIds = std::move(ids);
    answer.flags = flags;
    return answer;
}

ThreadSyncParams Params(const Text& anchor = Text()) {
    ThreadSyncParams params;
    params.sessionId = kBen;
    params.anchorMessageId = anchor;
    params.direction = 1;
    return params;
}

using MessageLoading = ChatMsgControllerTest;

TEST_F(MessageLoading, TheNewestPageIsTwiceTheUnreadCountWithinTwentyAndEighty) {
    struct Case {
        int unread;
        int pageSize;
    };
    for (const Case& c : {Case{0, 20}, Case{7, 20}, Case{10, 20}, Case{15, 30}, Case{40, 80}, Case{60, 80},
                          Case{-3, 20}, Case{2000000000, 80}}) {
        M().SessionRecord(kBen)->unreadCount = c.unread;
        controller->LoadNewestMessages();
        EXPECT_EQ(controller->threadRequest.params.pageSize, c.pageSize) << c.unread;
        EXPECT_EQ(controller->threadRequest.params.direction, 1);
        EXPECT_TRUE(controller->threadRequest.params.anchorMessageId.IsEmpty());
    }
}

TEST_F(MessageLoading, LaterLoadsAskForWhatTheListHoldsOrTwentyMoreAfterTheOldest) {
    struct Case {
        int shown;
        int idleAndLocal;
    };
    D().SetMessengerDataSynced(true);
    for (const Case& c : {Case{0, 20}, Case{35, 35}, Case{500, 80}}) {
        panel.count = c.shown;
        EXPECT_EQ(controller->LoadIdleMessages(true), 1);
        EXPECT_EQ(controller->threadRequest.params.pageSize, c.idleAndLocal) << c.shown;
        EXPECT_EQ(controller->LocalFastReloadRecentMessages(), 1);
        EXPECT_EQ(controller->threadRequest.params.pageSize, c.idleAndLocal) << c.shown;
        EXPECT_EQ(controller->threadRequest.params.localOnly, 1);
        EXPECT_EQ(controller->threadRequest.params.localReload, 1);
    }
    panel.count = 12;
    panel.oldest = L"m-2";
    EXPECT_EQ(controller->LoadMoreMessages(), 1);
    EXPECT_EQ(controller->threadRequest.params.pageSize, 21) << "twenty and the anchor itself";
    EXPECT_EQ(N(controller->threadRequest.params.anchorMessageId), "m-2");
}

TEST_F(MessageLoading, AClickOnTheLoadMoreLinkLoadsOlderMessages) {
    panel.count = 12;
    panel.oldest = L"m-3";
    CLinkActionItem other;
    BOOL handled = FALSE;
    controller->OnViewEvent(5, 0, reinterpret_cast<INT_PTR>(&other), &handled);
    EXPECT_TRUE(handled);
    EXPECT_TRUE(controller->threadRequest.params.anchorMessageId.IsEmpty()) << "not the load-more link";
    CLinkActionItem more;
    more.m_linkKind = CLinkActionItem::kLoadMore;
    IsDoubleClickTooFast();  // forget earlier clicks
    Later(600);
    handled = FALSE;
    controller->OnViewEvent(5, 0, reinterpret_cast<INT_PTR>(&more), &handled);
    EXPECT_TRUE(handled);
    EXPECT_EQ(N(controller->threadRequest.params.anchorMessageId), "m-3");
    // The second click of a double click pages nothing; a later click does.
    controller->threadRequest.params.anchorMessageId.Empty();
    Later(100);
    controller->OnViewEvent(5, 0, reinterpret_cast<INT_PTR>(&more), &handled);
    EXPECT_TRUE(controller->threadRequest.params.anchorMessageId.IsEmpty());
    Later(600);
    controller->OnViewEvent(5, 0, reinterpret_cast<INT_PTR>(&more), &handled);
    EXPECT_EQ(N(controller->threadRequest.params.anchorMessageId), "m-3");
    handled = FALSE;
    controller->OnViewEvent(5, 0, 0, &handled);
    controller->OnViewEvent(4, 0, reinterpret_cast<INT_PTR>(&more), &handled);
    EXPECT_FALSE(handled) << "no object, or another event";
}

TEST_F(MessageLoading, LoadingMoreOnAnEmptyListLoadsTheNewestPage) {
    // Ben's chat as the sample holds it, then with its messages gone.
    struct Case {
        bool emptied;
        int result;
        std::vector<std::string> shown;
    };
    const Case cases[] = {
        {false, 1, {"add m-1", "add m-2", "add m-3", "add m-4"}},
        {true, 0, {"empty hint"}},
    };
    for (const Case& c : cases) {
        if (c.emptied) {
            auto& messages = Data().messages;
            messages.erase(std::remove_if(messages.begin(), messages.end(),
                                          [](const ns_qumo_messager::qMessageInfo& m) { return m.sessionId == kBen; }),
                           messages.end());
        }
        M().SessionRecord(kBen)->unreadCount = 15;
        panel.count = 0;
        panel.oldest = L"m-2";
        panel.calls.clear();
        EXPECT_EQ(controller->LoadMoreMessages(), c.result) << c.emptied;
        EXPECT_EQ(controller->threadRequest.params.pageSize, 30);
        EXPECT_EQ(panel.Only({"empty", "add"}), c.shown);
        EXPECT_TRUE(controller->threadRequest.params.anchorMessageId.IsEmpty());
    }
}

TEST_F(MessageLoading, IdleReloadsWaitUntilTheMessengerDataIsSyncedAndNoLoadIsPending) {
    EXPECT_EQ(controller->LoadIdleMessages(false), 0) << "not synced yet";
    D().SetMessengerDataSynced(true);
    controller->threadRequest.requestId = L"r-1";  // a page still on its way
    EXPECT_EQ(controller->LoadIdleMessages(false), 0);
    EXPECT_EQ(controller->LoadIdleMessages(true), 1) << "forced: the waiting page is given up";
}

TEST_F(MessageLoading, AnIdleReloadOfAGroupAsksTheMessengerToBringItUpToDate) {
    D().SetMessengerDataSynced(true);
    struct Case {
        const wchar_t* session;
        int asked;
    };
    for (const Case& c : {Case{kLaunch, 1}, Case{kGuild, 1}, Case{kBen, 0}}) {
        SCOPED_TRACE(N(c.session));
        controller->SetSessionId(c.session);
        env.Log().Clear();
        EXPECT_EQ(controller->LoadIdleMessages(true), 1);
        EXPECT_EQ(env.Log().Count("Messenger.AcknowledgeSession"), c.asked);
    }
    // The conversation view acknowledges the session it shows the same way.
    env.Log().Clear();
    CChatMsgPanel view(nullptr, nullptr);
    view.AcknowledgeSessionToHost();
    EXPECT_EQ(env.Log().Count("Messenger.AcknowledgeSession"), 0) << "no session yet";
    view.AttachSession(kLaunch);
    view.AcknowledgeSessionToHost();
    EXPECT_EQ(env.Log().Count("Messenger.AcknowledgeSession"), 1);
}

TEST_F(MessageLoading, TheFirstActivationLoadsTheNewestPage100msLaterOnce) {
    CChatMsgController fresh;
    RecordingPanel view;
    fresh.panel = &view;
    fresh.OnActivate();
    EXPECT_EQ(fresh.firstActivation, 1) << "no session yet: nothing of the first activation";
    EXPECT_EQ(fresh.firstLoadTimer, 0u);
    fresh.isNewChat = 1;
    fresh.OnActivate();
    EXPECT_EQ(view.Only({"header"}).size(), 1u) << "the new-chat composer refreshes its header";

    fresh.SetSessionId(kBen);
    EXPECT_EQ(fresh.isNewChat, 0);
    EXPECT_EQ(N(fresh.threadUnread.sessionId), N(kBen));
    fresh.OnActivate();
    EXPECT_EQ(fresh.firstActivation, 0);
    ASSERT_NE(fresh.firstLoadTimer, 0u);
    EXPECT_EQ(timers.ElapseOf(fresh.firstLoadTimer), 100u);
    EXPECT_TRUE(fresh.IsLoadPending());
    view.calls.clear();
    ASSERT_TRUE(timers.Fire(fresh.firstLoadTimer));
    EXPECT_EQ(fresh.firstLoadTimer, 0u) << "one-shot";
    EXPECT_EQ(view.Only({"clear"}).size(), 1u);
    EXPECT_EQ(fresh.threadRequest.params.pageSize, 20);

    const UINT_PTR before = timers.RunningCount();
    fresh.OnDeactivate();
    fresh.OnActivate();
    EXPECT_EQ(fresh.firstLoadTimer, 0u) << "later activations only refresh";
    EXPECT_EQ(timers.RunningCount(), before);
}

// One late answer and what the list shows afterwards.
struct LateAnswer {
    const char* name;
    Text anchor;
    int idleReload;
    ThreadSyncResult answer;
    bool older;  // the thread data holds older messages
    std::vector<std::string> calls;
};

TEST_F(MessageLoading, LateAnswersFillTheListByKindOfLoad) {
    const std::vector<LateAnswer> cases = {
        {"newest, complete", Text(), 0, Page({L"m-3", L"m-4"}), false,
         {"-loading", "exactly m-3 m-4 /1", "-loading", "-more", "top"}},
        {"newest, complete, older exist", Text(), 0, Page({L"m-3", L"m-4"}), true,
         {"-loading", "exactly m-3 m-4 /1", "more"}},
        {"newest, still partial", Text(), 0, Page({L"m-4"}, 8), false, {"exactly m-4 /0"}},
        {"newest, empty page of a 1:1 chat", Text(), 0, Page({}), false, {"-loading", "clear", "empty hint"}},
        {"idle reload", Text(), 1, Page({L"m-1", L"m-2"}), false,
         {"-loading", "exactly m-1 m-2 /1", "-loading", "-more", "top"}},
        {"older page", L"m-3", 0, Page({L"m-1", L"m-2"}), true, {"-loading", "add m-1", "add m-2", "more"}},
        {"older page, still partial", L"m-3", 0, Page({L"m-1"}, 4), false, {}},
    };
    for (const LateAnswer& c : cases) {
        SCOPED_TRACE(c.name);
        panel.calls.clear();
        M().chat.olderMessagesIn.clear();
        if (c.older) M().chat.olderMessagesIn.insert(kBen);
        controller->threadRequest.requestId = L"r-1";
        controller->threadRequest.idleReload = c.idleReload;
        controller->OnSyncThreadResult(Params(c.anchor), c.answer, 0, &controller->threadRequest);
        EXPECT_EQ(panel.Only({"exactly", "add", "loading", "-loading", "more", "-more", "top", "empty", "clear",
                              "group intro"}),
                  c.calls);
        const bool complete = (c.answer.flags & 12) == 0;
        EXPECT_EQ(controller->threadRequest.IsIdle(), complete) << "a complete page leaves the request idle";
        if (!complete) EXPECT_EQ(controller->threadRequest.pendingIds, c.answer.messageIds);
    }
}

TEST_F(MessageLoading, AnEmptyFirstPageOfAGroupShowsItsIntroductionNotTheHint) {
    CChatMsgController group;
    RecordingPanel view;
    group.panel = &view;
    group.SetSessionId(kLaunch);
    group.OnSyncThreadResult(Params(), Page({}), 0, &group.threadRequest);
    EXPECT_EQ(view.Only({"empty", "group intro", "top"}), (std::vector<std::string>{"group intro", "top"}));
}

TEST_F(MessageLoading, AFailedFetchLeavesTheListAndOffersMoreWhenOlderMessagesExist) {
    for (bool older : {false, true}) {
        panel.calls.clear();
        M().chat.olderMessagesIn.clear();
        if (older) M().chat.olderMessagesIn.insert(kBen);
        controller->threadRequest.requestId = L"r-1";
        controller->threadRequest.pendingIds = {L"m-3"};
        controller->threadRequest.idleReload = 1;
        controller->OnSyncThreadResult(Params(), Page({L"m-3"}), 1, &controller->threadRequest);
        EXPECT_TRUE(controller->threadRequest.IsIdle());
        EXPECT_TRUE(controller->threadRequest.pendingIds.empty());
        EXPECT_EQ(controller->threadRequest.idleReload, 0);
        EXPECT_EQ(panel.calls, older ? std::vector<std::string>{"more"} : std::vector<std::string>{});
    }
}

TEST_F(MessageLoading, AnswersOfAnotherRequestAreIgnored) {
    CChatSyncThreadRequest other;
    controller->threadRequest.requestId = L"r-1";
    controller->OnSyncThreadResult(Params(), Page({L"m-1"}), 0, &other);
    controller->OnSyncThreadResult(Params(), Page({L"m-1"}), 1, nullptr);
    EXPECT_TRUE(panel.calls.empty());
    EXPECT_FALSE(controller->threadRequest.IsIdle());
}

TEST_F(MessageLoading, AJumpAskedForBeforeTheFirstLoadIsCarriedOutAfterIt) {
    controller->OnActivate();
    ASSERT_NE(controller->firstLoadTimer, 0u);
    ChatMessageItem target;
    target.sessionId = kBen;
    target.messageId = L"m-1";
    target.serverTimeMs = 1700000000000;
    panel.calls.clear();
    EXPECT_EQ(controller->JumpToMessage(target, 2), 1);
    EXPECT_EQ(controller->jumpMode, 2);
    EXPECT_EQ(panel.Only({"try", "context"}), (std::vector<std::string>{"try m-1"}));
    EXPECT_EQ(N(controller->jumpTarget.messageId), "m-1") << "kept while the first load is due";
    EXPECT_EQ(controller->MarkAsRead(), 0) << "a jump with a time holds the read mark back";

    panel.calls.clear();
    ASSERT_TRUE(FireFirstLoad());
    EXPECT_EQ(panel.Only({"try", "context"}), (std::vector<std::string>{"try m-1", "context m-1"}));
    EXPECT_TRUE(controller->jumpTarget.messageId.IsEmpty());
    EXPECT_EQ(controller->ProcessPendingJump(), 0);
}

TEST_F(MessageLoading, TheUsersOwnNotesKeepTheirSystemLinesOutOfTheList) {
    // Ada's own notes: a system line (kind 1) older than two notes.
    ns_qumo_messager::qSessionInfo notes;
    notes.id = kAda;
    Data().sessions.push_back(notes);
    for (auto m : {std::make_pair(L"n-1", 20), std::make_pair(L"n-2", 0), std::make_pair(L"n-3", 0)}) {
        ns_qumo_messager::qMessageInfo message;
        message.id = m.first;
        message.sessionId = kAda;
        message.senderJid = kAda;
        message.type = m.second;
        message.time = 1690000000 + static_cast<int64_t>(Data().messages.size());
        Data().messages.push_back(message);
    }
    CChatMsgController own;
    RecordingPanel view;
    own.panel = &view;
    own.SetSessionId(kAda);
    ASSERT_TRUE(own.IsNoteToSelf());
    std::vector<Text> ids = {L"n-1", L"n-2", L"n-3"};
    own.FilterNoteToSelfLines(ids);
    EXPECT_EQ(ids, (std::vector<Text>{L"n-2", L"n-3"}));
    EXPECT_EQ(N(own.heldBackSystemLineId), "n-1");

    view.oldest = L"n-2";
    view.count = 2;
    EXPECT_EQ(N(own.GetOldestMessageId()), "n-1") << "the held-back line is older: paging starts there";
    own.LoadMoreMessages();
    EXPECT_EQ(N(own.threadRequest.params.anchorMessageId), "n-1");

    ChatMessageItem line;
    ASSERT_EQ(S().GetMessageItem(kAda, L"n-1", line), 1);
    EXPECT_EQ(own.AddMessage(line), 0);
    EXPECT_TRUE(view.added.empty());
    // A local notice of another kind is shown.
    ChatMessageItem notice;
    notice.sessionId = kAda;
    notice.body = L"notice";
    notice.isSystemLine = 1;
    notice.isNotice = 2;
    EXPECT_EQ(own.AddMessage(notice), 1);
    EXPECT_EQ(view.added.size(), 1u);
    EXPECT_EQ(own.ClearMessages(), 1);
    EXPECT_TRUE(own.heldBackSystemLineId.IsEmpty());
}

}  // namespace

// Thread and comment page requests against the host stand-in's thread data:
// answers whole at once or in part, completed by ThreadPageAnswer or
// CommentPageAnswer on the test clock, retried with back-off or given up,
// trimmed to the count the caller wanted, and deaf to answers that are not
// theirs.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "chat/messages/CChatSyncCommentRequest.h"
#include "chat/services/ChatPayloads.h"
#include "chat/messages/CChatSyncThreadRequest.h"
#include "chat/services/tests/ChatServicesFixture.h"

namespace {

using chattest::Text;
using Script = HostChatScript::PageScript;

// What a callback was told, in order.
struct Told {
    int failed;
    std::vector<Text> ids;
    uint64_t flags;
};

class CommentLog : public IChatSyncCommentCallback {
public:
    void OnSyncCommentResult(const CommentSyncParams&, const CommentSyncResult& answer, int failed,
                             CChatSyncCommentRequest*) override {
        told.push_back(Told{failed, answer.commentIds, answer.flags});
    }
    std::vector<Told> told;
};

class ThreadLog : public IChatSyncThreadCallback {
public:
    void OnSyncThreadResult(const ThreadSyncParams&, const ThreadSyncResult& answer, int failed,
                            CChatSyncThreadRequest*) override {
        told.push_back(Told{failed, answer.messageIds, answer.flags});
    }
    std::vector<Told> told;
};

class SyncRequest : public chattest::ChatServicesFixture {
protected:
    void SetUp() override {
        ChatServicesFixture::SetUp();
        SignIn();
        env.Log().Clear();
    }
    // Scripts the next `n` comment (or thread) questions to answer in part,
    // the rest following `delayMs` later.
    void PartialComments(int n, uint64_t flags, unsigned delayMs, int partCount = 0) {
        for (int i = 0; i < n; ++i) M().chat.commentPages.push_back(Script{flags, partCount, delayMs});
    }
    void PartialThreads(int n, uint64_t flags, unsigned delayMs) {
        for (int i = 0; i < n; ++i) M().chat.threadPages.push_back(Script{flags, 0, delayMs});
    }
    // The launch group's thread m-10 (one comment, m-12).
    CommentSyncParams Comments(int count, const wchar_t* anchor = L"", int direction = 1) {
        CommentSyncParams params;
        params.count = count;
        params.sessionId = chattest::kLaunch;
        params.threadId = L"m-10";
        params.anchorId = anchor;
        params.direction = direction;
        return params;
    }
    ThreadSyncParams Threads() {
        ThreadSyncParams params;
        params.sessionId = chattest::kLaunch;
        params.pageSize = 20;
        params.direction = 1;
        return params;
    }
    int Asked(const char* what) { return env.Log().Count(what); }
};

}  // namespace

TEST_F(SyncRequest, AWholeAnswerComesBackAtOnceAndTheCallbackHearsNothing) {
    CChatSyncCommentRequest request;
    CommentLog log;
    CommentSyncParams params = Comments(5);
    CommentSyncResult answer;
    int complete = 0;
    EXPECT_EQ(request.CallSyncComment(answer, params, complete, &log), 1);
    EXPECT_EQ(complete, 1);
    EXPECT_EQ(params.count, 6) << "one more than wanted is asked";
    EXPECT_EQ(answer.commentIds, std::vector<Text>{L"m-12"});
    EXPECT_TRUE(request.IsIdle());
    EXPECT_TRUE(request.params.threadId.IsEmpty()) << "a whole answer keeps no question";
    timers.Advance(20000);
    EXPECT_TRUE(log.told.empty());
    EXPECT_FALSE(request.IsListening());

    CChatSyncThreadRequest threads;
    ThreadLog threadLog;
    ThreadSyncResult page;
    complete = 0;
    EXPECT_EQ(threads.CallSyncThread(complete, page, L"test", Threads(), &threadLog), 1);
    EXPECT_EQ(complete, 1);
    EXPECT_FALSE(page.messageIds.empty());
    EXPECT_EQ(Asked("ThreadData.IsMessageTimeKnown"), static_cast<int>(page.messageIds.size()))
        << "every message's time is checked with the messenger";
    EXPECT_FALSE(env.Log().WasCalled("ThreadData.RequestMessagesAtTimes")) << "the sample holds them all";
    EXPECT_TRUE(threadLog.told.empty());
}

TEST_F(SyncRequest, APartialAnswerIsCompletedByItsNotificationOnTheClock) {
    for (uint64_t part : {uint64_t(4), uint64_t(8)}) {
        CChatSyncCommentRequest comments;
        CommentLog log;
        PartialComments(1, part, 100);
        CommentSyncParams params = Comments(5);
        CommentSyncResult answer;
        int complete = 1;
        comments.CallSyncComment(answer, params, complete, &log);
        EXPECT_EQ(complete, 0) << part;
        EXPECT_FALSE(comments.IsIdle());
        EXPECT_TRUE(comments.IsUnanchoredPagePending());
        EXPECT_NE(comments.GetRetryTimer(), 0u);
        timers.Advance(100);
        ASSERT_EQ(log.told.size(), 1u) << part;
        EXPECT_EQ(log.told[0].failed, 0);
        EXPECT_EQ(log.told[0].ids, std::vector<Text>{L"m-12"});
        EXPECT_EQ(comments.GetRetryTimer(), 0u) << "a whole answer stops the retries";
        EXPECT_EQ(Asked("ThreadData.SyncComments"), 1);

        CChatSyncThreadRequest threads;
        ThreadLog threadLog;
        PartialThreads(1, part, 100);
        ThreadSyncResult page;
        threads.CallSyncThread(complete, page, L"test", Threads(), &threadLog);
        EXPECT_EQ(complete, 0);
        timers.Advance(100);
        ASSERT_EQ(threadLog.told.size(), 1u) << part;
        EXPECT_FALSE(threadLog.told[0].ids.empty());
        EXPECT_EQ(threadLog.told[0].flags, 0u);
        env.Log().Clear();
    }
}

// Retries back off from the base delay, doubling up to five minutes; with
// retries off the request waits for its notification alone.
TEST_F(SyncRequest, RetriesBackOffFromTheBaseDelayToFiveMinutes) {
    struct Case {
        int32_t base;
        std::vector<UINT> delays;
    };
    const Case cases[] = {
        {15000, {15000, 30000, 60000, 120000, 240000, 300000, 300000}},
        {1000, {1000, 2000, 4000, 8000, 16000, 32000, 64000, 128000, 256000, 300000}},
        {0, {}},
        {-1, {}},
    };
    for (const Case& c : cases) {
        PartialComments(20, 4, 100000000);
        CChatSyncCommentRequest request;
        CommentLog log;
        request.baseDelayMs = c.base;
        request.autoRetry = 1;
        CommentSyncParams params = Comments(5);
        CommentSyncResult answer;
        int complete = 1;
        request.CallSyncComment(answer, params, complete, &log);
        std::vector<UINT> seen;
        while (request.GetRetryTimer() && seen.size() < c.delays.size()) {
            const UINT_PTR timer = request.GetRetryTimer();
            seen.push_back(timers.ElapseOf(timer));
            timers.Fire(timer);
        }
        EXPECT_EQ(seen, c.delays) << c.base;
        EXPECT_EQ(Asked("ThreadData.SyncComments"), static_cast<int>(1 + seen.size())) << c.base;
        EXPECT_TRUE(log.told.empty()) << "an auto-retrying request never gives up";
        EXPECT_FALSE(request.IsIdle());
        M().chat.commentPages.clear();
        env.Log().Clear();
    }
}

// Every thread row holds three comment requests, reset and destroyed with
// it: one that never listened has nothing to stop, and starts no timer.
TEST_F(SyncRequest, ARequestThatNeverListenedStartsNoTimer) {
    const size_t before = timers.RunningCount();
    {
        CChatSyncCommentRequest comments;
        CChatSyncThreadRequest threads;
        comments.Cancel();
        threads.Cancel();
        comments.Reset();
        EXPECT_EQ(timers.RunningCount(), before);
    }
    EXPECT_EQ(timers.RunningCount(), before);
}

TEST_F(SyncRequest, WithoutAutoRetryAPendingRequestGivesUpAfterTheFirstPeriod) {
    PartialComments(1, 8, 100000000, 1);
    CChatSyncCommentRequest request;
    CommentLog log;
    CommentSyncParams params = Comments(5);
    CommentSyncResult answer;
    int complete = 1;
    request.CallSyncComment(answer, params, complete, &log);
    timers.Advance(14990);
    EXPECT_TRUE(log.told.empty());
    timers.Advance(10);
    ASSERT_EQ(log.told.size(), 1u);
    EXPECT_EQ(log.told[0].failed, 1);
    EXPECT_TRUE(log.told[0].ids.empty()) << "an empty answer";
    EXPECT_TRUE(request.IsIdle());
    EXPECT_EQ(Asked("ThreadData.SyncComments"), 1) << "no retry";
    timers.Advance(20);
    EXPECT_FALSE(request.IsListening()) << "an idle request stops listening a turn later";

    PartialThreads(1, 4, 100000000);
    CChatSyncThreadRequest threads;
    ThreadLog threadLog;
    ThreadSyncResult page;
    threads.CallSyncThread(complete, page, L"test", Threads(), &threadLog);
    timers.Advance(15000);
    ASSERT_EQ(threadLog.told.size(), 1u);
    EXPECT_EQ(threadLog.told[0].failed, 1);
    EXPECT_TRUE(threads.IsIdle());
}

// The messenger asking for a repeat: at once before any retry, with the
// back-off once retries run, and delivered as it is with retries off.
TEST_F(SyncRequest, ARepeatRequestRetriesAtOnceOnlyBeforeTheFirstRetry) {
    {
        PartialComments(1, 4 | 0x10, 100);
        CChatSyncCommentRequest request;
        CommentLog log;
        request.autoRetry = 1;
        CommentSyncParams params = Comments(5);
        CommentSyncResult answer;
        int complete = 1;
        request.CallSyncComment(answer, params, complete, &log);
        timers.Advance(100);  // the repeat request arrives
        timers.Advance(10);   // the 0 ms retry runs and is answered whole
        EXPECT_EQ(Asked("ThreadData.SyncComments"), 2);
        ASSERT_EQ(log.told.size(), 1u);
        EXPECT_EQ(log.told[0].failed, 0);
        EXPECT_EQ(log.told[0].ids, std::vector<Text>{L"m-12"});
        EXPECT_EQ(request.GetRetryTimer(), 0u);
    }
    env.Log().Clear();
    {
        // First retry by the clock, then the repeat: it waits for the back-off.
        PartialComments(2, 4, 100000000);
        CChatSyncCommentRequest request;
        CommentLog log;
        request.autoRetry = 1;
        CommentSyncParams params = Comments(5);
        CommentSyncResult answer;
        int complete = 1;
        request.CallSyncComment(answer, params, complete, &log);
        timers.Advance(15000);
        EXPECT_EQ(Asked("ThreadData.SyncComments"), 2);
        EXPECT_EQ(timers.ElapseOf(request.GetRetryTimer()), 30000u);
        CommentSyncResult repeat;
        repeat.secondRequestId = request.secondRequestId;
        repeat.flags = 4 | 0x10;
        SendRecords<NotifyCode::CommentPageAnswer>(params, repeat);
        timers.Advance(100);
        EXPECT_EQ(Asked("ThreadData.SyncComments"), 2) << "no retry before the back-off runs out";
        EXPECT_EQ(timers.ElapseOf(request.GetRetryTimer()), 30000u);
        EXPECT_TRUE(log.told.empty());
    }
    M().chat.commentPages.clear();
    env.Log().Clear();
    {
        PartialComments(1, 8 | 0x10, 100);
        CChatSyncCommentRequest request;
        CommentLog log;
        CommentSyncParams params = Comments(5);
        CommentSyncResult answer;
        int complete = 1;
        request.CallSyncComment(answer, params, complete, &log);
        timers.Advance(100);
        ASSERT_EQ(log.told.size(), 1u) << "retries off: delivered like any answer";
        EXPECT_EQ(log.told[0].flags & 0x10, 0x10u);
        EXPECT_EQ(Asked("ThreadData.SyncComments"), 1);
    }
}

TEST_F(SyncRequest, AFullPageIsCutBackToTheCountTheCallerWanted) {
    struct Case {
        int callerCount;  // before the call's one more
        int direction;
        int answered;
        const wchar_t* first;
        const wchar_t* last;
        size_t kept;
    };
    const Case cases[] = {
        {50, 1, 51, L"c2", L"c51", 50},  // older pages lose the oldest
        {50, 2, 51, L"c1", L"c50", 50},  // newer pages lose the newest
        {50, 1, 50, L"c1", L"c50", 50},  // not full: left alone
        {50, 2, 12, L"c1", L"c12", 12},
        {50, 3, 51, L"c1", L"c51", 51},  // no direction: left alone
        {0, 1, 3, nullptr, nullptr, 0},  // nothing wanted, nothing kept
    };
    for (const Case& c : cases) {
        CChatSyncCommentRequest request;
        request.trim = true;
        CommentSyncParams asked = Comments(c.callerCount + 1, L"c1", c.direction);
        CommentSyncResult answer;
        for (int i = 1; i <= c.answered; ++i) answer.commentIds.push_back(L"c" + Text(std::to_wstring(i).c_str()));
        request.TrimAnswer(answer, asked);
        ASSERT_EQ(answer.commentIds.size(), c.kept) << c.callerCount << " " << c.direction << " " << c.answered;
        if (!c.kept) continue;
        EXPECT_EQ(answer.commentIds.front(), Text(c.first));
        EXPECT_EQ(answer.commentIds.back(), Text(c.last));
    }
    CChatSyncCommentRequest untouched;
    CommentSyncResult answer;
    answer.commentIds = {L"a", L"b"};
    untouched.TrimAnswer(answer, Comments(2));
    EXPECT_EQ(answer.commentIds.size(), 2u) << "only after a call of the request";
}

// Answers with null records, or naming parts the request does not wait for,
// reach nobody; a request destroyed while waiting hears nothing more.
TEST_F(SyncRequest, AnswersThatAreNotTheRequestsOwnAreIgnored) {
    PartialComments(1, 8, 100000000);
    CChatSyncCommentRequest request;
    CommentLog log;
    CommentSyncParams params = Comments(5);
    CommentSyncResult answer;
    int complete = 1;
    request.CallSyncComment(answer, params, complete, &log);
    ASSERT_FALSE(request.requestId.IsEmpty());

    CommentSyncResult other;
    other.requestId = L"page-elsewhere";
    CommentSyncResult mine;
    mine.requestId = request.requestId;
    ThreadSyncResult threadPage;
    threadPage.requestId = request.requestId;
    SendRecordsAt<NotifyCode::CommentPageAnswer>(nullptr, &mine);
    SendRecordsAt<NotifyCode::CommentPageAnswer>(&params, nullptr);
    SendRecords<NotifyCode::CommentPageAnswer>(params, other);
    SendRecords<NotifyCode::ThreadPageAnswer>(Threads(), threadPage);
    EXPECT_TRUE(log.told.empty());
    SendRecords<NotifyCode::CommentPageAnswer>(params, mine);
    EXPECT_EQ(log.told.size(), 1u) << "its own answer gets through";

    // Gone with a page pending: the late answer finds nobody.
    PartialComments(1, 4, 100);
    CommentLog late;
    auto doomed = std::make_unique<CChatSyncCommentRequest>();
    CommentSyncParams again = Comments(5);
    doomed->CallSyncComment(answer, again, complete, &late);
    ASSERT_TRUE(doomed->IsListening());
    doomed.reset();
    timers.Advance(20000);
    EXPECT_TRUE(late.told.empty());

    PartialThreads(1, 4, 100);
    ThreadLog threadLate;
    auto threads = std::make_unique<CChatSyncThreadRequest>();
    ThreadSyncResult page;
    threads->CallSyncThread(complete, page, L"test", Threads(), &threadLate);
    threads.reset();
    timers.Advance(20000);
    EXPECT_TRUE(threadLate.told.empty());
}

// A rebuilt row takes its predecessor's pending page over: the answer
// reaches the new request, and the old one is left idle.
TEST_F(SyncRequest, APendingPageIsTakenOverByTheRequestThatReplacesIt) {
    PartialComments(1, 8, 100);
    auto old = std::make_unique<CChatSyncCommentRequest>();
    CommentLog oldLog;
    CommentSyncParams params = Comments(5);
    CommentSyncResult answer;
    int complete = 1;
    old->CallSyncComment(answer, params, complete, &oldLog);
    old->idleReload = 1;

    CChatSyncCommentRequest successor;
    CommentLog newLog;
    successor.TakeOverFrom(*old);
    successor.callback = &newLog;
    EXPECT_FALSE(successor.IsIdle());
    EXPECT_EQ(successor.idleReload, 1);
    EXPECT_TRUE(successor.IsListening());
    // Its retries ask for the same page.
    EXPECT_TRUE(successor.params.threadId == params.threadId);
    EXPECT_EQ(successor.params.count, params.count);
    old.reset();
    timers.Advance(100);
    ASSERT_EQ(newLog.told.size(), 1u);
    EXPECT_EQ(newLog.told[0].ids, std::vector<Text>{L"m-12"});
    EXPECT_TRUE(oldLog.told.empty());
}

// Reaction-count syncs asked for during one pass go out on the next timer
// tick, one thread-data call per session.
#include <gtest/gtest.h>

#include "chat/messages/reactions/CEmojiReactionCountInfoSyncMgr.h"
#include "chat/services/tests/ChatTestSupport.h"
#include "host/HostMessenger.h"

namespace {

class ReactionSync : public chatui::ChatModuleTest {
protected:
    void SetUp() override {
        chatui::ChatModuleTest::SetUp();
        env.Log().Clear();
    }
    // What the thread data was asked to sync, call by call.
    std::vector<std::wstring> Syncs() {
        std::vector<std::wstring> out;
        for (const HostCallLog::Call& call : env.Log().Calls())
            if (call.name == "ThreadData.SyncReactionCounts") out.push_back(call.args);
        return out;
    }
    // Fires every timer the batcher has running.
    void Flush() { timers.Advance(1); }
    CEmojiReactionCountInfoSyncMgr mgr;
};

TEST_F(ReactionSync, OnePassSendsOneCallPerSessionWithEveryQueuedId) {
    struct Case {
        const char* what;
        std::vector<std::pair<const wchar_t*, const wchar_t*>> queued;
        std::vector<std::wstring> calls;
    };
    const Case cases[] = {
        {"ten rows of one session", {{L"g", L"m0"}, {L"g", L"m1"}, {L"g", L"m2"}, {L"g", L"m3"}, {L"g", L"m4"},
                                     {L"g", L"m5"}, {L"g", L"m6"}, {L"g", L"m7"}, {L"g", L"m8"}, {L"g", L"m9"}},
         {L"g,m0;m1;m2;m3;m4;m5;m6;m7;m8;m9"}},
        {"two sessions, in session order", {{L"b", L"x"}, {L"a", L"y"}, {L"b", L"z"}}, {L"a,y", L"b,x;z"}},
        {"an id queued twice is sent twice", {{L"a", L"m"}, {L"a", L"m"}}, {L"a,m;m"}},
        {"nothing queued sends nothing", {}, {}},
    };
    for (const Case& c : cases) {
        env.Log().Clear();
        for (const auto& q : c.queued) mgr.Enqueue(q.first, q.second);
        EXPECT_TRUE(Syncs().empty()) << c.what << ": nothing before the tick";
        Flush();
        EXPECT_EQ(Syncs(), c.calls) << c.what;
        EXPECT_FALSE(mgr.IsFlushScheduled()) << c.what;
        EXPECT_TRUE(mgr.Pending().empty()) << c.what;
    }
}

TEST_F(ReactionSync, AnEnqueueWhileScheduledKeepsTheTimer) {
    mgr.Enqueue(L"a", L"1");
    const std::vector<UINT_PTR> running = timers.RunningIds();
    mgr.Enqueue(L"a", L"2");
    EXPECT_EQ(timers.RunningIds(), running);
    // Another object's timer id reaching the batcher changes nothing.
    mgr.OnTimer(nullptr, WM_TIMER, 987654, 0);
    EXPECT_TRUE(mgr.IsFlushScheduled());
    Flush();
    EXPECT_EQ(Syncs(), std::vector<std::wstring>{L"a,1;2"});
}

TEST_F(ReactionSync, WithoutThreadDataTheBatchWaitsForTheNextFlush) {
    env.App().Messenger().chat.hasThreadData = false;
    mgr.Enqueue(L"a", L"1");
    Flush();
    EXPECT_TRUE(Syncs().empty());
    EXPECT_FALSE(mgr.IsFlushScheduled());
    EXPECT_EQ(mgr.Pending().size(), 1u);
    env.App().Messenger().chat.hasThreadData = true;
    mgr.Enqueue(L"b", L"2");
    Flush();
    EXPECT_EQ(Syncs(), (std::vector<std::wstring>{L"a,1", L"b,2"}));
}

TEST_F(ReactionSync, DestroyingOrResettingTheBatcherSendsNothing) {
    {
        CEmojiReactionCountInfoSyncMgr gone;
        gone.Enqueue(L"a", L"1");
    }
    mgr.Enqueue(L"b", L"2");
    mgr.Reset();
    EXPECT_FALSE(mgr.IsFlushScheduled());
    Flush();
    EXPECT_TRUE(Syncs().empty());
    // The module's batcher is reset when the chat goes away.
    CEmojiReactionCountInfoSyncMgr::GetInstance().Enqueue(L"c", L"3");
    chat->UninitChat();
    EXPECT_TRUE(CEmojiReactionCountInfoSyncMgr::GetInstance().Pending().empty());
    EXPECT_FALSE(CEmojiReactionCountInfoSyncMgr::GetInstance().IsFlushScheduled());
}

}  // namespace

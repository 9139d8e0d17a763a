// A conversation's unread thread replies: loading from the messenger's
// session, replies arriving and removed while the conversation is seen or
// not, the sums the jump buttons read, and what is published and
// acknowledged.
#include <memory>

#include "ChatServicesFixture.h"
#include "chat/page/SessionThreadUnreadCounter.h"
#include "registry/CPTUIManager.h"

namespace {

using namespace chattest;

// The chat UI manager as the counter sees it, with the conversation in
// sight or not as the test says; the rest is the module's own.
class SightChatManager : public IPTUIChatManager {
public:
    explicit SightChatManager(IPTUIChatManager* real) : real_(real) {}
    ISessionService* GetSessionService() override { return real_->GetSessionService(); }
    IPTUIChatDataManager* GetDataManager() override { return real_->GetDataManager(); }
    bool IsSessionVisibleToUser(const WideText& sessionId) override { return visible && sessionId == seen; }
    bool visible = true;
    WideText seen = kBen;

private:
    IPTUIChatManager* real_;
};

// One ThreadUnreadChanged or UnreadChanged as the counter sent it.
constexpr NotifyCode kThreadUnread = NotifyCode::ThreadUnreadChanged;
constexpr NotifyCode kUnread = NotifyCode::UnreadChanged;
struct Sent {
    NotifyCode code;
    int64_t key;  // kThreadUnread: the thread; kUnread: 0
    INT_PTR value;
    bool operator==(const Sent& o) const { return code == o.code && key == o.key && value == o.value; }
};

class ThreadUnreadCounter : public ChatServicesFixture {
protected:
    void SetUp() override {
        ChatServicesFixture::SetUp();
        sight = std::make_unique<SightChatManager>(g_ptuiManager->GetChatUIManager());
        real = g_ptuiManager->ReplaceChatUIManager(sight.get());
        counter.sessionId = kBen;
        log.Listen({NotifyCode::ThreadUnreadChanged, NotifyCode::UnreadChanged});
        log.onNotification = [this](NotifyCode code, UINT_PTR data, INT_PTR value) {
            if (code == NotifyCode::ThreadUnreadChanged) {
                const auto* change = reinterpret_cast<const ThreadUnreadChange*>(data);
                EXPECT_EQ(N(change->sessionId), N(kBen));
                sent.push_back({code, change->threadKey, value});
            } else {
                // The counter stands where a session id is expected.
                EXPECT_EQ(N(*reinterpret_cast<const WideText*>(data)), N(kBen));
                sent.push_back({code, 0, value});
            }
        };
    }
    void TearDown() override {
        g_ptuiManager->ReplaceChatUIManager(real);
        ChatServicesFixture::TearDown();
    }
    // The messenger's per-thread figures of the conversation.
    HostThreadUnreadMap& Host() { return M().SessionRecord(kBen)->threadUnread; }
    void Load(std::initializer_list<std::pair<int64_t, HostThreadUnread>> entries) {
        Host().clear();
        for (const auto& e : entries) Host()[e.first] = e.second;
        counter.Reload(false);
        sent.clear();
        env.Log().Clear();
    }

    std::unique_ptr<SightChatManager> sight;
    IPTUIChatManager* real = nullptr;
    SessionThreadUnreadCounter counter;
    chatui::NotificationLog log;
    std::vector<Sent> sent;
};

TEST_F(ThreadUnreadCounter, ReloadTakesTheSessionsFiguresAndPublishesThem) {
    Host()[-5] = {7, 2, 100};
    Host()[3000] = {0, 4, 2900};
    counter.Reload(false);
    EXPECT_EQ(counter.active, 1);
    EXPECT_EQ(counter.loaded, 0);  // not syncing
    EXPECT_EQ(counter.GetUnreadCount(-5), 2);
    EXPECT_EQ(counter.GetUnreadCount(3000), 4);
    EXPECT_EQ(counter.GetBadgeCount(3000), 4);
    EXPECT_EQ(counter.threadUnread[-5].value, 7);
    EXPECT_EQ(sent, (std::vector<Sent>{{kThreadUnread, -5, 1}, {kThreadUnread, 3000, 1}}));
    EXPECT_FALSE(env.Log().WasCalled("Session.AcknowledgeThread"));

    // While thread data syncs, each thread is acknowledged as it is loaded.
    sent.clear();
    D().SetThreadSyncing(true);
    counter.Reload(false);
    EXPECT_EQ(counter.loaded, 1);
    ASSERT_EQ(env.Log().Count("Session.AcknowledgeThread"), 2);
    EXPECT_EQ(env.Log().ArgsOf("Session.AcknowledgeThread", 0), std::wstring(kBen) + L",-5");
    EXPECT_EQ(env.Log().ArgsOf("Session.AcknowledgeThread", 1), std::wstring(kBen) + L",3000");
    EXPECT_EQ(sent,
              (std::vector<Sent>{{kUnread, 0, 0}, {kUnread, 0, 0}, {kThreadUnread, -5, 1}, {kThreadUnread, 3000, 1}}));
}

TEST_F(ThreadUnreadCounter, ASyncAfterALoadAddsWhatTheMessengerCountedMeanwhile) {
    // The first synced load replaces; later ones add to the counts kept.
    Host()[10] = {0, 2, 100};
    counter.Reload(true);
    EXPECT_EQ(counter.loaded, 1);
    EXPECT_EQ(counter.GetUnreadCount(10), 2);

    Host().clear();
    Host()[10] = {0, 1, 300};
    Host()[20] = {0, 4, 50};
    sent.clear();
    counter.Reload(true);
    EXPECT_EQ(counter.GetUnreadCount(10), 3);
    EXPECT_EQ(counter.threadUnread[10].lastReadTime, 300);
    EXPECT_EQ(counter.GetUnreadCount(20), 4);
    EXPECT_EQ(counter.GetBadgeCount(20), 4);
    EXPECT_EQ(sent, (std::vector<Sent>{{kUnread, 0, 0}, {kThreadUnread, 10, 1}, {kThreadUnread, 20, 1}}));

    // A load when the conversation is shown again starts afresh.
    Host().clear();
    Host()[20] = {0, 1, 50};
    counter.Reload(false);
    EXPECT_EQ(counter.GetUnreadCount(10), 0);
    EXPECT_EQ(counter.GetUnreadCount(20), 1);
}

TEST_F(ThreadUnreadCounter, WithoutTheMessengersSessionNothingIsLoadedOrMerged) {
    Load({{10, {0, 2, 100}}});
    counter.sessionId = L"nobody@chat.kovrano.test";
    sight->seen = counter.sessionId;
    counter.Reload(false);
    EXPECT_EQ(counter.active, 1);
    EXPECT_TRUE(counter.threadUnread.empty());
    EXPECT_TRUE(counter.threadBadges.empty());
    EXPECT_EQ(counter.loaded, 0);

    sight->visible = false;
    counter.OnReplyArrived(10, 500, false);
    counter.Merge(true);
    EXPECT_EQ(counter.dirty, 1);  // kept for when the session is there
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(counter.MarkThreadRead(10), 0);
}

TEST_F(ThreadUnreadCounter, CountsAndTimesAtTheEndsOfTheRangeStayThere) {
    // A reply stamped at the earliest time counts from that time.
    Load({});
    counter.OnReplyArrived(10, INT64_MIN, false);
    EXPECT_EQ(counter.threadUnread[10].lastReadTime, INT64_MIN);
    EXPECT_EQ(counter.threadBadges[10].lastReadTime, INT64_MIN);
    counter.OnReplyRemoved(10, INT64_MIN + 1);
    EXPECT_EQ(counter.GetUnreadCount(10), 0);

    // Full counts do not wrap round to negative ones.
    Load({{10, {0, INT64_MAX, 0}}});
    counter.threadBadges[10].count = INT32_MAX;
    counter.OnReplyArrived(10, 5, false);
    EXPECT_EQ(counter.threadUnread[10].count, INT64_MAX);
    EXPECT_EQ(counter.GetBadgeCount(10), INT32_MAX);
    Host()[10] = {0, INT64_MAX, 0};
    counter.Merge(true);
    EXPECT_EQ(counter.threadUnread[10].count, INT64_MAX);

    // Sums of the shown figures wrap as those figures do, and a negative
    // figure from the messenger is summed as given.
    Load({{1, {0, 0x7FFFFFFF, 0}}, {2, {0, 1, 0}}, {3, {0, -3, 0}}});
    EXPECT_EQ(counter.SumUnreadUpTo(2, true), INT32_MIN);
    EXPECT_EQ(counter.SumUnreadFrom(2, true), -2);
}

TEST_F(ThreadUnreadCounter, ArrivalsAndRemovalsInSight) {
    struct Case {
        const char* what;
        bool mine;
        bool known;        // the thread has an entry before
        bool remove;       // a removal instead of an arrival
        int64_t time;      // the reply's time
        int count, badge;  // after
    };
    const Case cases[] = {
        {"another's reply to a new thread", false, false, false, 500, 1, 1},
        {"my reply to a new thread creates nothing", true, false, false, 500, 0, 0},
        {"my reply to a counted thread", true, true, false, 500, 3, 3},
        {"another's reply to a counted thread", false, true, false, 500, 3, 3},
        {"a removed unread reply", false, true, true, 201, 1, 1},
        {"a removed reply read before", false, true, true, 200, 2, 2},
        {"a removed reply of an unknown thread", false, false, true, 900, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.known) Load({{10, {0, 2, 200}}});
        else Load({});
        if (c.remove) counter.OnReplyRemoved(10, c.time);
        else counter.OnReplyArrived(10, c.time, c.mine);
        EXPECT_EQ(counter.GetUnreadCount(10), c.count);
        EXPECT_EQ(counter.GetBadgeCount(10), c.badge);
        EXPECT_EQ(sent, (std::vector<Sent>{{kThreadUnread, 10, 0}}));
        EXPECT_EQ(counter.dirty, 0);
    }
    // A new entry counts as read up to just before the reply.
    Load({});
    counter.OnReplyArrived(10, 500, false);
    EXPECT_EQ(counter.threadUnread[10].lastReadTime, 499);
    EXPECT_EQ(counter.threadBadges[10].lastReadTime, 499);
}

TEST_F(ThreadUnreadCounter, CountsNeverGoBelowZero) {
    Load({{10, {0, 1, 100}}});
    counter.OnReplyRemoved(10, 150);
    counter.OnReplyRemoved(10, 160);
    EXPECT_EQ(counter.GetUnreadCount(10), 0);
    EXPECT_EQ(counter.GetBadgeCount(10), 0);
}

TEST_F(ThreadUnreadCounter, OutOfSightArrivalsOnlyMarkTheCounterUntilTheNextMerge) {
    Load({{10, {0, 2, 100}}});
    counter.Merge(false);  // nothing arrived: nothing happens
    EXPECT_TRUE(sent.empty());
    EXPECT_FALSE(env.Log().WasCalled("Session.GetThreadUnreadMap"));

    sight->visible = false;
    counter.OnReplyArrived(10, 500, false);
    counter.OnReplyArrived(20, 600, false);
    EXPECT_EQ(counter.GetUnreadCount(10), 2);
    EXPECT_EQ(counter.GetUnreadCount(20), 0);
    EXPECT_EQ(counter.dirty, 1);
    EXPECT_TRUE(sent.empty());

    // The messenger counted them meanwhile.
    Host().clear();
    Host()[10] = {0, 1, 450};
    Host()[20] = {0, 1, 599};
    counter.Merge(false);
    EXPECT_EQ(counter.dirty, 0);
    EXPECT_EQ(counter.GetUnreadCount(10), 3);
    EXPECT_EQ(counter.threadUnread[10].lastReadTime, 450);
    EXPECT_EQ(counter.GetUnreadCount(20), 1);
    EXPECT_EQ(counter.GetBadgeCount(10), 3);
    EXPECT_EQ(sent, (std::vector<Sent>{{kUnread, 0, 0}, {kThreadUnread, 10, 1}, {kThreadUnread, 20, 1}}));
    EXPECT_TRUE(env.Log().WasCalled("Session.AcknowledgeThread"));
}

TEST_F(ThreadUnreadCounter, AReplyIsAcknowledgedOnlyInSightAfterALoad) {
    struct Case {
        const char* what;
        bool visible, loaded, threads;
        bool acknowledged;
    };
    const Case cases[] = {
        {"seen, loaded, threads on", true, true, true, true},
        {"out of sight", false, true, true, false},
        {"before any load", true, false, true, false},
        {"threads off", true, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        counter.ResetCounts();
        if (c.loaded) Load({});
        sight->visible = c.visible;
        M().chat.threadsEnabled = c.threads ? 1 : 0;
        sent.clear();
        env.Log().Clear();
        counter.AcknowledgeThread(10);
        EXPECT_EQ(env.Log().WasCalled("Session.AcknowledgeThread"), c.acknowledged);
        EXPECT_EQ(sent.size(), c.acknowledged ? 1u : 0u);
    }
}

TEST_F(ThreadUnreadCounter, SumsAndTheNextThreadWalkSignedKeys) {
    Load({{-100, {0, 1, 0}}, {0, {0, 2, 0}}, {50, {0, 4, 0}}, {7000000000LL, {0, 8, 0}}});
    struct Case {
        int64_t key;
        bool inclusive;
        int upTo, from;
        int64_t next;
    };
    const Case cases[] = {
        {50, false, 3, 8, 7000000000LL},
        {50, true, 7, 12, 50},
        {-100, true, 1, 15, -100},
        {-100, false, 0, 14, 0},
        {-101, false, 0, 15, -100},
        {7000000000LL, false, 7, 0, 0},  // the largest key has no next
        {7000000000LL, true, 15, 8, 7000000000LL},
        {10, true, 3, 12, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.key) + (c.inclusive ? " inclusive" : ""));
        EXPECT_EQ(counter.SumUnreadUpTo(c.key, c.inclusive), c.upTo);
        EXPECT_EQ(counter.SumUnreadFrom(c.key, c.inclusive), c.from);
        EXPECT_EQ(counter.NextThreadAfter(c.key, c.inclusive), c.next);
    }
    counter.ResetCounts();
    EXPECT_EQ(counter.NextThreadAfter(0, true), 0);
}

TEST_F(ThreadUnreadCounter, ResetPublishesZeroForEveryThreadThenForgetsThem) {
    Load({{10, {0, 2, 0}}, {20, {0, 5, 0}}});
    std::vector<int> countsSeen;
    log.onNotification = [&](NotifyCode code, UINT_PTR data, INT_PTR value) {
        if (code != NotifyCode::ThreadUnreadChanged) return;
        sent.push_back({code, reinterpret_cast<const ThreadUnreadChange*>(data)->threadKey, value});
        countsSeen.push_back(counter.GetUnreadCount(reinterpret_cast<const ThreadUnreadChange*>(data)->threadKey));
    };
    counter.ResetCounts();
    EXPECT_EQ(sent, (std::vector<Sent>{{kThreadUnread, 10, 0}, {kThreadUnread, 20, 0}}));
    EXPECT_EQ(countsSeen, (std::vector<int>{0, 0}));  // already zero when published
    EXPECT_TRUE(counter.threadUnread.empty());
    EXPECT_TRUE(counter.threadBadges.empty());
    EXPECT_EQ(counter.active, 0);
}

TEST_F(ThreadUnreadCounter, MarkingAThreadReadForgetsAndAcknowledgesIt) {
    Load({{10, {0, 2, 0}}});
    M().SessionRecord(kBen)->acknowledgeResult = 5;
    EXPECT_EQ(counter.MarkThreadRead(10), 5);
    EXPECT_EQ(counter.GetUnreadCount(10), 0);
    EXPECT_EQ(counter.GetBadgeCount(10), 2);  // the badge is the thread item's to clear
    EXPECT_EQ(sent, (std::vector<Sent>{{kThreadUnread, 10, 0}, {kUnread, 0, 0}}));
    counter.ClearBadge(10);
    EXPECT_EQ(counter.GetBadgeCount(10), 0);
    // A thread not counted is still acknowledged, quietly.
    sent.clear();
    EXPECT_EQ(counter.MarkThreadRead(99), 5);
    EXPECT_TRUE(sent.empty());
    // Without a session object there is nobody to answer.
    counter.sessionId = L"nobody@chat.kovrano.test";
    EXPECT_EQ(counter.MarkThreadRead(99), 0);
}

TEST_F(ThreadUnreadCounter, HugeCountsShowTheirLow32Bits) {
    Load({{10, {0, 0x100000003LL, 0}}});
    EXPECT_EQ(counter.GetUnreadCount(10), 3);
    EXPECT_EQ(counter.SumUnreadUpTo(10, true), 3);
}

}  // namespace

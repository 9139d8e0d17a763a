// The UI subscribe manager: ids announced by views go to the messenger in
// batches, refused batches are retried on Moravik's timers, nothing goes out
// while the user is idle or the manager is paused.
#include <windows.h>

#include "ChatServicesFixture.h"
#include "chat/services/ChatPayloads.h"
#include "chat/services/UISubscribeMgr.h"

namespace {

using namespace chattest;

const wchar_t kIvan[] = L"ivan.petrov@chat.kovrano.test";

// A view that shows `ids` and answers CollectVisibleContacts with them.
class VisibleList : public INotifcationHandler {
public:
    VisibleList() { CNotificationCenter::GetInstance().Subscribe(NotifyCode::CollectVisibleContacts, this); }
    void OnNotification(NotifyCode, UINT_PTR data, INT_PTR value) override {
        values.push_back(static_cast<int>(value));
        auto* out = reinterpret_cast<std::vector<Text>*>(data);
        out->insert(out->end(), ids.begin(), ids.end());
    }
    std::vector<Text> ids;
    std::vector<int> values;
};

class Subscriptions : public ChatServicesFixture {
protected:
    void SetUp() override {
        ChatServicesFixture::SetUp();
        // The user has just typed.
        system.lastInput = system.tick;
    }
    UISubscribeMgr& U() { return UISubscribeMgr::GetInstance(); }
    void Announce(std::vector<Text> ids) {
        SendRecord<NotifyCode::SubscribePresence>(ids);
    }
    void Control(int kind, std::vector<Text>* ids = nullptr) {
        CNotificationCenter::GetInstance().Send(NotifyCode::PresenceSubscriptionControl,
                                                reinterpret_cast<UINT_PTR>(ids), kind);
    }
    int Requests() { return env.Log().Count("Messenger.RequestSubscriptions"); }
    std::wstring Request(int nth) { return env.Log().ArgsOf("Messenger.RequestSubscriptions", nth); }
};

TEST_F(Subscriptions, AnnouncedIdsGoOutOnceAsOneBatch) {
    Announce({kBen, kChen, kBen, kIvan, L"nobody@chat.kovrano.test"});
    EXPECT_EQ(env.Log().ArgsOf("Messenger.SubscribePresence"),
              std::wstring(kBen) + L";" + kChen + L";" + kIvan + L",0");
    // Ivan is reported as subscribed already; the unknown id is dropped.
    EXPECT_EQ(Request(0), std::wstring(kBen) + L":1;" + kChen + L":1;" + kIvan + L":3");
    EXPECT_TRUE(U().Pending().empty());
    EXPECT_EQ(U().RetryCount(), 0);
    // Ids the messenger holds as subscribed go with flag 3 and the list form
    // is used when the messenger prefers it.
    env.Log().Clear();
    M().chat.prefersListSubscription = 1;
    Announce({kDana, kBen});
    EXPECT_FALSE(env.Log().WasCalled("Messenger.SubscribePresence"));
    EXPECT_EQ(env.Log().ArgsOf("Messenger.SubscribeOrReleaseList"), std::wstring(kDana) + L";" + kBen);
    EXPECT_EQ(Request(0), std::wstring(kBen) + L":3;" + kDana + L":1");
}

TEST_F(Subscriptions, ARefusedBatchIsRetriedAfterOneTwoAndThreeSeconds) {
    M().chat.subscriptionAnswers = {1, 1, 1, 1, 0};
    Announce({kBen});
    const struct {
        uint32_t wait;  // after the previous attempt
        int requests;
        int retryCount;
    } steps[] = {{999, 1, 1}, {1, 2, 2}, {1999, 2, 2}, {1, 3, 3}, {2999, 3, 3}, {1, 4, 0}, {60000, 4, 0}};
    EXPECT_EQ(Requests(), 1);
    for (const auto& s : steps) {
        timers.Advance(s.wait, 1);
        EXPECT_EQ(Requests(), s.requests) << "after " << s.wait;
        EXPECT_EQ(U().RetryCount(), s.retryCount) << "after " << s.wait;
    }
    EXPECT_EQ(U().RetryTimer(), 0u);
    EXPECT_EQ(U().Pending(), std::vector<Text>{kBen});
    // The next announcement sends the batch again, and it is taken.
    Announce({kChen});
    EXPECT_EQ(Request(4), std::wstring(kBen) + L":1;" + kChen + L":1");
    EXPECT_TRUE(U().Pending().empty());
}

TEST_F(Subscriptions, NothingGoesOutWhileTheUserIsIdle) {
    VisibleList list;
    list.ids = {kDana, kChen};
    system.lastInput = system.tick - 20 * 60 * 1000;
    CNotificationCenter::GetInstance().Send(NotifyCode::MessengerConnectionChanged, 0, 0);
    EXPECT_EQ(Requests(), 0);
    EXPECT_NE(U().IdleTimer(), 0u);
    EXPECT_EQ(timers.ElapseOf(U().IdleTimer()), 1000u);
    timers.Advance(5000, 10);
    EXPECT_EQ(Requests(), 0);
    // Back at the keyboard: the first tick sends the visible contacts.
    system.lastInput = system.tick;
    timers.Advance(1000, 10);
    EXPECT_EQ(Requests(), 1);
    EXPECT_EQ(Request(0), std::wstring(kDana) + L":1;" + kChen + L":1");
    EXPECT_EQ(U().IdleTimer(), 0u);
    EXPECT_EQ(list.values, std::vector<int>{0});
    // MessengerConnectionChanged with data is some other notice: it asks
    // nobody.
    CNotificationCenter::GetInstance().Send(NotifyCode::MessengerConnectionChanged, 1, 0);
    EXPECT_EQ(list.values.size(), 1u);
}

TEST_F(Subscriptions, PausedUntilResumedThenFlushedHalfASecondLater) {
    Control(2);
    EXPECT_TRUE(U().IsPaused());
    Announce({kBen});
    EXPECT_EQ(Requests(), 0);
    EXPECT_EQ(U().Pending(), std::vector<Text>{kBen});
    Control(1);
    EXPECT_FALSE(U().IsPaused());
    timers.Advance(499, 1);
    EXPECT_EQ(Requests(), 0);
    timers.Advance(1, 1);
    EXPECT_EQ(Requests(), 1);
}

TEST_F(Subscriptions, UnsubscribeModeReleasesTheVisibleContactsAndIgnoresAnnouncements) {
    VisibleList list;
    list.ids = {kBen, kDana};
    Control(6);
    EXPECT_TRUE(U().IsUnsubscribeMode());
    EXPECT_EQ(list.values, std::vector<int>{1});
    EXPECT_EQ(env.Log().ArgsOf("Messenger.SubscribeOrReleaseList"), std::wstring(kBen) + L";" + kDana);
    EXPECT_EQ(Requests(), 0);
    EXPECT_TRUE(U().Pending().empty());
    Announce({kChen});
    EXPECT_TRUE(U().Pending().empty());
    EXPECT_EQ(env.Log().Count("Messenger.SubscribeOrReleaseList"), 1);
}

TEST_F(Subscriptions, ControlByKindKeepsTheVisibleIdsAndHandsOverTheOthers) {
    VisibleList list;
    list.ids = {kBen};
    for (int kind : {3, 4, 5}) {
        SCOPED_TRACE(kind);
        env.Log().Clear();
        std::vector<Text> ids{kBen, kChen, kDana};
        Control(kind, &ids);
        // After the first batch the messenger holds Ben as subscribed.
        EXPECT_EQ(Request(0), std::wstring(kBen) + (kind == 3 ? L":1" : L":3"));
        const std::wstring handedOver = kind == 5 ? L"" : std::wstring(kChen) + L";" + kDana;
        EXPECT_EQ(env.Log().ArgsOf("Messenger.HandOverContactIds"), handedOver);
    }
    // A kind without a list (the host's plain values carry none) changes nothing.
    env.Log().Clear();
    SendRecordAt<NotifyCode::PresenceSubscriptionControl>(nullptr, 3);
    EXPECT_EQ(Requests(), 0);
}

TEST_F(Subscriptions, VeryLongAndEmptyIdsAndEventsAfterTheModuleEnded) {
    ns_qumo_messager::qBuddyInfo odd;
    odd.jid = Text(std::wstring(10000, L'y').c_str());
    Data().contacts.push_back(odd);
    Announce({odd.jid, Text()});
    EXPECT_EQ(Request(0), std::wstring(odd.jid.c_str()) + L":1");
    // A refused batch whose retry comes after the module ended asks no host.
    M().chat.subscriptionAnswers = {1};
    Announce({kBen});
    EXPECT_NE(U().RetryTimer(), 0u);
    TermModule(client);
    client = nullptr;
    env.Log().Clear();
    timers.Advance(5000, 10);
    Announce({kChen});
    EXPECT_EQ(Requests(), 0);
}

}  // namespace

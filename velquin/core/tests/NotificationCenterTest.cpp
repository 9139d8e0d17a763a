#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <vector>

#include "notification/CNotificationCenter.h"
#include "notification/INotifcationHandler.h"

namespace {

struct Delivery {
    int code;
    UINT_PTR data;
    INT_PTR value;
    int who;
};

std::vector<Delivery>* g_log = nullptr;

class RecordingHandler : public INotifcationHandler {
public:
    explicit RecordingHandler(int who, int answer = 0) : who_(who), answer_(answer) {}
    void OnNotification(int code, UINT_PTR data, INT_PTR value) override {
        if (g_log) g_log->push_back({code, data, value, who_});
        if (onCall) onCall();
    }
    int OnQueryNotification(int, UINT_PTR, INT_PTR) override {
        if (onCall) onCall();
        return answer_;
    }
    std::function<void()> onCall;

private:
    int who_;
    int answer_;
};

void PumpMessages() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
}

class NotificationCentre : public ::testing::Test {
protected:
    void SetUp() override {
        g_log = &log;
        centre().Shutdown();
        centre().SetWindow(CNotificationCenter::CreateNotifyWindow(GetModuleHandleW(nullptr)));
        ASSERT_NE(centre().GetWindow(), nullptr);
    }
    void TearDown() override {
        centre().Shutdown();
        g_log = nullptr;
    }
    static CNotificationCenter& centre() { return CNotificationCenter::GetInstance(); }
    std::vector<Delivery> log;
};

TEST_F(NotificationCentre, SendReachesSubscribersInOrderOnceEach) {
    RecordingHandler a(1), b(2);
    centre().Subscribe(7, &a);
    centre().Subscribe(7, &b);
    centre().Subscribe(7, &a);  // a repeat is ignored
    centre().Subscribe(7, nullptr);
    centre().Send(7, 11, 22);
    centre().Send(8, 0, 0);  // nobody listens: nothing happens
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].who, 1);
    EXPECT_EQ(log[1].who, 2);
    EXPECT_EQ(log[0].data, 11u);
    EXPECT_EQ(log[0].value, 22);
}

TEST_F(NotificationCentre, UnsubscribeRemovesFromEveryCode) {
    RecordingHandler a(1);
    centre().Subscribe(1, &a);
    centre().Subscribe(2, &a);
    centre().Unsubscribe(&a);
    centre().Send(1, 0, 0);
    centre().Send(2, 0, 0);
    EXPECT_TRUE(log.empty());
}

TEST_F(NotificationCentre, HandlerDestroyedLeavesItsCodes) {
    {
        RecordingHandler a(1);
        centre().Subscribe(5, &a);
        EXPECT_EQ(centre().HandlerCount(5), 1u);
    }
    EXPECT_EQ(centre().HandlerCount(5), 0u);
    centre().Send(5, 0, 0);
    EXPECT_TRUE(log.empty());
}

TEST_F(NotificationCentre, HandlerAddedDuringSendGetsTheSameNotification) {
    RecordingHandler a(1), late(2);
    a.onCall = [&] { centre().Subscribe(9, &late); };
    centre().Subscribe(9, &a);
    centre().Send(9, 3, 4);
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[1].who, 2);
}

TEST_F(NotificationCentre, ShutdownDuringSendStopsTheDelivery) {
    RecordingHandler a(1), b(2);
    a.onCall = [&] { centre().Shutdown(); };
    centre().Subscribe(9, &a);
    centre().Subscribe(9, &b);
    centre().Send(9, 0, 0);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].who, 1);
    EXPECT_FALSE(centre().Post(9, 0, 0));
    // Subscriptions made after the shutdown are still served by Send.
    RecordingHandler c(3), d(4);
    centre().Subscribe(9, &c);
    centre().Subscribe(9, &d);
    centre().Send(9, 0, 0);
    EXPECT_EQ(log.size(), 3u);
}

TEST_F(NotificationCentre, HandlerRemovedOrDestroyedDuringSendIsNotCalled) {
    RecordingHandler a(1), c(3);
    auto* b = new RecordingHandler(2);
    a.onCall = [&] {
        delete b;  // its destructor unsubscribes it mid-delivery
        b = nullptr;
    };
    centre().Subscribe(4, &a);
    centre().Subscribe(4, b);
    centre().Subscribe(4, &c);
    centre().Send(4, 0, 0);
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].who, 1);
    EXPECT_EQ(log[1].who, 3);  // no element was skipped
    EXPECT_EQ(centre().HandlerCount(4), 2u);
}

TEST_F(NotificationCentre, HandlerUnsubscribingItselfDoesNotSkipTheNext) {
    RecordingHandler a(1), b(2);
    a.onCall = [&] { centre().Unsubscribe(&a); };
    centre().Subscribe(4, &a);
    centre().Subscribe(4, &b);
    centre().Send(4, 0, 0);
    centre().Send(4, 0, 0);
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[1].who, 2);
    EXPECT_EQ(log[2].who, 2);
}

TEST_F(NotificationCentre, PostDeliversLaterWithPointerSizedValues) {
    RecordingHandler a(1);
    centre().Subscribe(30, &a);
    // Values above 4 GiB must survive the trip through the window queue.
    const UINT_PTR data = static_cast<UINT_PTR>(0x123456789ABCull);
    const INT_PTR value = static_cast<INT_PTR>(0x7EDCBA987654ll);
    ASSERT_TRUE(centre().Post(30, data, value));
    EXPECT_TRUE(log.empty());
    PumpMessages();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].data, data);
    EXPECT_EQ(log[0].value, value);
    centre().Send(31, data, value);  // nobody: nothing
    RecordingHandler b(2);
    centre().Subscribe(31, &b);
    centre().Send(31, data, value);
    EXPECT_EQ(log.back().value, value);
}

TEST_F(NotificationCentre, PostAfterShutdownOrWithoutWindowIsRefused) {
    centre().Shutdown();
    EXPECT_FALSE(centre().Post(1, 0, 0));
    centre().SetWindow(nullptr);
    EXPECT_FALSE(centre().Post(1, 0, 0));
}

TEST_F(NotificationCentre, QueuedPostsAreDroppedByShutdown) {
    RecordingHandler a(1);
    centre().Subscribe(30, &a);
    ASSERT_TRUE(centre().Post(30, 1, 2));
    centre().Shutdown();
    PumpMessages();
    EXPECT_TRUE(log.empty());
}

TEST_F(NotificationCentre, StrayMessageWithUnknownRecordIsIgnored) {
    RecordingHandler a(1);
    centre().Subscribe(30, &a);
    long long fake[2] = {1, 2};
    SendMessageW(centre().GetWindow(), WM_PTUI_POSTED_NOTIFICATION, 30, reinterpret_cast<LPARAM>(fake));
    SendMessageW(centre().GetWindow(), WM_PTUI_POSTED_NOTIFICATION, 30, 0);
    EXPECT_TRUE(log.empty());
}

TEST_F(NotificationCentre, CloseLeavesTheWindowAlive) {
    HWND window = centre().GetWindow();
    SendMessageW(window, WM_CLOSE, 0, 0);
    EXPECT_TRUE(IsWindow(window));
    EXPECT_EQ(centre().GetWindow(), window);
    DestroyWindow(window);
    EXPECT_EQ(centre().GetWindow(), nullptr);
}

TEST_F(NotificationCentre, QueryCollectsAnswersOfCode260) {
    EXPECT_TRUE(centre().Query().empty());
    RecordingHandler yes(1, 1), no(2, 0);
    centre().Subscribe(PTUI_NOTIFY_EXIT_QUERY, &yes);
    centre().Subscribe(PTUI_NOTIFY_EXIT_QUERY, &no);
    EXPECT_EQ(centre().Query(), (std::vector<int>{1, 0}));
}

TEST_F(NotificationCentre, QuerySkipsHandlersDestroyedByAnEarlierOne) {
    RecordingHandler a(1, 0);
    auto* b = new RecordingHandler(2, 1);
    a.onCall = [&] {
        delete b;
        b = nullptr;
    };
    centre().Subscribe(PTUI_NOTIFY_EXIT_QUERY, &a);
    centre().Subscribe(PTUI_NOTIFY_EXIT_QUERY, b);
    EXPECT_EQ(centre().Query(), std::vector<int>{0});
}

TEST_F(NotificationCentre, ShutdownDuringQueryDropsThatAnswer) {
    RecordingHandler a(1, 1), b(2, 1);
    a.onCall = [&] { centre().Shutdown(); };
    centre().Subscribe(PTUI_NOTIFY_EXIT_QUERY, &a);
    centre().Subscribe(PTUI_NOTIFY_EXIT_QUERY, &b);
    EXPECT_TRUE(centre().Query().empty());
}

}  // namespace

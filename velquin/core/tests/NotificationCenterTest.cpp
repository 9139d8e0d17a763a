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
    void OnNotification(NotifyCode code, UINT_PTR data, INT_PTR value) override {
        if (g_log) g_log->push_back({NotifyNumber(code), data, value, who_});
        if (onCall) onCall();
    }
    int OnQueryNotification(NotifyCode, UINT_PTR, INT_PTR) override {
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
    centre().Subscribe(NotifyCode::FacebookSignInAnswer, &a);
    centre().Subscribe(NotifyCode::FacebookSignInAnswer, &b);
    centre().Subscribe(NotifyCode::FacebookSignInAnswer, &a);  // a repeat is ignored
    centre().Subscribe(NotifyCode::FacebookSignInAnswer, nullptr);
    centre().Send(NotifyCode::FacebookSignInAnswer, 11, 22);
    centre().Send(NotifyCode::GoogleSignInAnswer, 0, 0);  // nobody listens: nothing happens
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].who, 1);
    EXPECT_EQ(log[1].who, 2);
    EXPECT_EQ(log[0].data, 11u);
    EXPECT_EQ(log[0].value, 22);
}

TEST_F(NotificationCentre, UnsubscribeRemovesFromEveryCode) {
    RecordingHandler a(1);
    centre().Subscribe(NotifyCode::FacebookSignInRequested, &a);
    centre().Subscribe(NotifyCode::SignInStateChanged, &a);
    centre().Unsubscribe(&a);
    centre().Send(NotifyCode::FacebookSignInRequested, 0, 0);
    centre().Send(NotifyCode::SignInStateChanged, 0, 0);
    EXPECT_TRUE(log.empty());
}

TEST_F(NotificationCentre, HandlerDestroyedLeavesItsCodes) {
    {
        RecordingHandler a(1);
        centre().Subscribe(NotifyCode::UserDataLoaded, &a);
        EXPECT_EQ(centre().HandlerCount(NotifyCode::UserDataLoaded), 1u);
    }
    EXPECT_EQ(centre().HandlerCount(NotifyCode::UserDataLoaded), 0u);
    centre().Send(NotifyCode::UserDataLoaded, 0, 0);
    EXPECT_TRUE(log.empty());
}

TEST_F(NotificationCentre, HandlerAddedDuringSendGetsTheSameNotification) {
    RecordingHandler a(1), late(2);
    a.onCall = [&] { centre().Subscribe(NotifyCode::GoogleSignInCodeAnswer, &late); };
    centre().Subscribe(NotifyCode::GoogleSignInCodeAnswer, &a);
    centre().Send(NotifyCode::GoogleSignInCodeAnswer, 3, 4);
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[1].who, 2);
}

TEST_F(NotificationCentre, ShutdownDuringSendStopsTheDelivery) {
    RecordingHandler a(1), b(2);
    a.onCall = [&] { centre().Shutdown(); };
    centre().Subscribe(NotifyCode::GoogleSignInCodeAnswer, &a);
    centre().Subscribe(NotifyCode::GoogleSignInCodeAnswer, &b);
    centre().Send(NotifyCode::GoogleSignInCodeAnswer, 0, 0);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].who, 1);
    EXPECT_FALSE(centre().Post(NotifyCode::GoogleSignInCodeAnswer, 0, 0));
    // Subscriptions made after the shutdown are still served by Send.
    RecordingHandler c(3), d(4);
    centre().Subscribe(NotifyCode::GoogleSignInCodeAnswer, &c);
    centre().Subscribe(NotifyCode::GoogleSignInCodeAnswer, &d);
    centre().Send(NotifyCode::GoogleSignInCodeAnswer, 0, 0);
    EXPECT_EQ(log.size(), 3u);
}

TEST_F(NotificationCentre, HandlerRemovedOrDestroyedDuringSendIsNotCalled) {
    RecordingHandler a(1), c(3);
    auto* b = new RecordingHandler(2);
    a.onCall = [&] {
        delete b;  // its destructor unsubscribes it mid-delivery
        b = nullptr;
    };
    centre().Subscribe(NotifyCode::SignInBrowserRelayout, &a);
    centre().Subscribe(NotifyCode::SignInBrowserRelayout, b);
    centre().Subscribe(NotifyCode::SignInBrowserRelayout, &c);
    centre().Send(NotifyCode::SignInBrowserRelayout, 0, 0);
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].who, 1);
    EXPECT_EQ(log[1].who, 3);  // no element was skipped
    EXPECT_EQ(centre().HandlerCount(NotifyCode::SignInBrowserRelayout), 2u);
}

TEST_F(NotificationCentre, HandlerUnsubscribingItselfDoesNotSkipTheNext) {
    RecordingHandler a(1), b(2);
    a.onCall = [&] { centre().Unsubscribe(&a); };
    centre().Subscribe(NotifyCode::SignInBrowserRelayout, &a);
    centre().Subscribe(NotifyCode::SignInBrowserRelayout, &b);
    centre().Send(NotifyCode::SignInBrowserRelayout, 0, 0);
    centre().Send(NotifyCode::SignInBrowserRelayout, 0, 0);
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[1].who, 2);
    EXPECT_EQ(log[2].who, 2);
}

TEST_F(NotificationCentre, PostDeliversLaterWithPointerSizedValues) {
    RecordingHandler a(1);
    centre().Subscribe(NotifyCode::AccountTypeChanged, &a);
    // Values above 4 GiB must survive the trip through the window queue.
    const UINT_PTR data = static_cast<UINT_PTR>(0x123456789ABCull);
    const INT_PTR value = static_cast<INT_PTR>(0x7EDCBA987654ll);
    ASSERT_TRUE(centre().Post(NotifyCode::AccountTypeChanged, data, value));
    EXPECT_TRUE(log.empty());
    PumpMessages();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].data, data);
    EXPECT_EQ(log[0].value, value);
    centre().Send(NotifyCode::PersonalMeetingIdle, data, value);  // nobody: nothing
    RecordingHandler b(2);
    centre().Subscribe(NotifyCode::PersonalMeetingIdle, &b);
    centre().Send(NotifyCode::PersonalMeetingIdle, data, value);
    EXPECT_EQ(log.back().value, value);
}

TEST_F(NotificationCentre, PostAfterShutdownOrWithoutWindowIsRefused) {
    centre().Shutdown();
    EXPECT_FALSE(centre().Post(NotifyCode::FacebookSignInRequested, 0, 0));
    centre().SetWindow(nullptr);
    EXPECT_FALSE(centre().Post(NotifyCode::FacebookSignInRequested, 0, 0));
}

TEST_F(NotificationCentre, QueuedPostsAreDroppedByShutdown) {
    RecordingHandler a(1);
    centre().Subscribe(NotifyCode::AccountTypeChanged, &a);
    ASSERT_TRUE(centre().Post(NotifyCode::AccountTypeChanged, 1, 2));
    centre().Shutdown();
    PumpMessages();
    EXPECT_TRUE(log.empty());
}

TEST_F(NotificationCentre, StrayMessageWithUnknownRecordIsIgnored) {
    RecordingHandler a(1);
    centre().Subscribe(NotifyCode::AccountTypeChanged, &a);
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
    centre().Subscribe(NotifyCode::ExitQuery, &yes);
    centre().Subscribe(NotifyCode::ExitQuery, &no);
    EXPECT_EQ(centre().Query(), (std::vector<int>{1, 0}));
}

TEST_F(NotificationCentre, QuerySkipsHandlersDestroyedByAnEarlierOne) {
    RecordingHandler a(1, 0);
    auto* b = new RecordingHandler(2, 1);
    a.onCall = [&] {
        delete b;
        b = nullptr;
    };
    centre().Subscribe(NotifyCode::ExitQuery, &a);
    centre().Subscribe(NotifyCode::ExitQuery, b);
    EXPECT_EQ(centre().Query(), std::vector<int>{0});
}

TEST_F(NotificationCentre, ShutdownDuringQueryDropsThatAnswer) {
    RecordingHandler a(1, 1), b(2, 1);
    a.onCall = [&] { centre().Shutdown(); };
    centre().Subscribe(NotifyCode::ExitQuery, &a);
    centre().Subscribe(NotifyCode::ExitQuery, &b);
    EXPECT_TRUE(centre().Query().empty());
}

}  // namespace

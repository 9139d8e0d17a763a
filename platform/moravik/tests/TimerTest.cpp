#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "Cmm/CmmClock.h"
#include "Cmm/CmmTestTimers.h"
#include "Cmm/CmmTime.h"
#include "Cmm/CmmTimerProc.h"

namespace {

class Owner : public Cmm::CTimerProc {
public:
    void OnTimer(HWND, UINT message, UINT_PTR id, DWORD) override {
        EXPECT_EQ(message, static_cast<UINT>(WM_TIMER));
        fired.push_back(id);
        if (killOnTick) Cmm::KillThreadTimer(id);
    }
    std::vector<UINT_PTR> fired;
    bool killOnTick = false;
};

class ManualTimers : public ::testing::Test {
protected:
    Cmm::ManualClock clock;
    Cmm::ManualTimerService timers{&clock};
    Cmm::ScopedClock useClock{&clock};
    Cmm::ScopedTimerService useTimers{&timers};
};

TEST_F(ManualTimers, TimersFireWhenDueAndRepeat) {
    Owner a, b;
    UINT_PTR fast = Cmm::SetThreadTimer(200, &a);
    UINT_PTR slow = Cmm::SetThreadTimer(500, &b);
    ASSERT_NE(fast, 0u);
    EXPECT_EQ(timers.ElapseOf(fast), 200u);
    timers.Advance(199);
    EXPECT_TRUE(a.fired.empty());
    timers.Advance(1);
    EXPECT_EQ(a.fired, std::vector<UINT_PTR>{fast});
    timers.Advance(800);
    EXPECT_EQ(a.fired.size(), 5u);
    EXPECT_EQ(b.fired, (std::vector<UINT_PTR>{slow, slow}));
    EXPECT_EQ(Cmm::GetTickCount32(), 2000u);
}

TEST_F(ManualTimers, KilledTimerNeverFiresAgain) {
    Owner a;
    a.killOnTick = true;
    UINT_PTR id = Cmm::SetThreadTimer(100, &a);
    timers.Advance(1000);
    EXPECT_EQ(a.fired.size(), 1u);
    EXPECT_FALSE(timers.IsRunning(id));
    EXPECT_FALSE(Cmm::KillThreadTimer(id));
    EXPECT_FALSE(timers.Fire(id));
}

TEST_F(ManualTimers, DestroyedOwnerTakesItsTimersAlong) {
    UINT_PTR id = 0;
    {
        Owner a;
        id = Cmm::SetThreadTimer(100, &a);
        Cmm::SetThreadTimer(300, &a);
        EXPECT_EQ(Cmm::CountThreadTimers(&a), 2);
    }
    EXPECT_EQ(timers.RunningCount(), 0u);
    Cmm::DispatchTimer(id, 0);  // a stale tick finds no owner: nothing happens
    EXPECT_EQ(Cmm::CountThreadTimers(nullptr), 0);
    EXPECT_EQ(Cmm::SetThreadTimer(100, nullptr), 0u);
}

// Among many owners, one going away takes exactly its own timers: the
// others keep running and still fire, and killed ones are not counted.
TEST_F(ManualTimers, OwnersAmongManyKeepTheirOwnTimers) {
    std::vector<Owner> owners(50);
    std::vector<UINT_PTR> ids;
    for (Owner& owner : owners) ids.push_back(Cmm::SetThreadTimer(100, &owner));
    Cmm::SetThreadTimer(200, &owners[7]);
    EXPECT_TRUE(Cmm::KillThreadTimer(ids[3]));
    EXPECT_EQ(Cmm::CountThreadTimers(&owners[3]), 0);
    EXPECT_EQ(Cmm::CountThreadTimers(&owners[7]), 2);
    EXPECT_EQ(Cmm::CountThreadTimers(nullptr), 50);
    {
        Owner passing;
        Cmm::SetThreadTimer(100, &passing);
        Cmm::SetThreadTimer(100, &passing);
        EXPECT_EQ(Cmm::CountThreadTimers(nullptr), 52);
    }
    EXPECT_EQ(Cmm::CountThreadTimers(nullptr), 50);
    EXPECT_EQ(timers.RunningCount(), 50u);
    timers.Advance(100);
    EXPECT_TRUE(owners[3].fired.empty());
    EXPECT_EQ(owners[7].fired, std::vector<UINT_PTR>{ids[7]});
    EXPECT_EQ(owners[49].fired, std::vector<UINT_PTR>{ids[49]});
}

TEST(TestTimerService, TimersLeftRunningEndWithTheService) {
    Owner a;
    UINT_PTR id = 0;
    {
        Cmm::ManualTimerService timers;
        Cmm::ScopedTimerService use(&timers);
        id = Cmm::SetThreadTimer(100, &a);
        ASSERT_NE(id, 0u);
    }
    // The owner outlives the service: its kill and its destruction must not
    // reach the service that is gone.
    EXPECT_EQ(Cmm::CountThreadTimers(&a), 0);
    EXPECT_FALSE(Cmm::KillThreadTimer(id));
    Cmm::DispatchTimer(id, 0);
    EXPECT_TRUE(a.fired.empty());
}

TEST_F(ManualTimers, TickCountWrapDoesNotStopTimers) {
    clock.SetTick(0xFFFFFF00u);
    Owner a;
    Cmm::SetThreadTimer(200, &a);
    timers.Advance(400);
    EXPECT_EQ(a.fired.size(), 2u);
    EXPECT_LT(Cmm::GetTickCount32(), 0x1000u);
}

TEST_F(ManualTimers, LocalTimeComesFromTheInstalledClock) {
    clock.SetLocalTime(SYSTEMTIME{2020, 9, 1, 14, 9, 30, 5, 0});
    Cmm::CTime now = Cmm::CTime::GetTickCount();
    EXPECT_EQ(now.GetYear(), 2020);
    EXPECT_EQ(now.Format(L"%Y%m%d_%H%M%S"), L"20200914_093005");
}

TEST(SystemTimers, FireThroughTheThreadsMessageLoop) {
    Owner a;
    a.killOnTick = true;
    UINT_PTR id = Cmm::SetThreadTimer(10, &a);
    ASSERT_NE(id, 0u);
    DWORD start = GetTickCount();
    MSG msg;
    while (a.fired.empty() && GetTickCount() - start < 5000) {
        if (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
        else Sleep(1);
    }
    EXPECT_EQ(a.fired, std::vector<UINT_PTR>{id});
    EXPECT_EQ(Cmm::CountThreadTimers(&a), 0);
}

// The zone is read again at once when TZ changes, however often it is asked.
TEST(SystemClock, LocalTimesFollowAChangedZoneAtOnce) {
    const char* before = getenv("TZ");
    const std::string kept = before ? before : "";
    for (const auto& [tz, hour] : {std::pair<const char*, int>{"TZ=AAA0", 0}, {"TZ=AAA-5", 5}, {"TZ=AAA3", 21}}) {
        _putenv(tz);
        for (int again = 0; again < 3; ++again) {
            Cmm::CTime::ResetTimeZone();
            EXPECT_EQ(Cmm::CTime(86400).GetHour(), hour) << tz;
        }
    }
    _putenv(("TZ=" + kept).c_str());
    Cmm::CTime::ResetTimeZone();
}

TEST(SystemClock, RestoredAfterScopedClock) {
    {
        Cmm::ManualClock manual;
        manual.SetTick(5);
        Cmm::ScopedClock use(&manual);
        EXPECT_EQ(Cmm::GetTickCount32(), 5u);
    }
    EXPECT_NE(Cmm::GetTickCount32(), 5u);
    EXPECT_GE(Cmm::CTime::GetTickCount().GetYear(), 2020);
}

}  // namespace

namespace {

TEST_F(ManualTimers, MillisecondTimesFollowTheClockAndServerOffset) {
    clock.SetLocalTime(SYSTEMTIME{2021, 1, 5, 1, 0, 0, 0, 250});
    int64_t local = Cmm::Time::MM_Now();
    EXPECT_EQ(local % 1000, 250);
    EXPECT_EQ(local / 1000, Cmm::CTime(2021, 1, 1, 0, 0, 0).GetTime());
    Cmm::Time::SetServerOffsetMs(-1500);
    EXPECT_EQ(Cmm::Time::MM_Svr_Now(), local - 1500);
    Cmm::Time::SetServerOffsetMs(0);
    EXPECT_EQ(Cmm::TimeDelta::FromMilliseconds(3).InMicroseconds(), 3000);
}

}  // namespace

#include <gtest/gtest.h>
#include <windows.h>

#include <vector>

#include "Cmm/CmmTestTimers.h"
#include "notification/ThreadTimers.h"

namespace {

class TwoTimers : public Cmm::CTimerProc {
public:
    void OnTimer(HWND, UINT, UINT_PTR id, DWORD) override { fired.push_back(id); }
    UINT_PTR first = 0;
    UINT_PTR second = 0;
    std::vector<UINT_PTR> fired;
};

TEST(ThreadTimers, FieldsTellTimersApartAndRestartKillsTheOld) {
    Cmm::ManualTimerService service;
    Cmm::ScopedTimerService use(&service);
    TwoTimers owner;
    const UINT_PTR a = SetTimerOn(owner.first, 200, &owner);
    const UINT_PTR b = SetTimerOn(owner.second, 500, &owner);
    ASSERT_NE(a, 0u);
    ASSERT_NE(b, a);
    service.Fire(b);
    EXPECT_EQ(owner.fired, std::vector<UINT_PTR>{b});
    const UINT_PTR again = SetTimerOn(owner.first, 100, &owner);  // restarts: the old one is gone
    EXPECT_FALSE(service.IsRunning(a));
    EXPECT_EQ(owner.first, again);
    EXPECT_EQ(service.ElapseOf(again), 100u);
    EXPECT_TRUE(KillTimerOf(owner.first));
    EXPECT_EQ(owner.first, 0u);
    EXPECT_FALSE(KillTimerOf(owner.first));  // nothing left to kill
    KillTimerOf(owner.second);
    EXPECT_EQ(service.RunningCount(), 0u);
}

}  // namespace

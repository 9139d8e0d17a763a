#pragma once

#include <gtest/gtest.h>

#include "Cmm/CmmClock.h"
#include "Cmm/CmmTime.h"
#include "Cmm/CmmTestTimers.h"
#include "atl/WtlMessageLoop.h"
#include "host/HostApp.h"
#include "registry/CPTUIManager.h"

// A UI-manager registry with the in-memory host as its host API, without the
// rest of the module: the managers are reached through the accessors as the
// module reaches them. Time stands at `clock`'s local time (a whole minute),
// and timers run only when fired.
class ManagerFixture : public ::testing::Test {
protected:
    ManagerFixture() : host(&log, &loop, HostSampleData()) {}
    void SetUp() override {
        ASSERT_EQ(g_ptuiManager, nullptr);
        registry = new CPTUIManager();
        g_ptuiManager = registry;
        registry->SetHostAppAPI(&host);
        clock.SetLocalTime(SYSTEMTIME{2025, 12, 5, 12, 10, 0, 0, 0});
    }
    void TearDown() override {
        g_ptuiManager = nullptr;
        delete registry;
        registry = nullptr;
    }
    // Seconds since 1970 of the clock's "now".
    static int64_t Now() { return Cmm::Time::Now().ToTimeT(); }

    Cmm::ManualClock clock;
    Cmm::ScopedClock scopedClock{&clock};
    Cmm::ManualTimerService timers{&clock};
    Cmm::ScopedTimerService scopedTimers{&timers};
    HostCallLog log;
    WTL::CMessageLoop loop;
    HostApp host;
    CPTUIManager* registry = nullptr;
};

#include <gtest/gtest.h>

#include "Cmm/CmmTestTimers.h"
#include "host/HostEnvironment.h"

namespace {

// A sink of the module as the host sees it: only its address matters here.
struct FakeSinkStorage {
    char bytes[64] = {};
};

class HostEventsTest : public ::testing::Test {
protected:
    Cmm::ManualClock clock;
    Cmm::ManualTimerService timers{&clock};
    Cmm::ScopedTimerService useTimers{&timers};
    HostEnvironment env;
};

TEST_F(HostEventsTest, PostedEventsRunOnceWhenDueInTimeOrder) {
    std::vector<int> ran;
    env.Events().Post("late", 500, [&] { ran.push_back(2); });
    env.Events().Post("early", 100, [&] { ran.push_back(1); });
    EXPECT_EQ(env.Events().PendingCount(), 2u);
    timers.Advance(99);
    EXPECT_TRUE(ran.empty());
    timers.Advance(1000);
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
    EXPECT_EQ(env.Events().PendingCount(), 0u);
    EXPECT_LT(env.Log().IndexOf("Event.early"), env.Log().IndexOf("Event.late"));
    EXPECT_EQ(timers.RunningCount(), 0u);
}

TEST_F(HostEventsTest, CancelledEventNeverRunsAndEventsMayPostEvents) {
    int ran = 0;
    UINT_PTR id = env.Events().Post("cancelled", 100, [&] { ++ran; });
    EXPECT_TRUE(env.Events().Cancel(id));
    EXPECT_FALSE(env.Events().Cancel(id));
    env.Events().Post("chain", 10, [&] { env.Events().Post("second", 10, [&] { ran += 10; }); });
    timers.Advance(100);
    EXPECT_EQ(ran, 10);
    EXPECT_FALSE(env.Events().Post("empty", 10, nullptr));
}

TEST_F(HostEventsTest, SinkEventsNeedARegisteredSink) {
    int calls = 0;
    EXPECT_FALSE(env.App().RaiseAppEvent("command", [&](IHVPTAppSink&) { ++calls; }));
    EXPECT_FALSE(env.App().RaiseMessengerEvent("presence", [&](ns_qumo_messager::IQumoMessengerUI&) { ++calls; }));
    EXPECT_FALSE(env.Conf().RaiseDeviceEvent("device", [&](ICmmDeviceUIAPI&) { ++calls; }));
    FakeSinkStorage storage;
    env.App().SetSink(reinterpret_cast<IHVPTAppSink*>(&storage));
    env.App().Messenger().SetUISink(reinterpret_cast<ns_qumo_messager::IQumoMessengerUI*>(&storage));
    IHVPTAppSink* seen = nullptr;
    EXPECT_TRUE(env.App().RaiseAppEvent("command", [&](IHVPTAppSink& s) { seen = &s; }));
    EXPECT_EQ(static_cast<void*>(seen), static_cast<void*>(&storage));
    EXPECT_TRUE(env.App().RaiseMessengerEvent("presence", [&](ns_qumo_messager::IQumoMessengerUI&) { ++calls; }));
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(env.Log().WasCalled("Event.command"));
    EXPECT_TRUE(env.Log().WasCalled("Event.presence"));
}

}  // namespace

#include "notify/PowerInput.h"

#include "mainframe/main/MainFrameSystem.h"

namespace {

class SystemPowerInput : public IPowerInput {
public:
    EXECUTION_STATE SetExecutionState(EXECUTION_STATE state) override { return ::SetThreadExecutionState(state); }
    // The main frame's reading of GetLastInputInfo against GetTickCount.
    DWORD GetIdleMilliseconds() override { return GetMainFrameSystem().GetIdleMilliseconds(); }
};

IPowerInput* g_powerInput = nullptr;

}  // namespace

IPowerInput& GetPowerInput() {
    static SystemPowerInput system;
    return g_powerInput ? *g_powerInput : system;
}

IPowerInput* SetPowerInput(IPowerInput* calls) {
    IPowerInput* before = g_powerInput;
    g_powerInput = calls;
    return before;
}

#pragma once

#include <vector>

#include "notify/PowerInput.h"

// Power and input calls a test scripts: the idle time it sets, and every
// execution state asked for, in order. Each call answers the state set
// before it (starting from ES_CONTINUOUS, as a fresh thread's). Put in place
// for its lifetime.
class ScriptedPowerInput : public IPowerInput {
public:
    ScriptedPowerInput() { before_ = SetPowerInput(this); }
    ~ScriptedPowerInput() override { SetPowerInput(before_); }

    EXECUTION_STATE SetExecutionState(EXECUTION_STATE state) override {
        states.push_back(state);
        const EXECUTION_STATE previous = current;
        current = state;
        return previous;
    }
    DWORD GetIdleMilliseconds() override { return idleMs; }

    DWORD idleMs = 0;
    EXECUTION_STATE current = ES_CONTINUOUS;
    std::vector<EXECUTION_STATE> states;

private:
    IPowerInput* before_ = nullptr;
};

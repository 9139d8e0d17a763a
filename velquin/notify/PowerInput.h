#pragma once

#include <windows.h>

// The power and input calls of the direct share: keeping the system and the
// display awake while the screen is shared, and how long the user has been
// idle (the direct-share toolbar hides while nobody works). Tests put a
// scripted one in place to set idle times and read the states asked for.
// UI thread only.
class IPowerInput {
public:
    virtual ~IPowerInput() = default;
    // SetThreadExecutionState: the thread's state before the call (0 when
    // the call failed).
    virtual EXECUTION_STATE SetExecutionState(EXECUTION_STATE state) = 0;
    // Milliseconds since the session's last keyboard or mouse input
    // (GetLastInputInfo against GetTickCount); 0 when it cannot be read.
    virtual DWORD GetIdleMilliseconds() = 0;
};

// The calls in use: the system's unless a test put its own in place.
IPowerInput& GetPowerInput();
// Puts `calls` in place (borrowed: it must outlive its use); null puts the
// system's back. Returns what was in place, null for the system's.
IPowerInput* SetPowerInput(IPowerInput* calls);

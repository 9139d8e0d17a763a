#pragma once
// Running this thread's messages from a test, and waiting for something to
// happen with a generous cap instead of a fixed sleep: a loaded machine may
// take seconds for what takes milliseconds here.
#include <windows.h>

#include "TestProcess.h"

namespace vqtest {

// Runs the messages already queued (and those they post), up to a limit, so
// that a window posting itself messages cannot keep it going forever.
inline void Pump(int limit = 1000) {
    MSG msg;
    for (int i = 0; i < limit && ::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE); ++i) {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
}

// Pumps for `ms` milliseconds of wall time (timers included).
inline void PumpFor(DWORD ms) {
    const DWORD start = ::GetTickCount();
    while (::GetTickCount() - start < ms) {
        Pump();
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
    }
    Pump();
}

// Pumps until `done()` holds or `capMs` has passed; returns `done()`.
template <class Done>
bool PumpUntil(Done done, DWORD capMs = kWaitCapMs) {
    const DWORD start = ::GetTickCount();
    while (!done()) {
        if (::GetTickCount() - start >= capMs) return done();
        Pump();
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
    return true;
}

// Waits, without running messages, until `done()` holds or `capMs` has
// passed; returns `done()`.
template <class Done>
bool WaitUntil(Done done, DWORD capMs = kWaitCapMs) {
    const DWORD start = ::GetTickCount();
    while (!done()) {
        if (::GetTickCount() - start >= capMs) return done();
        ::Sleep(20);
    }
    return true;
}

}  // namespace vqtest

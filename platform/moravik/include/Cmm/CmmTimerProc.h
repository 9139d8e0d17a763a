#pragma once
#include <windows.h>

#include <cstdint>

#include "Cmm/MoravikApi.h"

namespace Cmm {

// Base of every object that owns thread timers. A timer started for the
// object with SetThreadTimer calls its OnTimer on the UI thread. Destroying
// the object kills every timer still running for it, so no callback can
// reach a dead object.
class MORAVIK_API CTimerProc {
public:
    CTimerProc() {}
    CTimerProc(const CTimerProc&) {}
    CTimerProc& operator=(const CTimerProc&) { return *this; }
    ~CTimerProc();

    // Called for each tick of a timer started for this object.
    virtual void OnTimer(HWND window, UINT message, UINT_PTR timerId, DWORD time) = 0;
};

// Where thread timers come from. The system's (SetTimer with no window)
// serves unless a test installs its own, whose timers it fires by hand.
class ITimerService {
public:
    virtual ~ITimerService() {}
    // Starts a repeating timer; returns its id, 0 on failure.
    virtual UINT_PTR StartTimer(UINT elapseMs) = 0;
    // Stops a timer; returns non-zero when it was running.
    virtual BOOL StopTimer(UINT_PTR id) = 0;
};

// Installs `service` (not owned; null restores the system timers) and returns
// the previous one (null for the system timers). Timers already running stay
// with the service that started them.
MORAVIK_API ITimerService* SetTimerService(ITimerService* service);

// Forgets every timer that `service` started (a test's service going away):
// none of them is stopped or fired through it afterwards.
MORAVIK_API void ForgetTimerService(ITimerService* service);

// Starts a thread timer of `elapseMs` bound to `owner`; returns its id, 0 on
// failure (also for a null owner).
MORAVIK_API UINT_PTR SetThreadTimer(UINT elapseMs, CTimerProc* owner);
// Kills a timer started by SetThreadTimer; returns non-zero when it ran.
MORAVIK_API BOOL KillThreadTimer(UINT_PTR id);
// Delivers one tick of timer `id` to its owner (a no-op for an unknown id).
// The system timer procedure and test timer services call it.
MORAVIK_API void DispatchTimer(UINT_PTR id, DWORD time);
// Number of running timers bound to `owner` (null: all owners).
MORAVIK_API int CountThreadTimers(const CTimerProc* owner);

}  // namespace Cmm

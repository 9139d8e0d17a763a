#pragma once

#include <windows.h>

namespace Cmm {
class CTimerProc;
}

// Starts a thread timer of `elapseMs` for `owner`, killing the one whose id
// `field` holds first; stores the new id (0 on failure) in `field` and
// returns it. An owner with several timers tells them apart by these ids.
UINT_PTR SetTimerOn(UINT_PTR& field, UINT elapseMs, Cmm::CTimerProc* owner);
// Kills the timer whose id `field` holds and clears it; the kill's result
// (0 when there was nothing to kill).
BOOL KillTimerOf(UINT_PTR& field);

#pragma once

#include <cstdint>

#include "Cmm/CmmClock.h"

// A timer restarted far more often than it ticks (a toast's close timer on
// each new message of its conversation, the tray icon's flash on each
// message): a restart only notes the time, and a tick that comes before a
// whole period has passed since the last restart is put off to that
// period's end. The timer is re-armed once per tick, not once per restart;
// its ticks come when a restart each time would have made them.
class CDeferredTimerRestart {
public:
    // Notes a restart now.
    void Restart() { RestartAt(Cmm::GetTickCount32()); }
    // Notes a restart at the tick count `tick` (the period runs from then).
    void RestartAt(uint32_t tick) {
        at_ = tick;
        pending_ = true;
    }
    // Forgets a noted restart and a shortened period (the timer was set
    // again for real).
    void Clear() {
        pending_ = false;
        shortened_ = false;
    }
    // At a tick of a timer of `periodMs`: 0 when the tick stands, else the
    // milliseconds still to wait (re-arm for them and drop the tick).
    uint32_t Remaining(uint32_t periodMs) {
        if (!pending_) return 0;
        pending_ = false;
        const uint32_t passed = Cmm::GetTickCount32() - at_;
        shortened_ = passed < periodMs;
        return shortened_ ? periodMs - passed : 0;
    }
    // At a standing tick of a repeating timer: whether it ran a shortened
    // period and must be set to the whole one again (once).
    bool TakeShortened() {
        const bool was = shortened_;
        shortened_ = false;
        return was;
    }

private:
    uint32_t at_ = 0;
    bool pending_ = false;
    bool shortened_ = false;
};

#pragma once
#include <windows.h>

#include <cstdint>

#include "Cmm/MoravikApi.h"

namespace Cmm {

// Source of time for the whole process. The system clock serves unless a
// test installs its own, so tick counts and "now" can be stepped by hand.
class IClock {
public:
    virtual ~IClock() {}
    // Milliseconds since an arbitrary start; wraps at 2^32 like GetTickCount.
    virtual uint32_t GetTickCount() = 0;
    // Current local time.
    virtual void GetLocalTime(SYSTEMTIME* out) = 0;
};

// Installs `clock` (not owned; null restores the system clock) and returns
// the previous one (null when it was the system clock).
MORAVIK_API IClock* SetClock(IClock* clock);
// Tick count from the installed clock.
MORAVIK_API uint32_t GetTickCount32();
// Local time from the installed clock.
MORAVIK_API void GetLocalTimeNow(SYSTEMTIME* out);

// A clock that only moves when told to.
class ManualClock : public IClock {
public:
    ManualClock() {
        m_time = SYSTEMTIME{2020, 9, 1, 14, 9, 30, 5, 0};
    }
    uint32_t GetTickCount() override { return m_tick; }
    void GetLocalTime(SYSTEMTIME* out) override { if (out) *out = m_time; }
    void SetTick(uint32_t tick) { m_tick = tick; }
    void Advance(uint32_t ms) { m_tick += ms; }
    void SetLocalTime(const SYSTEMTIME& t) { m_time = t; }

private:
    uint32_t m_tick = 1000;
    SYSTEMTIME m_time;
};

// Installs a clock for the life of this object, then puts the old one back.
class ScopedClock {
public:
    explicit ScopedClock(IClock* clock) : m_previous(SetClock(clock)) {}
    ~ScopedClock() { SetClock(m_previous); }
    ScopedClock(const ScopedClock&) = delete;
    ScopedClock& operator=(const ScopedClock&) = delete;

private:
    IClock* m_previous;
};

}  // namespace Cmm

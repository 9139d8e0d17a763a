#pragma once
#include <windows.h>

#include <cstdint>
#include <ctime>

#include "Cmm/CmmString.h"
#include "Cmm/MoravikApi.h"

namespace Cmm {

// A length of time in microseconds.
class TimeDelta {
public:
    TimeDelta() : m_us(0) {}
    static TimeDelta FromMicroseconds(int64_t us) { TimeDelta d; d.m_us = us; return d; }
    static TimeDelta FromMilliseconds(int64_t ms) { return FromMicroseconds(ms * 1000); }
    static TimeDelta FromSeconds(int64_t s) { return FromMicroseconds(s * 1000000); }
    int64_t InMicroseconds() const { return m_us; }
    int64_t InMilliseconds() const { return m_us / 1000; }
    int64_t InSeconds() const { return m_us / 1000000; }

private:
    int64_t m_us;
};

// A point in time as seconds since 1970 (UTC) in a signed 64-bit number.
class MORAVIK_API Time {
public:
    Time() : m_seconds(0) {}
    static Time FromTimeT(int64_t t) { Time r; r.m_seconds = t; return r; }
    // The current time (from the installed clock).
    static Time Now();
    // Milliseconds since 1970 (UTC) now, by this computer's clock and by the
    // server's (this computer's plus the offset the host learnt at sign-in).
    static int64_t MM_Now();
    static int64_t MM_Svr_Now();
    static void SetServerOffsetMs(int64_t offsetMs);
    int64_t ToTimeT() const { return m_seconds; }
    bool IsNull() const { return m_seconds == 0; }
    bool operator<(const Time& o) const { return m_seconds < o.m_seconds; }
    bool operator==(const Time& o) const { return m_seconds == o.m_seconds; }

private:
    int64_t m_seconds;
};

// A local calendar time with field getters.
class MORAVIK_API CTime {
public:
    CTime();
    explicit CTime(const SYSTEMTIME& local);
    // Local time of a point in time; a negative or unrepresentable value
    // gives 1970-01-01 00:00:00.
    explicit CTime(int64_t timeT);
    CTime(int year, int month, int day, int hour, int minute, int second);

    // The current local time (from the installed clock).
    static CTime GetTickCount();
    // Drops the cached time-zone data so a changed zone is picked up.
    static void ResetTimeZone();

    int GetYear() const { return m_t.wYear; }
    int GetMonth() const { return m_t.wMonth; }
    int GetDay() const { return m_t.wDay; }
    int GetHour() const { return m_t.wHour; }
    int GetMinute() const { return m_t.wMinute; }
    int GetSecond() const { return m_t.wSecond; }
    int GetDayOfWeek() const { return m_t.wDayOfWeek; }  // 0 is Sunday
    const SYSTEMTIME& GetSystemTime() const { return m_t; }

    // strftime notation (%Y %m %d %H %M %S %a %b %p ...); "%#H", "%#I" and
    // the like drop the leading zero, "%x" is the user's short date ("%#x"
    // the long one). At most 255 characters.
    CStringT<wchar_t> Format(const wchar_t* format) const;
    // Seconds since 1970 (UTC) of this local time; -1 when out of range.
    int64_t GetTime() const;
    Time ToTime() const { return Time::FromTimeT(GetTime()); }

private:
    SYSTEMTIME m_t;
};

}  // namespace Cmm

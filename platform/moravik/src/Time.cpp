#include <atomic>
#include <cstdlib>
#include <ctime>

#include "Cmm/CmmClock.h"
#include "Cmm/CmmTime.h"

namespace Cmm {
namespace {

SYSTEMTIME Epoch() { return SYSTEMTIME{1970, 1, 4, 1, 0, 0, 0, 0}; }

struct tm ToTm(const SYSTEMTIME& t) {
    struct tm r = {};
    r.tm_year = t.wYear - 1900;
    r.tm_mon = t.wMonth - 1;
    r.tm_mday = t.wDay;
    r.tm_hour = t.wHour;
    r.tm_min = t.wMinute;
    r.tm_sec = t.wSecond;
    r.tm_wday = t.wDayOfWeek;
    return r;
}

std::atomic<int64_t> g_serverOffsetMs{0};

}  // namespace

Time Time::Now() { return CTime::GetTickCount().ToTime(); }

int64_t Time::MM_Now() {
    CTime now = CTime::GetTickCount();
    return now.GetTime() * 1000 + now.GetSystemTime().wMilliseconds;
}

int64_t Time::MM_Svr_Now() { return MM_Now() + g_serverOffsetMs.load(); }

void Time::SetServerOffsetMs(int64_t offsetMs) { g_serverOffsetMs = offsetMs; }

CTime::CTime() : m_t(Epoch()) {}

CTime::CTime(const SYSTEMTIME& local) : m_t(local) {}

CTime::CTime(int64_t timeT) : m_t(Epoch()) {
    __time64_t t = timeT;
    struct tm tmv = {};
    if (timeT < 0 || _localtime64_s(&tmv, &t) != 0) return;
    m_t.wYear = static_cast<WORD>(tmv.tm_year + 1900);
    m_t.wMonth = static_cast<WORD>(tmv.tm_mon + 1);
    m_t.wDay = static_cast<WORD>(tmv.tm_mday);
    m_t.wHour = static_cast<WORD>(tmv.tm_hour);
    m_t.wMinute = static_cast<WORD>(tmv.tm_min);
    m_t.wSecond = static_cast<WORD>(tmv.tm_sec);
    m_t.wDayOfWeek = static_cast<WORD>(tmv.tm_wday);
}

CTime::CTime(int year, int month, int day, int hour, int minute, int second) : m_t(Epoch()) {
    m_t.wYear = static_cast<WORD>(year);
    m_t.wMonth = static_cast<WORD>(month);
    m_t.wDay = static_cast<WORD>(day);
    m_t.wHour = static_cast<WORD>(hour);
    m_t.wMinute = static_cast<WORD>(minute);
    m_t.wSecond = static_cast<WORD>(second);
    int64_t t = GetTime();
    if (t >= 0) m_t.wDayOfWeek = CTime(t).m_t.wDayOfWeek;
}

CTime CTime::GetTickCount() {
    SYSTEMTIME now;
    GetLocalTimeNow(&now);
    return CTime(now);
}

void CTime::ResetTimeZone() { _tzset(); }

int64_t CTime::GetTime() const {
    struct tm tmv = ToTm(m_t);
    tmv.tm_isdst = -1;
    __time64_t t = _mktime64(&tmv);
    return t == static_cast<__time64_t>(-1) ? -1 : static_cast<int64_t>(t);
}

CStringT<wchar_t> CTime::Format(const wchar_t* format) const {
    CStringT<wchar_t> r;
    if (!format || !*format) return r;
    struct tm tmv = ToTm(m_t);
    wchar_t buf[512] = {};
    size_t n = wcsftime(buf, ARRAYSIZE(buf), format, &tmv);
    r = CStringT<wchar_t>(buf, static_cast<int>(n));
    return r;
}

}  // namespace Cmm

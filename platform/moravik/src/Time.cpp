#include <atomic>
#include <cstdlib>
#include <ctime>
#include <cwchar>
#include <mutex>
#include <string>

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

const ULONGLONG kZoneRereadMs = 1000;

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

// Reading the zone anew (the registry, under Windows) costs more than the
// day comparisons that ask for it on every message time: it is read again
// when TZ changed, else at most once a second, which still follows a zone
// changed in the system.
void CTime::ResetTimeZone() {
    static std::mutex lock;
    static std::string lastTz;
    static ULONGLONG lastRead = 0;
    static bool read = false;
    const char* tz = getenv("TZ");
    const std::string now = tz ? tz : "";
    const ULONGLONG tick = ::GetTickCount64();
    std::lock_guard<std::mutex> guard(lock);
    if (read && now == lastTz && tick - lastRead < kZoneRereadMs) return;
    _tzset();
    lastTz = now;
    lastRead = tick;
    read = true;
}

int64_t CTime::GetTime() const {
    struct tm tmv = ToTm(m_t);
    tmv.tm_isdst = -1;
    __time64_t t = _mktime64(&tmv);
    return t == static_cast<__time64_t>(-1) ? -1 : static_cast<int64_t>(t);
}

namespace {

const wchar_t* const kDayNames[] = {L"Sunday", L"Monday", L"Tuesday", L"Wednesday", L"Thursday", L"Friday",
                                    L"Saturday"};
const wchar_t* const kMonthNames[] = {L"January", L"February", L"March",     L"April",   L"May",      L"June",
                                      L"July",    L"August",   L"September", L"October", L"November", L"December"};

// Appends `text`, keeping the whole below `limit` characters.
void Put(std::wstring& out, const wchar_t* text, size_t limit) {
    for (; *text && out.size() < limit; ++text) out += *text;
}

// A number, zero-padded to `width` unless the '#' flag asks for none.
void PutNumber(std::wstring& out, int value, int width, bool noPad, size_t limit) {
    std::wstring digits = std::to_wstring(value);
    if (!noPad && static_cast<int>(digits.size()) < width) digits.insert(0, width - digits.size(), L'0');
    Put(out, digits.c_str(), limit);
}

void PutLocaleDate(std::wstring& out, const SYSTEMTIME& t, DWORD flags, size_t limit) {
    wchar_t buf[128] = {};
    if (GetDateFormatW(LOCALE_USER_DEFAULT, flags, &t, nullptr, buf, 128) > 0) Put(out, buf, limit);
}

void PutLocaleTime(std::wstring& out, const SYSTEMTIME& t, size_t limit) {
    wchar_t buf[128] = {};
    if (GetTimeFormatW(LOCALE_USER_DEFAULT, 0, &t, nullptr, buf, 128) > 0) Put(out, buf, limit);
}

int DayOfYear(const SYSTEMTIME& t) {
    static const int kBefore[] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
    const int y = t.wYear;
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    const int month = (t.wMonth >= 1 && t.wMonth <= 12) ? t.wMonth : 1;
    return kBefore[month - 1] + t.wDay + ((leap && month > 2) ? 1 : 0);
}

// One conversion of the pattern; false for one it does not know.
bool Convert(std::wstring& out, wchar_t c, bool alt, const SYSTEMTIME& t, size_t limit) {
    const int hour12 = t.wHour % 12 == 0 ? 12 : t.wHour % 12;
    switch (c) {
    case L'a': Put(out, std::wstring(kDayNames[t.wDayOfWeek % 7], 3).c_str(), limit); return true;
    case L'A': Put(out, kDayNames[t.wDayOfWeek % 7], limit); return true;
    case L'b': case L'h':
        Put(out, std::wstring(kMonthNames[(t.wMonth + 11) % 12], 3).c_str(), limit);
        return true;
    case L'B': Put(out, kMonthNames[(t.wMonth + 11) % 12], limit); return true;
    case L'c':
        PutLocaleDate(out, t, alt ? DATE_LONGDATE : DATE_SHORTDATE, limit);
        Put(out, L" ", limit);
        PutLocaleTime(out, t, limit);
        return true;
    case L'd': PutNumber(out, t.wDay, 2, alt, limit); return true;
    case L'H': PutNumber(out, t.wHour, 2, alt, limit); return true;
    case L'I': PutNumber(out, hour12, 2, alt, limit); return true;
    case L'j': PutNumber(out, DayOfYear(t), 3, alt, limit); return true;
    case L'm': PutNumber(out, t.wMonth, 2, alt, limit); return true;
    case L'M': PutNumber(out, t.wMinute, 2, alt, limit); return true;
    case L'p': Put(out, t.wHour < 12 ? L"AM" : L"PM", limit); return true;
    case L'S': PutNumber(out, t.wSecond, 2, alt, limit); return true;
    case L'w': PutNumber(out, t.wDayOfWeek, 1, alt, limit); return true;
    case L'x': PutLocaleDate(out, t, alt ? DATE_LONGDATE : DATE_SHORTDATE, limit); return true;
    case L'X': PutLocaleTime(out, t, limit); return true;
    case L'y': PutNumber(out, t.wYear % 100, 2, alt, limit); return true;
    case L'Y': PutNumber(out, t.wYear, 4, alt, limit); return true;
    case L'%': Put(out, L"%", limit); return true;
    default: return false;
    }
}

}  // namespace

// Our own strftime: the runtime under some systems lacks the '#' flag
// ("%#H" drops the leading zero) and the user's date form for "%x". Day and
// month names are the C locale's, as the runtime gives them. The text is cut
// at 255 characters, the size of the buffer callers have always used.
CStringT<wchar_t> CTime::Format(const wchar_t* format) const {
    constexpr size_t kLimit = 255;
    std::wstring out;
    if (!format) return CStringT<wchar_t>();
    for (const wchar_t* p = format; *p && out.size() < kLimit; ++p) {
        if (*p != L'%') {
            out += *p;
            continue;
        }
        const wchar_t* start = p;
        const bool alt = p[1] == L'#';
        if (alt) ++p;
        if (!p[1]) break;
        ++p;
        if (!Convert(out, *p, alt, m_t, kLimit)) Put(out, std::wstring(start, p + 1).c_str(), kLimit);
    }
    return CStringT<wchar_t>(out.c_str(), static_cast<int>(out.size()));
}

}  // namespace Cmm

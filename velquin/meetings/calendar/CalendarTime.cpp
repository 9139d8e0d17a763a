#include "meetings/calendar/CalendarTime.h"

#include <cstdio>
#include <string>

int64_t DaysFromCivil(int64_t year, int64_t month, int64_t day) {
    year -= month <= 2 ? 1 : 0;
    const int64_t era = (year >= 0 ? year : year - 399) / 400;
    const int64_t yearOfEra = year - era * 400;
    const int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

bool ParseIso8601Time(Cmm::CTime& out, const Cmm::CStringT<wchar_t>& text) {
    // The digits and separators are ASCII; anything else cannot match.
    std::string narrow;
    narrow.reserve(text.GetLength());
    for (int i = 0; i < text.GetLength(); ++i) narrow += text[i] < 0x80 ? static_cast<char>(text[i]) : '?';
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, offsetHours = 0, offsetMinutes = 0;
    char sign = 0;
    sscanf(narrow.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c%2d:%2d", &year, &month, &day, &hour, &minute, &second, &sign,
           &offsetHours, &offsetMinutes);
    if (day < 1 || day > 31 || month < 1 || month > 12 || year < 1970) return false;
    int64_t seconds = DaysFromCivil(year, month, day) * 86400 + int64_t(hour) * 3600 + int64_t(minute) * 60 + second;
    const int64_t offset = (int64_t(offsetHours) * 60 + offsetMinutes) * 60;
    if (sign == '+') seconds -= offset;
    else if (sign == '-') seconds += offset;
    out = Cmm::CTime(seconds);
    return true;
}

#include "CCalendarMonth.h"

namespace DuiLib {

CCalendarMonth::CCalendarMonth(int year, int month, int firstWeekday)
    : m_year(year), m_month(month), m_firstWeekday(((firstWeekday % 7) + 7) % 7) {
    m_offset = (DayOfWeek(year, month, 1) - m_firstWeekday + 7) % 7;
}

bool CCalendarMonth::IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int CCalendarMonth::DaysInMonth(int year, int month) {
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

int CCalendarMonth::DayOfWeek(int year, int month, int day) {
    // Sakamoto's method on the Gregorian calendar.
    static const int t[] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
    if (month < 3) year -= 1;
    return (year + year / 4 - year / 100 + year / 400 + t[month - 1] + day) % 7;
}

SYSTEMTIME CCalendarMonth::AddMonths(const SYSTEMTIME& date, int months) {
    SYSTEMTIME out = date;
    int index = date.wYear * 12 + (date.wMonth - 1) + months;
    out.wYear = WORD(index / 12);
    out.wMonth = WORD(index % 12 + 1);
    int last = DaysInMonth(out.wYear, out.wMonth);
    if (out.wDay > last) out.wDay = WORD(last);
    out.wDayOfWeek = WORD(DayOfWeek(out.wYear, out.wMonth, out.wDay));
    return out;
}

bool CCalendarMonth::IsValidDate(const SYSTEMTIME& d) {
    return d.wYear >= 1601 && d.wYear <= 30827 && d.wMonth >= 1 && d.wMonth <= 12 && d.wDay >= 1 &&
           d.wDay <= DaysInMonth(d.wYear, d.wMonth);
}

int CCalendarMonth::DayAt(int week, int column) const {
    if (week < 0 || week >= kWeeks || column < 0 || column >= kDays) return 0;
    int day = week * kDays + column - m_offset + 1;
    return day >= 1 && day <= DaysInMonth(m_year, m_month) ? day : 0;
}

bool CCalendarMonth::CellOf(int day, int* week, int* column) const {
    if (day < 1 || day > DaysInMonth(m_year, m_month)) return false;
    int cell = day - 1 + m_offset;
    *week = cell / kDays;
    *column = cell % kDays;
    return true;
}

CCalendarMonth CCalendarMonth::Next() const {
    return m_month == 12 ? CCalendarMonth(m_year + 1, 1, m_firstWeekday) : CCalendarMonth(m_year, m_month + 1, m_firstWeekday);
}

CCalendarMonth CCalendarMonth::Previous() const {
    return m_month == 1 ? CCalendarMonth(m_year - 1, 12, m_firstWeekday) : CCalendarMonth(m_year, m_month - 1, m_firstWeekday);
}

}  // namespace DuiLib

#pragma once
// Date arithmetic of a month page: which day sits in which cell of a grid of
// 6 weeks x 7 days starting on a given weekday.
#include <windows.h>

namespace DuiLib {

class CCalendarMonth {
public:
    enum { kWeeks = 6, kDays = 7 };

    // firstWeekday: 0 Sunday ... 6 Saturday, the grid's first column.
    CCalendarMonth(int year, int month, int firstWeekday = 0);

    int Year() const { return m_year; }
    int Month() const { return m_month; }
    static bool IsLeapYear(int year);
    static int DaysInMonth(int year, int month);
    // 0 Sunday ... 6 Saturday.
    static int DayOfWeek(int year, int month, int day);
    // A date with the day kept inside the target month (31 Jan + 1 -> 28/29 Feb).
    static SYSTEMTIME AddMonths(const SYSTEMTIME& date, int months);
    static bool IsValidDate(const SYSTEMTIME& date);

    // The day in cell (week, column), or 0 when the cell is outside the month.
    int DayAt(int week, int column) const;
    // The cell of a day of this month; false for a day not in it.
    bool CellOf(int day, int* week, int* column) const;

    CCalendarMonth Next() const;
    CCalendarMonth Previous() const;

private:
    int m_year, m_month, m_firstWeekday, m_offset;
};

}  // namespace DuiLib

#pragma once

#include <cstdint>

#include "Cmm/CmmString.h"
#include "Cmm/CmmTime.h"

// Parses an ISO-8601 time "YYYY-MM-DDThh:mm:ss" with an optional "+hh:mm"
// or "-hh:mm" offset (any other designator, such as "Z", means UTC). False,
// and `out` unchanged, when the date is not valid (day 1-31, month 1-12,
// year from 1970).
bool ParseIso8601Time(Cmm::CTime& out, const Cmm::CStringT<wchar_t>& text);

// Days from 1970-01-01 to a date of the Gregorian calendar (negative
// before); month 1-12.
int64_t DaysFromCivil(int64_t year, int64_t month, int64_t day);

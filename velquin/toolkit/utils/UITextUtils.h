#pragma once

#include <cstdint>

#include "Cmm/CmmString.h"
#include "Cmm/CmmTime.h"

namespace DuiLib {
class CCalendarUI;
}

// Text helpers shared by windows and controllers.

// True for an address like "a@b.c" (see the .cpp for the exact rule).
bool IsValidEmailAddress(const Cmm::CStringT<wchar_t>& text);
// Meeting number grouped 3-3-3, 3-3-4 or 3-4-4 (zero-padded to 9 digits);
// empty for 0.
Cmm::CStringT<wchar_t> FormatMeetingNumber(int64_t number, const Cmm::CStringT<wchar_t>& separator);
// The same grouping of the decimal digits of a text (no padding).
Cmm::CStringT<wchar_t> FormatMeetingNumberText(const Cmm::CStringT<wchar_t>& text,
                                               const Cmm::CStringT<wchar_t>& separator);
// ARGB colour of an initials avatar for a name.
uint32_t GetColorForName(const Cmm::CStringT<wchar_t>& name);
// Whether the user's time format has no AM/PM marker.
bool IsLocale24HourClock();
bool IsTimeFormat24Hour(const Cmm::CStringT<wchar_t>& format);
bool IsSameTextNoCase(const Cmm::CStringT<wchar_t>& a, const Cmm::CStringT<wchar_t>& b);
bool IsSameDay(const Cmm::CTime& a, const Cmm::CTime& b);
// True when `path`'s extension is one of the forty known ones (any case).
bool IsKnownFileExtension(const Cmm::CStringT<wchar_t>& path);
// A name from outside (a file's, a person's, a conversation's) as it is
// shown: without the bidirectional controls (marks, embeddings, overrides,
// isolates) that could reorder it and disguise a file's type. Letters of
// right-to-left scripts keep their natural order.
Cmm::CStringT<wchar_t> NameForDisplay(const Cmm::CStringT<wchar_t>& name);

// The day of `date` (long form) and the time of day of `time` (without
// seconds) as screen readers say them, "<date>,<time>", in the UI language
// stored in the application context (section "KovranoChat", key
// "com.client.langid"), else the user's default locale. False, and `out`
// untouched, when either text cannot be formatted.
bool FormatAccessibleDateTime(const SYSTEMTIME& date, const SYSTEMTIME& time, Cmm::CStringT<wchar_t>& out);

// Systems older than Vista draw a calendar's week line in the font they are
// given: `chineseFont` for a Chinese default locale, else "0". Nothing on
// Vista and later, or for a null calendar.
void ApplyCalendarWeekFont(DuiLib::CCalendarUI* calendar, const wchar_t* chineseFont);

#pragma once

#include <string>
#include <vector>

#include "meetings/schedule/TimeZoneTable.h"

// Which time zone a meeting form picks: the key the client runs in, else
// the remembered "schedule.timezone.default", looked up in the zone list
// with a fallback by the computer's offset. Shared by the schedule and the
// personal-meeting-ID windows.

// The fallback key for the computer's standard offset (minutes east of UTC,
// daylight time not counted): 0 "Europe/London", 60 "Europe/Paris", 330
// "Asia/Kolkata", 480 "Asia/Shanghai", 540 "Asia/Tokyo", -480
// "America/Los_Angeles", -420 "America/Denver", -360 "America/Chicago",
// -300 "America/New_York"; empty for any other offset.
std::wstring FallbackTimeZoneKey(int standardOffset);

// Index of the first zone with `key` (and, with `sameOffset`, whose current
// offset is `computerOffset`); else the first zone with the fallback key of
// `standardOffset`, or for other offsets the first whose current offset is
// `computerOffset`; else 0.
int FindTimeZoneIndexIn(const std::vector<TimeZoneEntry>& zones, const std::wstring& key, bool sameOffset,
                        int computerOffset, int standardOffset);

// The computer's offsets in minutes east of UTC from GetTimeZoneInformation:
// now (daylight bias included while daylight time is in effect) and standard.
void ComputerUtcOffsets(int& current, int& standard);

// The key a fresh schedule form selects (see above) in the UI language's
// list; empty when the list is missing.
std::wstring DefaultScheduleTimeZoneKey();

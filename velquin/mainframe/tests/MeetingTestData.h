#pragma once
// Meetings and calendar times as the home-page tests set them up.
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <vector>

#include "Cmm/CmmString.h"
#include "host/HostRecords.h"

namespace mtgtest {

// The ISO-8601 UTC text of a time, as calendar events carry it.
inline Cmm::CStringT<wchar_t> IsoTime(int64_t seconds) {
    const time_t t = static_cast<time_t>(seconds);
    const struct tm g = *gmtime(&t);
    wchar_t buffer[32];
    swprintf(buffer, 32, L"%04d-%02d-%02dT%02d:%02d:%02dZ", g.tm_year + 1900, g.tm_mon + 1, g.tm_mday, g.tm_hour,
             g.tm_min, g.tm_sec);
    return buffer;
}

// Appends a scheduled meeting starting at `start` to the host's meetings; a
// zero `number` takes `firstNumber` plus the count of meetings already there.
inline tagHVMeetingItem& AddMeeting(std::vector<tagHVMeetingItem>& meetings, const wchar_t* topic, int64_t start,
                                    int duration, int64_t number, int64_t firstNumber) {
    tagHVMeetingItem item;
    item.meetingNumber = number ? number : firstNumber + static_cast<int64_t>(meetings.size());
    item.topic = topic;
    item.startTime = start;
    item.durationMinutes = duration;
    meetings.push_back(item);
    return meetings.back();
}

}  // namespace mtgtest

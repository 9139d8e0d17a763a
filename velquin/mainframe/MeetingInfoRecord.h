#pragma once

#include <cstdint>
#include <vector>

#include "Cmm/CmmString.h"

// One calendar event as the host's meeting helper reports it; copied by
// value. Times are ISO-8601 texts.
struct MeetingInfoRecord {
    Cmm::CStringT<wchar_t> eventId;
    Cmm::CStringT<wchar_t> reserved1;
    int64_t meetingNumber = 0;  // 0 when the event is no meeting
    Cmm::CStringT<wchar_t> topic;
    Cmm::CStringT<wchar_t> startTime;
    Cmm::CStringT<wchar_t> endTime;
    Cmm::CStringT<wchar_t> joinLink;
    Cmm::CStringT<wchar_t> detail;
    Cmm::CStringT<wchar_t> meetingIdText;
    Cmm::CStringT<wchar_t> organizer;
    Cmm::CStringT<wchar_t> hostName;
    int32_t excluded = 0;  // non-zero: not listed among the events
    Cmm::CStringT<wchar_t> sortKey;
    int32_t idA = 0;
    int32_t idB = 0;
};

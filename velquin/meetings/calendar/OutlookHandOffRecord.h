#pragma once

#include <cstdint>
#include <ctime>
#include <string>

// What the Outlook hand-off needs of one meeting, copied out of the host's
// meeting item on the UI thread so the worker never touches a host object.
struct OutlookHandOffRecord {
    // The meeting's start as a local broken-down time.
    std::tm start = {};
    int32_t durationMinutes = 0;
    std::wstring topic;
    std::wstring joinLink;
    std::wstring invitationText;
    // 0: nothing to hand off.
    int64_t meetingNumber = 0;
    // The Outlook global appointment id the host stored for the meeting.
    std::wstring calendarEventId;
};

// What the worker found out, read back on the UI thread with notification 34.
struct OutlookHandOffResult {
    // 1: an appointment was filled and displayed; 0: nothing was done.
    int outcome = 0;
    // The global id of an appointment the worker created (empty when it
    // found an existing one or made none).
    std::wstring newEventId;
};

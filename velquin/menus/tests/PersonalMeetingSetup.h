#pragma once
// The signed-in user's personal meeting as the home menus' tests give it
// to the in-memory host.
#include <cstdint>

#include "host/HostApp.h"

inline void AddPersonalMeeting(HostApp& host, const wchar_t* userId, int64_t number, int hostVideoOff) {
    host.MutableData().user.id = userId;
    host.MutableData().user.roomMeetingNumber = number;
    tagHVMeetingItem pmi;
    pmi.meetingNumber = number;
    pmi.personal = 1;
    pmi.topic = L"Personal Meeting Room";
    pmi.details.hostVideoOff = hostVideoOff;
    host.MutableData().meetings.push_back(pmi);
}

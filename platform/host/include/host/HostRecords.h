#pragma once
#include <cstdint>

#include "Cmm/CmmString.h"

// Records that cross between the host and the UI module by value.

// What the module hands the host to start a meeting. An instant meeting is
// all empty and 0.
struct tagHVStartMeetingParams {
    Cmm::CStringT<wchar_t> topic;
    int32_t meetingType = 0;
    int32_t options = 0;
    Cmm::CStringT<wchar_t> meetingNumber;
    int32_t videoOn = 0;
    int32_t audioOption = 0;
    Cmm::CStringT<wchar_t> password;
    int32_t source = 0;
    Cmm::CStringT<wchar_t> inviteeIds;
    Cmm::CStringT<wchar_t> extra;
    int32_t flags = 0;
    int32_t reserved = 0;
};

// Eight narrow (UTF-8) texts a host sink hands over and the module hands
// back to the host with its apply operation.
struct tagHVHostTexts {
    Cmm::CStringT<char> texts[8];
};

// One user the signed-in user may schedule meetings for.
struct tagHVScheduleForUser {
    Cmm::CStringT<wchar_t> email;
    Cmm::CStringT<wchar_t> firstName;
    Cmm::CStringT<wchar_t> lastName;
};

// One scheduled meeting of the host's meeting service.
struct tagHVMeetingItem {
    int64_t id = 0;
    int64_t meetingNumber = 0;
    Cmm::CStringT<wchar_t> topic;
    int64_t startTime = 0;  // seconds since 1970, UTC
    int32_t durationMinutes = 0;
    Cmm::CStringT<wchar_t> hostName;
    Cmm::CStringT<wchar_t> joinUrl;
};

// One directory-search result.
struct tagHVSearchResult {
    Cmm::CStringT<wchar_t> jid;
    Cmm::CStringT<wchar_t> name;
    Cmm::CStringT<wchar_t> email;
};

// Host command 33: a message to show by kind (0 none; 1, 2, 4 their own
// strings; others a general one) and its text.
struct tagHVHostMessage {
    const wchar_t* text = nullptr;
    int32_t kind = 0;
};

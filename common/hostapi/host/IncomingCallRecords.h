#pragma once

#include <cstdint>
#include <vector>

#include "Cmm/CmmString.h"

// One line about the meeting a call invites to: a key text (duplicates are
// told apart by it), the meeting's topic and a number shown beside it.
struct CallTopicEntry {
    Cmm::CStringT<wchar_t> key;
    Cmm::CStringT<wchar_t> topic;
    int32_t count = 0;
};

// A meeting call that rings for the signed-in user, as the host hands it
// over with application events 9-11 (fixed-width fields, by value).
struct IncomingCallRecord {
    // Flag bits that keep a call's notices from being shown.
    static constexpr int32_t kHiddenA = 0x8000;
    static constexpr int32_t kHiddenB = 0x4000;

    Cmm::CStringT<wchar_t> callerId;
    int64_t meetingNumber = 0;  // the call's identity
    int32_t flags = 0;
    int32_t further = 0;
    Cmm::CStringT<wchar_t> callerName;
    CallTopicEntry topic;
    // Copied along, not read by the module.
    Cmm::CStringT<wchar_t> password;
    Cmm::CStringT<wchar_t> meetingId;
    int32_t active = 1;  // the call still rings at the host
    std::vector<Cmm::CStringT<wchar_t>> invitees;

    // 1 unless a flag bit keeps the call's notices from being shown.
    int32_t ShowFlag() const { return (flags & (kHiddenA | kHiddenB)) ? 0 : 1; }
};

#pragma once

#include <cstdint>

#include "Cmm/CmmString.h"

// What the start-meeting-during-a-SIP-call prompt is asked to show: the kind
// of start, an option, and data handed through unread.
struct tagStartMeetingInSipRequest {
    int32_t kind = 0;
    int32_t option = 0;
    const void* data = nullptr;
    Cmm::CStringT<wchar_t> firstText;
    Cmm::CStringT<wchar_t> secondText;
};

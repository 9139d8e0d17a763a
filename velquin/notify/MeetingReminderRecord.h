#pragma once

#include <cstdint>

#include "Cmm/CmmString.h"

// A meeting reminder as the chat services hand it to the toasts.
struct MeetingReminderRecord {
    Cmm::CStringT<wchar_t> key;         // compared in any case; not shown
    int32_t joinFlag = 0;               // not 0: the button joins, else starts
    Cmm::CStringT<wchar_t> secondLine;  // opening text of the second line
    Cmm::CStringT<wchar_t> meetingNumber;  // decimal; 2 or more characters: given
    Cmm::CStringT<wchar_t> topic;
    int32_t minutes = 5;                // counted down by the toast
    int32_t action = 0;                 // 1: close the reminder's toast instead
    Cmm::CStringT<wchar_t> personalRoom;
    Cmm::CStringT<wchar_t> password;

    bool HasNumber() const { return meetingNumber.GetLength() >= 2; }
};

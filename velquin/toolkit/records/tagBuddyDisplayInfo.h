#pragma once

#include <cstdint>

#include "Cmm/CmmString.h"

// What a list item, a toast or a call window shows of one contact: seven
// texts and ten numbers that the chat session service fills from the
// messenger's buddy. A value: the holder owns its texts.
struct tagBuddyDisplayInfo {
    tagBuddyDisplayInfo() { Clear(); }

    // Zeroes the nine 32-bit numbers and empties the texts; the 64-bit value
    // keeps what it holds.
    void Clear() {
        number1 = number2 = number3 = number4 = number5 = 0;
        number6 = number7 = number8 = number9 = 0;
        firstText.Empty();
        secondText.Empty();
        displayName.Empty();
        avatarPath.Empty();
        fifthText.Empty();
        sixthText.Empty();
        email.Empty();
    }

    Cmm::CStringT<wchar_t> firstText;
    Cmm::CStringT<wchar_t> secondText;
    Cmm::CStringT<wchar_t> displayName;  // falls back to a further buddy text, then the e-mail
    Cmm::CStringT<wchar_t> avatarPath;
    int32_t number1 = 0;
    Cmm::CStringT<wchar_t> fifthText;
    Cmm::CStringT<wchar_t> sixthText;  // not filled by the fill operation
    int64_t value64 = 0;               // not filled; 0 from construction only
    Cmm::CStringT<wchar_t> email;
    int32_t number2 = 0, number3 = 0, number4 = 0, number5 = 0;
    int32_t number6 = 0, number7 = 0, number8 = 0, number9 = 0;  // not filled
};

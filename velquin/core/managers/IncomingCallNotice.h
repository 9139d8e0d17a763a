#pragma once

#include <cstdint>

// What an incoming-call notice tells about the call it concerns: the meeting
// number (the call's identity), whether the call is shown (1 unless the call
// is marked hidden), the call's further number, and whether it was missed (1
// only after a timeout).
struct IncomingCallNotice {
    int64_t meetingNumber = 0;
    int32_t shown = 0;
    int32_t further = 0;
    int32_t missed = 0;
};

#pragma once

#include <cstdint>
#include <vector>

#include "Cmm/CmmString.h"

// What a start held back by a SIP call asks for (SipPromptRequest::kind):
enum SipPromptKind : int32_t {
    SipPromptNone = 0,           // after a reset
    SipPromptStartMeeting = 1,   // by number, for a chat session, or with parameters
    SipPromptInstantMeeting = 2,
    SipPromptDirectShare = 3,
    SipPromptMeetingRequest = 5,  // a request the meeting process sent
    SipPromptPluginRequest = 6,   // the SIP-call plug-in's request: id, text, flag
    SipPromptPluginRequestEx = 7, // the SIP-call plug-in's request: two texts
};

// The request the start-meeting-in-SIP prompt carries out when the user
// confirms (or the SIP call ends by itself). The prompt copies it.
struct SipPromptRequest {
    std::vector<Cmm::CStringT<wchar_t>> firstTexts;   // kind 1 with parameters: the participants
    Cmm::CStringT<wchar_t> text;                      // kind 1 with parameters: the topic
    int64_t meetingNumber = 0;                        // kind 1: joined by number when not 0
    int32_t option = 0;                               // kind 1 with parameters: start type (3 or 4)
    Cmm::CStringT<wchar_t> sessionId;                 // kind 1: the chat session's meeting
    SipPromptKind kind = SipPromptNone;
    // Kind 5: the meeting process's request object, handed back to the host
    // with the answer; not owned.
    const void* request = nullptr;
    std::vector<Cmm::CStringT<wchar_t>> secondTexts;  // kind 1 with parameters: the start options
};

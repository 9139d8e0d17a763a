#pragma once

#include <cstdint>

#include "Cmm/CmmString.h"

class IHVWebAddressProvider;

// A request to join the meeting of an invitation: the invitation's two
// texts (its password and its join link), the meeting number, the web
// address the link belongs to and the time it was made.
struct MeetingJoinRequest {
    Cmm::CStringT<wchar_t> password;
    Cmm::CStringT<wchar_t> joinLink;
    int64_t meetingNumber = 0;
    Cmm::CStringT<wchar_t> baseAddress;
    Cmm::CStringT<wchar_t> extra[4];
    int64_t time = 0;  // seconds since 1970

    // What the host's meeting interface takes: the join link, else the
    // base address's "/join/<number>".
    Cmm::CStringT<wchar_t> JoinText() const;
};

// Fills the request from an invitation's texts and number; the provider
// (may be null) gives the base address.
void BuildJoinRequest(MeetingJoinRequest& out, const Cmm::CStringT<wchar_t>& password,
                      const Cmm::CStringT<wchar_t>& joinLink, int64_t meetingNumber, IHVWebAddressProvider* provider,
                      int64_t now);

// Asks the host's meeting service to join the meeting whose number the
// digits `number` give, now; nothing for an empty or unreadable number or
// without the host.
void JoinMeetingByNumberText(const Cmm::CStringT<wchar_t>& number);

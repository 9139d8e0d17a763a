#pragma once

// The start-meeting-during-SIP-call prompt. Its window is built with its own subsystem; until then the
// window container keeps the object and finds no window on it.
class CStartMeetingInSIPWnd {
public:
    virtual ~CStartMeetingInSIPWnd() = default;
};

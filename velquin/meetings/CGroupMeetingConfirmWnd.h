#pragma once

// The group-meeting confirmation. Its window is built with its own subsystem; until then the
// window container keeps the object and finds no window on it.
class CGroupMeetingConfirmWnd {
public:
    virtual ~CGroupMeetingConfirmWnd() = default;
};

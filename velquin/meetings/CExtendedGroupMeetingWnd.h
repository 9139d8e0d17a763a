#pragma once

// The extended group meeting window. Its window is built with its own subsystem; until then the
// window container keeps the object and finds no window on it.
class CExtendedGroupMeetingWnd {
public:
    virtual ~CExtendedGroupMeetingWnd() = default;
};

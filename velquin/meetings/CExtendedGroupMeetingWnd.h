#pragma once

#include "window/CPlaceholderWindow.h"

// The window offering a longer group meeting. Its window comes with its own
// subsystem; until then it creates none, and the operations below keep what
// they are given and do nothing more.
class CExtendedGroupMeetingWnd : public CPlaceholderWindow {
public:
    explicit CExtendedGroupMeetingWnd(int value) : value(value) {}
    virtual void EnableShadow(int on) { shadow = on; }
    virtual void Update(int value) { this->value = value; }

    int value = 0;
    int shadow = 0;
};

#pragma once

// The leave-channel confirmation. Its window is built with its own subsystem; until then the
// window container keeps the object and finds no window on it.
class CLeaveChannelConfirmWindow {
public:
    virtual ~CLeaveChannelConfirmWindow() = default;
};

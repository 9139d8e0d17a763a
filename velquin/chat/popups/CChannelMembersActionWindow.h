#pragma once

// The channel-members action window. Its window is built with its own subsystem; until then the
// window container keeps the object and finds no window on it.
class CChannelMembersActionWindow {
public:
    virtual ~CChannelMembersActionWindow() = default;
};

#pragma once

// The create-channel window. Its window is built with its own subsystem; until then the
// window container keeps the object and finds no window on it.
class CChatCreateChannelWnd {
public:
    virtual ~CChatCreateChannelWnd() = default;
};

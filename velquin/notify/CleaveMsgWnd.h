#pragma once

// The leave-message window. Its window is built with its own subsystem; until then the
// window container keeps the object and finds no window on it.
class CleaveMsgWnd {
public:
    virtual ~CleaveMsgWnd() = default;
};

#pragma once

// The SIP call window. Its window is built with its own subsystem; until then the
// window container keeps the object and finds no window on it.
class CCallSipWnd {
public:
    virtual ~CCallSipWnd() = default;
};

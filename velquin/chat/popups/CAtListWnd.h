#pragma once

// The mention list. Its window is built with its own subsystem; until then the
// window container keeps the object and finds no window on it.
class CAtListWnd {
public:
    virtual ~CAtListWnd() = default;
};

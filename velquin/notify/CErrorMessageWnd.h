#pragma once

// The error message window. Its window is built with its own subsystem; until then the
// window container keeps the object and finds no window on it.
class CErrorMessageWnd {
public:
    virtual ~CErrorMessageWnd() = default;
};

#pragma once

// The login disclaimer window. Its window is built with its own subsystem; until then the
// window container keeps the object and finds no window on it.
class CLoginDisclaimerWnd {
public:
    virtual ~CLoginDisclaimerWnd() = default;
};

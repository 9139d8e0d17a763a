#pragma once

// The create-group window. Its window is built with its own subsystem; until then the
// window container keeps the object and finds no window on it.
class CChatCreateCustomGroupWnd {
public:
    virtual ~CChatCreateCustomGroupWnd() = default;
};

#pragma once

// The profile card. Its window is built with its own subsystem; until then the
// window container keeps the object and finds no window on it.
class CChatProfileCardWnd {
public:
    virtual ~CChatProfileCardWnd() = default;
};

#pragma once

// The font-style window. Its window is built with its own subsystem; until then the
// window container keeps the object and finds no window on it.
class CFontStyleWnd {
public:
    virtual ~CFontStyleWnd() = default;
};

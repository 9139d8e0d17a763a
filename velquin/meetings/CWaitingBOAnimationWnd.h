#pragma once

// The breakout-room waiting animation. Its window is built with its own subsystem; until then the
// window container keeps the object and finds no window on it.
class CWaitingBOAnimationWnd {
public:
    virtual ~CWaitingBOAnimationWnd() = default;
};

#pragma once

#include "window/CPlaceholderWindow.h"

// The animation while a breakout room is joined. Its window comes with its own
// subsystem; until then it creates none, and the operations below keep what
// they are given and do nothing more.
class CWaitingBOAnimationWnd : public CPlaceholderWindow {
public:
    // Creates (when needed) and shows itself; `state` 1 while waiting.
    virtual void ShowAnimation(int /*state*/) {}
};

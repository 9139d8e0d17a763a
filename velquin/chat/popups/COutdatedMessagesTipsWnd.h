#pragma once

#include <cstdint>

#include "window/CPlaceholderWindow.h"

// The tip that older messages are out of date. Its window comes with its own
// subsystem; until then it creates none, and the operations below keep what
// they are given and do nothing more.
class COutdatedMessagesTipsWnd : public CPlaceholderWindow {
public:
    // Restarts timer 1 (the tip appears when it fires) or 2 with `ms`.
    virtual void RestartTimer(int /*which*/, UINT /*ms*/) {}
    virtual void StopTimer(int /*which*/) {}

    uint8_t flag = 0;
    POINT position = {};
    HWND owner = nullptr;
};

#pragma once

#include "window/CPlaceholderWindow.h"

// The window while waiting to be promoted to a panelist. Its window comes with
// its own subsystem; until then it creates none, and the operations below keep
// what they are given and do nothing more.
class CWaitingPromoteWndEx : public CPlaceholderWindow {
public:
    // The window's mode: 1 when the host promotes, 0 otherwise.
    int flag = 0;
    void* reserved = nullptr;
};

#pragma once

#include "window/CPlaceholderWindow.h"

// The window while the client connects. Its window comes with its own
// subsystem; until then it creates none, and the operations below keep what
// they are given and do nothing more.
class CConnectingWnd : public CPlaceholderWindow {
public:
    void* reserved = nullptr;
};

#pragma once

#include "window/CPlaceholderWindow.h"

// A small connecting window. Its window comes with its own subsystem; until
// then it creates none, and the operations below keep what they are given and
// do nothing more.
class CCommonConnectingWnd : public CPlaceholderWindow {
public:
    void* first = nullptr;
    void* second = nullptr;
};

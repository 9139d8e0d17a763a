#pragma once

#include "window/CPlaceholderWindow.h"

// The window of an update that must be installed. Its window comes with its
// own subsystem; until then it creates none, and the operations below keep
// what they are given and do nothing more.
class CForceUpdateWnd : public CPlaceholderWindow {
public:
    virtual void Fill(const void* /*info*/) {}
};

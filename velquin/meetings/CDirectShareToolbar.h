#pragma once

#include "window/CPlaceholderWindow.h"

// The toolbar while sharing directly to a room. Its window comes with its own
// subsystem; until then it creates none, and the operations below keep what
// they are given and do nothing more.
class CDirectShareToolbar : public CPlaceholderWindow {
public:
    // With the flag set the toolbar hides itself after 5000 ms.
    virtual void SetAutoHide(int /*flag*/) {}
};

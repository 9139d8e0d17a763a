#pragma once

#include "window/CPlaceholderWindow.h"

// The create-channel window. Its window comes with its own subsystem; until
// then it creates none, and the operations below keep what they are given and
// do nothing more.
class CChatCreateChannelWnd : public CPlaceholderWindow {
public:
    // Opens the window for a kind of channel.
    virtual void Open(int /*kind*/) {}
};

#pragma once

#include "window/CPlaceholderWindow.h"

// The join-channel window. Its window comes with its own subsystem; until then
// it creates none, and the operations below keep what they are given and do
// nothing more.
class CChatJoinChannelWnd : public CPlaceholderWindow {
public:
    virtual void Open(int /*kind*/) {}
};

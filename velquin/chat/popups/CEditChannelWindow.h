#pragma once

#include "Cmm/CmmString.h"
#include "window/CPlaceholderWindow.h"

// The edit-channel window. Its window comes with its own subsystem; until then
// it creates none, and the operations below keep what they are given and do
// nothing more.
class CEditChannelWindow : public CPlaceholderWindow {
public:
    virtual void Fill() {}

    Cmm::CStringT<wchar_t> channelId;
};

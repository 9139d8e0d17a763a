#pragma once

#include "Cmm/CmmString.h"
#include "window/CPlaceholderWindow.h"

// The channel-members action window. Its window comes with its own subsystem;
// until then it creates none, and the operations below keep what they are
// given and do nothing more.
class CChannelMembersActionWindow : public CPlaceholderWindow {
public:
    virtual void Fill() {}
    virtual void SetAction(int /*action*/) {}
    // Starts the window's timer of `ms` milliseconds.
    virtual void StartActionTimer(UINT /*ms*/) {}

    Cmm::CStringT<wchar_t> channelId;
};

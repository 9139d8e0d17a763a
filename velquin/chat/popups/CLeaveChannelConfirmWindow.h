#pragma once

#include "Cmm/CmmString.h"
#include "window/CPlaceholderWindow.h"

// The confirmation before leaving a channel. Its window comes with its own
// subsystem; until then it creates none, and the operations below keep what
// they are given and do nothing more.
class CLeaveChannelConfirmWindow : public CPlaceholderWindow {
public:
    virtual void SetOption(int /*option*/) {}

    Cmm::CStringT<wchar_t> channelId;
};

#pragma once

#include "Cmm/CmmString.h"

// The answers of a stacked tip window, by the id it was shown with.
class INewTipXWndActionSink {
public:
    virtual ~INewTipXWndActionSink() = default;
    // The tip's link was clicked.
    virtual void OnTipLinkAction(const Cmm::CStringT<wchar_t>& tipId) = 0;
    // The user closed the tip.
    virtual void OnTipClosed(const Cmm::CStringT<wchar_t>& tipId) = 0;
};

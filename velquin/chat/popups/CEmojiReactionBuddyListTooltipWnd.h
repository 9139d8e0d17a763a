#pragma once

#include "Cmm/CmmString.h"
#include "container/ChatPopupRequests.h"
#include "window/CPlaceholderWindow.h"

// The list of contacts who reacted with an emoji, as a tooltip. Its window
// comes with its own subsystem; until then it creates none, and the operations
// below keep what they are given and do nothing more.
class CEmojiReactionBuddyListTooltipWnd : public CPlaceholderWindow {
public:
    // Creates the popup over a paint window (flags 0 and -1).
    virtual HWND CreatePopup(HWND /*paintWindow*/, int /*flags*/, int /*dpi*/) { return nullptr; }
    virtual void ShowFor(const RECT& /*anchor*/, const ReactionRequest& /*a*/, const ReactionRequest& /*b*/,
                         const Cmm::CStringT<wchar_t>& /*text*/) {}
};

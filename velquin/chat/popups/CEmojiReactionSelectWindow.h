#pragma once

#include "container/ChatPopupRequests.h"
#include "window/CPlaceholderWindow.h"

// The reaction picker. Its window comes with its own subsystem; until then it
// creates none, and the operations below keep what they are given and do
// nothing more.
class CEmojiReactionSelectWindow : public CPlaceholderWindow {
public:
    virtual HWND CreatePopup(HWND /*paintWindow*/, int /*flags*/, int /*dpi*/) { return nullptr; }
    virtual void ShowFor(const ReactionRequest& /*request*/, const RECT& /*anchor*/) {}
};

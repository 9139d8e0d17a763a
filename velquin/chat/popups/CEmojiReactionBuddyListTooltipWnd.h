#pragma once

#include <vector>

#include "Cmm/CmmString.h"
#include "container/ChatPopupRequests.h"
#include "window/CPlaceholderWindow.h"

class CEmojiReactionManager;

// The list of contacts who reacted with an emoji, as a tooltip. Its window
// comes with its own subsystem; until then it creates none, and the operations
// below keep what they are given and do nothing more.
class CEmojiReactionBuddyListTooltipWnd : public CPlaceholderWindow {
public:
    // Creates the popup over a paint window (flags 0 and -1).
    virtual HWND CreatePopup(HWND /*paintWindow*/, int /*flags*/, int /*dpi*/) { return nullptr; }
    virtual void ShowFor(const RECT& /*anchor*/, const ReactionRequest& /*a*/, const ReactionRequest& /*b*/,
                         const Cmm::CStringT<wchar_t>& /*text*/) {}
    // The 500 ms hide after the pointer left the chip, and its cancel.
    virtual void StartHideTimer() { hideTimerRunning = true; }
    virtual void StopHideTimer() { hideTimerRunning = false; }
    // Hides the tooltip: no manager owns it and it shows no emoji.
    virtual void Hide() {
        ownerManager = nullptr;
        emoji.Empty();
        names.clear();
        hideTimerRunning = false;
        if (::IsWindow(GetHWND())) ::ShowWindow(GetHWND(), SW_HIDE);
    }

    // The reactions row whose chip the tooltip shows (not owned; null when
    // hidden), the emoji and the names listed.
    CEmojiReactionManager* ownerManager = nullptr;
    Cmm::CStringT<wchar_t> emoji;
    std::vector<Cmm::CStringT<wchar_t>> names;
    bool hideTimerRunning = false;
};

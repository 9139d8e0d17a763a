#pragma once

#include "chat/popups/IEmojiReactionSelectWindowSink.h"
#include "container/ChatPopupRequests.h"
#include "window/CPlaceholderWindow.h"

// The reaction picker. Its window comes with its own subsystem; until then it
// creates none, and the operations below keep what they are given and do
// nothing more.
class CEmojiReactionSelectWindow : public CPlaceholderWindow {
public:
    virtual HWND CreatePopup(HWND /*paintWindow*/, int /*flags*/, int /*dpi*/) { return nullptr; }
    virtual void ShowFor(const ReactionRequest& /*request*/, const RECT& /*anchor*/) {}
    // Shows the picker for `sink` (not owned) at `anchor` (screen pixels).
    virtual void ShowForSink(IEmojiReactionSelectWindowSink* sink, const RECT& anchor) {
        this->sink = sink;
        this->anchor = anchor;
        shown = true;
    }
    // Hides the picker; its sink is told and forgotten.
    virtual void Hide() {
        if (!shown) return;
        shown = false;
        hideTimerMs = 0;
        IEmojiReactionSelectWindowSink* told = sink;
        sink = nullptr;
        if (told) told->OnReactionWindowClosed();
    }
    // The picker's own hide timer after the pointer left it.
    virtual void StartHideTimer(unsigned ms) { hideTimerMs = ms; }
    virtual void StopHideTimer() { hideTimerMs = 0; }
    bool IsShown() const { return shown; }

    IEmojiReactionSelectWindowSink* sink = nullptr;
    RECT anchor = {0, 0, 0, 0};
    bool shown = false;
    unsigned hideTimerMs = 0;  // 0: not running
};

#pragma once

#include "controls/CNewAvatarUI.h"

// The chat UI manager's handler of avatar controls that show profile cards
// (hover mode 1): the hover card while the mouse rests on the avatar, the
// click card or the chat on a click. It keeps no state; the avatar carries
// its hover flag and timer.
class CNewAvatarHelper : public INewAvatarNotifyHandler {
public:
    // "mouseenter", "mouseleave" and "click" of an avatar. True only for a
    // mouse click on a buddy outside the user's contacts, which is consumed
    // without action; false otherwise, for an event without avatar, or
    // without the chat session service.
    bool OnAvatarNotify(DuiLib::TNotifyUI& msg) override;
    // The avatar goes away, or the cursor left it while its card was up:
    // clears its hover flag, stops its hover check and closes the hover card
    // shown for its buddy.
    void OnAvatarHoverEnd(CNewAvatarUI* avatar) override;

    // The buddy an avatar stands for: its user id, else its name.
    static Cmm::CStringT<wchar_t> BuddyIdOf(CNewAvatarUI* avatar);
    // The avatar's rectangle in screen coordinates.
    static RECT ScreenRectOf(CNewAvatarUI* avatar);
};

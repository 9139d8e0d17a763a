#pragma once

// The reaction contact-list tooltip. Its window is built with its own subsystem; until then the
// window container keeps the object and finds no window on it.
class CEmojiReactionBuddyListTooltipWnd {
public:
    virtual ~CEmojiReactionBuddyListTooltipWnd() = default;
};

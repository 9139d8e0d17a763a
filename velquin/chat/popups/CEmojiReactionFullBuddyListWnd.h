#pragma once

// The reaction full contact list. Its window is built with its own subsystem; until then the
// window container keeps the object and finds no window on it.
class CEmojiReactionFullBuddyListWnd {
public:
    virtual ~CEmojiReactionFullBuddyListWnd() = default;
};

#pragma once

// The reaction picker. Its window is built with its own subsystem; until then the
// window container keeps the object and finds no window on it.
class CEmojiReactionSelectWindow {
public:
    virtual ~CEmojiReactionSelectWindow() = default;
};

#pragma once

// The emoji picker. Its window is built with its own subsystem; until then the
// window container keeps the object and finds no window on it.
class CEmojiSelectWnd {
public:
    virtual ~CEmojiSelectWnd() = default;
};

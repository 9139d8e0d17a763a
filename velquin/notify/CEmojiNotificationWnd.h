#pragma once

// The emoji notification. Its window is built with its own subsystem; until then the
// window container keeps the object and finds no window on it.
class CEmojiNotificationWnd {
public:
    virtual ~CEmojiNotificationWnd() = default;
};

#pragma once

// The slash-command list. Its window is built with its own subsystem; until then the
// window container keeps the object and finds no window on it.
class CChatSlashCommandWnd {
public:
    virtual ~CChatSlashCommandWnd() = default;
};

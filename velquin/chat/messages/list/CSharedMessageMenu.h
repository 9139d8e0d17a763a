#pragma once

#include <windows.h>

class CSafeDrawMenu;
class IDrawMenuSink;

// The module's one message menu: the owner-drawn menu that the list helpers
// of the conversation and room panels fill and show over message rows. The
// first panel with a window makes it, the last one to let go destroys it.
// It belongs to no panel: the helper that opens it takes its commands and
// shows it in its own window; a panel letting go
// closes it when its commands went to that panel. UI thread only.
class CSharedMessageMenu {
public:
    // Counts a panel in; the first needs a window (`window`, its paint
    // window) to make the menu. The menu, or null without one.
    static CSafeDrawMenu* Take(HWND window);
    // Counts a panel out: when the menu's commands go to `receiver` (the
    // panel's list helper or the panel), the menu closes and answers to
    // nobody; the last panel out destroys it.
    static void Release(IDrawMenuSink* receiver);
    static CSafeDrawMenu* Get();
    static int Users();
};

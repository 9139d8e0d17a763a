#pragma once

#include <windows.h>

// The menu manager of the tray and owner-drawn menus (one per module). For
// now it owns no menu window.
class CMenuMgr {
public:
    // The manager, created on first use.
    static CMenuMgr& GetInstance();
    // Whether GetInstance has ever been called.
    static bool WasCreated();
    // The hidden menu window, or null.
    HWND GetMenuWindow() const { return nullptr; }
    // Tells the menu window to cancel menu mode (WM_CANCELMODE).
    void CancelMenuMode();
    // Cancels menu mode and destroys the menu window.
    void Uninit();

private:
    CMenuMgr() = default;
};

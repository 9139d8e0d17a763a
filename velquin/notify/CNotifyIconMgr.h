#pragma once

#include <windows.h>

// The tray-icon manager. Until the tray is built it creates no window and no
// notification-area icon.
class CNotifyIconMgr {
public:
    // Creates the hidden window and adds the icon; true on success.
    bool Create() { return true; }
    // Removes the icon.
    void Remove() {}
    // The hidden window, or null.
    HWND GetHwnd() const { return nullptr; }
    // The icon resource it shows (0 without an icon), and a change of it.
    int GetIconId() const { return 0; }
    void SetIcon(int /*id*/) {}
};

#pragma once

#include <windows.h>

// Restores a minimized or maximized top window and centres it on its parent
// or owner (on its monitor's work area without one). Nothing for a handle
// that is not a window.
inline void RestoreAndCenterWindow(HWND window) {
    if (!window || !IsWindow(window)) return;
    if (IsIconic(window) || IsZoomed(window)) ShowWindow(window, SW_RESTORE);
    HWND reference = GetParent(window);
    if (!reference) reference = GetWindow(window, GW_OWNER);
    RECT area = {};
    if (reference && IsWindowVisible(reference) && !IsIconic(reference)) {
        GetWindowRect(reference, &area);
    } else {
        MONITORINFO info = {sizeof(info)};
        GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &info);
        area = info.rcWork;
    }
    RECT rect = {};
    GetWindowRect(window, &rect);
    const int width = rect.right - rect.left, height = rect.bottom - rect.top;
    SetWindowPos(window, nullptr, area.left + (area.right - area.left - width) / 2,
                 area.top + (area.bottom - area.top - height) / 2, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

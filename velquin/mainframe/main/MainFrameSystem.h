#pragma once

#include <windows.h>

#include <cstdint>

// What the main frame asks of the system: the taskbar button's overlay and
// flashing, the free space of the system drive, how long the user has been
// idle, whether the session is locked and whether the network is up. Tests
// install a scripted one. UI thread only.
class IMainFrameSystem {
public:
    virtual ~IMainFrameSystem() = default;
    // Makes the taskbar button's interface ready for `window` (after the
    // shell's "TaskbarButtonCreated"); false when there is none.
    virtual bool InitTaskbar(HWND window) = 0;
    virtual void ReleaseTaskbar(HWND window) = 0;
    // Sets (null icon: clears) the taskbar button's overlay.
    virtual void SetOverlayIcon(HWND window, HICON icon, const wchar_t* description) = 0;
    // FlashWindowEx with `flags` (0 stops) and `count`.
    virtual void FlashTaskbar(HWND window, DWORD flags, UINT count) = 0;
    // Free bytes on the system drive; false when it cannot be read.
    virtual bool GetSystemDriveFreeBytes(uint64_t& bytes) = 0;
    // Milliseconds since the last user input.
    virtual DWORD GetIdleMilliseconds() = 0;
    virtual bool IsSessionLocked() = 0;
    virtual bool IsNetworkAlive() = 0;
};

// The system the main frame uses now (the real one unless a test installed
// its own).
IMainFrameSystem& GetMainFrameSystem();
// Installs `system` (not owned; null restores the real one); returns the
// previous one (null for the real one).
IMainFrameSystem* SetMainFrameSystem(IMainFrameSystem* system);

// The idle time from a tick count and the last input's tick: 0 when the
// input looks newer than now by less than half the tick range, else the
// wrapped difference.
DWORD IdleMillisecondsBetween(DWORD now, DWORD lastInput);

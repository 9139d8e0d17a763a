#pragma once

#include <windows.h>
#include <shellapi.h>

// The few shell and input calls of the notification surfaces, behind one
// interface so that tests can refuse an icon, play an Explorer restart or
// watch a foreground change without the desktop taking part. UI thread only.
class IShellServices {
public:
    virtual ~IShellServices() = default;
    // Shell_NotifyIconW; FALSE when the shell refused (see LastNotifyIconError).
    virtual BOOL NotifyIcon(DWORD message, NOTIFYICONDATAW* data) = 0;
    // The thread's last error right after a refused NotifyIcon.
    virtual DWORD LastNotifyIconError() = 0;
    // SHAppBarMessage.
    virtual UINT_PTR AppBarMessage(DWORD message, APPBARDATA* data) = 0;
    // Waits; a double returns at once and records the wait.
    virtual void Sleep(DWORD milliseconds) = 0;
    // A mouse move of zero pixels: wakes a sleeping display or screen saver.
    virtual void MoveMouseByZero() = 0;
    // Brings the window to the foreground (ForceForegroundWindow).
    virtual BOOL ForceForeground(HWND window, bool attachInput) = 0;
};

// The services in use: the real ones unless a test put a double in place.
IShellServices& GetShellServices();
// Puts `services` in place (borrowed: it must outlive its use); null puts the
// real ones back. Returns what was in place before, null for the real ones.
IShellServices* SetShellServices(IShellServices* services);

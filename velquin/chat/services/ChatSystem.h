#pragma once

#include <windows.h>
#include <commdlg.h>
#include <shlobj.h>

struct ITaskbarList4;

// The system calls of the chat services that a test cannot watch on a real
// screen or speaker: the new-message sound, window flashing, the window
// under a point, the user's idle time, the save and open-with dialogs, the
// taskbar button's overlay. The real ones serve unless a test installs its
// own.
// UI thread only.
class IChatSystem {
public:
    virtual ~IChatSystem() = default;
    virtual BOOL PlaySoundResource(HMODULE module, const wchar_t* name, DWORD flags);
    virtual BOOL FlashWindow(const FLASHWINFO& info);
    virtual HWND WindowFromPoint(POINT point);
    // Milliseconds of the system tick count, and of the last user input
    // (false when it cannot be read).
    virtual DWORD GetTickCount();
    virtual bool GetLastInputTick(DWORD& out);
    virtual BOOL GetSaveFileName(OPENFILENAMEW& request);
    // SHOpenWithDialog, looked up by name in Shell32.dll (E_NOTIMPL when the
    // system has none).
    virtual HRESULT ShowOpenWithDialog(HWND owner, const OPENASINFO& info);
    // The taskbar's button interface (Windows 7 and later), created and
    // initialised; null when the system has none. Released with
    // ReleaseTaskbarList.
    virtual ITaskbarList4* CreateTaskbarList();
    virtual void ReleaseTaskbarList(ITaskbarList4* list);
    // Sets (null icon: clears) the overlay over `window`'s taskbar button.
    virtual HRESULT SetOverlayIcon(ITaskbarList4* list, HWND window, HICON icon, const wchar_t* description);
};

// The installed system calls.
IChatSystem& GetChatSystem();
// Installs `system` (not owned; null restores the real calls); returns the
// previous one (null for the real calls).
IChatSystem* SetChatSystem(IChatSystem* system);

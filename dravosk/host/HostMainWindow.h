#pragma once
#include <windows.h>

#include "host/HostMessages.h"

// The invisible window on the main thread through which every session and
// remote-control operation runs, one call at a time.
class HostMainWindow {
public:
    // Creates the window on first use (on the calling thread); returns its
    // handle, or null when creation failed.
    static HWND Get();
    // The window if it exists; never creates it (callers on other threads).
    static HWND Handle();
    // Destroys the window (tests); the next Get creates it again.
    static void Reset();

    // The window procedure's message handling, callable directly in tests.
    static LRESULT OnMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
};

// Sends a session message with wParam = context; a null context sends
// nothing and returns 0, except for the open-session message.
LRESULT SendToSession(UINT message, void* context, const void* args);
// The same for the remote-control messages (1136, 1137, 1139).
LRESULT SendToRemoteControl(UINT message, void* context, const void* args);

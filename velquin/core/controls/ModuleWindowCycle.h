#pragma once

#include <windows.h>

// F6 cycling between the module's top-level windows (the navigable pop-up
// list of the keyboard navigation).

// A window, visible, not minimized and not a child window.
bool IsCyclableWindow(HWND window);

// The window F6 brings forward from `current`: the next cyclable window of
// the list after it (forward) or the one before it (backward), wrapping
// round once; `current` itself when it is the only one; null when none. A
// window not in the list counts as past the end (forward) or before the
// start (backward).
HWND FindNextModuleWindow(HWND current, bool forward);

#pragma once

#include <windows.h>

// The next (or previous) top-level window of the module after `from` in the
// module's window cycle, or null when there is none.
HWND FindNextModuleWindow(HWND from, bool forward);

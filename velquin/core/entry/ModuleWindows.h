#pragma once

#include <windows.h>

// Windows whose window procedure lies in `module`'s image or that were made
// with its instance, among the calling thread's top-level and message-only
// windows. Once the module's code is gone such a window would run freed
// code on its next message.
int CountModuleWindows(HMODULE module);

// Destroys every such window of the calling thread; returns how many were
// destroyed (one debug line when there were any).
int DestroyModuleWindows(HMODULE module);

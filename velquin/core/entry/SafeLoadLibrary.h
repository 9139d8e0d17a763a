#pragma once

#include <windows.h>

// Loads a DLL only after its Authenticode signature checked out and one of
// its signers is the product's publisher (the build setting
// VQ_PUBLISHER_NAME). A relative path is taken in the host executable's
// folder, and exactly the path that was checked is loaded. Returns the
// handle or null; the thread's last error says why: 87 no path, 120 no
// loading function, 577 the file failed the check, else the loader's error.
HMODULE SafeLoadLibrary(const wchar_t* path);

// The same check against another expected publisher (tests).
HMODULE SafeLoadLibraryFrom(const wchar_t* path, const wchar_t* publisher);

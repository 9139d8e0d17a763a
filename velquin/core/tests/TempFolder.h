#pragma once

#include <windows.h>

#include <string>

#include "TestPaths.h"

// A fresh temporary folder as an absolute path (ending in a backslash), so
// that loaders and profile functions, which treat relative paths their own
// way, see the folder the test made.
inline std::wstring AbsoluteTempDir(const wchar_t* tag) {
    const std::wstring dir = vqtest::MakeTempDir(tag);
    wchar_t full[MAX_PATH] = {};
    const DWORD n = GetFullPathNameW(dir.c_str(), MAX_PATH, full, nullptr);
    return (n > 0 && n < MAX_PATH) ? std::wstring(full) : dir;
}

// Creates (or empties) the file at `path`; false when it cannot.
inline bool TouchFile(const std::wstring& path) {
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    CloseHandle(file);
    return true;
}

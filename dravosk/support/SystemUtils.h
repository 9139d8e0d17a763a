#pragma once
#include <windows.h>

#include <string>

// Small, stateless services shared across the capture host.

// major * 10 + minor of the running Windows (100 for Windows 10); 0 when it
// cannot be read. Cached after the first call; `display` receives the text
// form ("Microsoft Windows 10 (build n), 64-bit") when given.
int GetOsVersionCode(wchar_t* display = nullptr, size_t displayChars = 0);
// Tests: act as the system of `code` (0: read the running system again).
void SetOsVersionCodeForTests(int code);
// Code above 61, or 61 with desktop composition on.
bool IsOsAtLeast7Composited();

// Parent of `pid` (0: this process); 0 on any failure.
DWORD GetParentProcessId(DWORD pid);
// Full image path of a process; false when it cannot be read.
bool GetProcessImagePath(DWORD pid, wchar_t* buffer, DWORD chars);
bool GetWindowImagePath(HWND window, wchar_t* buffer, DWORD chars);
DWORD GetWindowProcessId(HWND window);
bool IsSameThreadWindow(HWND a, HWND b);
// The process token's user is LocalSystem (S-1-5-18).
bool IsLocalSystem();
// Handle (SYNCHRONIZE) to dwm.exe of this Windows session, null when none.
HANDLE OpenDwmProcess(DWORD* pid);
// Name of the current input desktop ("Default" normally).
bool GetInputDesktopName(char* buffer, DWORD bytes);
bool CompareStringNoCase(const wchar_t* a, const wchar_t* b);
// Last occurrence of `pattern` in `text`, or null.
const wchar_t* FindLastSubstring(const wchar_t* text, const wchar_t* pattern);
// An event object this process may set and wait on (what SetEvent and a
// wait accept): not a pseudo handle, not another kind of object.
bool IsSettableEvent(HANDLE handle);
// The argument after the first one equal to `option`; null when the option
// is absent or is the last argument.
const wchar_t* FindArgValue(int argc, wchar_t** argv, const wchar_t* option);

// Version resource of a file: what & 1 gives "%d.%d.%d.%04d" at byte 0 of
// `out` (wide), what & 2 the 8-bit FileDescription at byte 64. `out` holds
// 320 bytes.
bool GetFileVersionStrings(const wchar_t* path, int what, unsigned char out[320]);
// The four numbers of the fixed file version; false without a version.
bool GetFileVersionNumbers(const wchar_t* path, WORD out[4]);
// A library from the executable's folder, loaded only when it passes the
// trust check (cache only, no version floor); null otherwise.
HMODULE LoadTrustedLibrary(const wchar_t* fileName);
// Writes a .bmp file from a bitmap header and its pixels.
bool WriteBitmapFile(const BITMAPINFOHEADER* header, const wchar_t* fileName, const void* pixels);
// Loads `library`, calls its `name` with no arguments and frees it.
bool CallLibraryFunction(const wchar_t* library, const char* name);

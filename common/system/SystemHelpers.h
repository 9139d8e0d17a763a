#pragma once
#include <windows.h>

// Small free helpers shared by the programs: text conversions, Windows
// version tests and the disk-full test. No state is kept.
//
// Every converted text is a new zero-terminated buffer allocated with new[];
// the caller releases it with delete[]. No input gives no result.

// Wide text to the ANSI code page (4 bytes per character plus 1, zeroed).
char* WideToMultiByte(const wchar_t* text);
// ANSI code page to wide text (byte length plus 1 characters, zeroed).
wchar_t* MultiByteToWideString(const char* text);
// Wide text to UTF-8 stored in *out; returns the converted length in bytes.
// An empty or missing text leaves *out untouched and returns 0.
int Utf8FromWide(const wchar_t* text, char** out);
// UTF-8 to wide text stored in *out; an empty or missing text leaves *out
// untouched. Returns the length in characters (0 when nothing was stored).
int WideFromUtf8(const char* text, wchar_t** out);

// Not NT, or NT below major version 6. A failed query gives false.
bool IsPreVistaSystem();
// A test for at least 6.0 fails with the old-Windows-version error.
bool IsOlderThanVista();
// Version 6.1 or later through system version verification.
bool IsWin7OrLater();
// The kernel's own version query says 6.1 or later; missing query: false.
bool IsWin7OrLaterRtl();
// Stores major, minor and platform id; false when the query fails.
bool GetWindowsVersion(DWORD* major, DWORD* minor, DWORD* platformId);

// True when the thread's last error is ERROR_DISK_FULL (112).
bool IsDiskFull();

#pragma once
#include <windows.h>

// Entry points of the resource library as the host binds them by name:
// start on a resource module in a language (non-zero on success), stop,
// and copy string `id` (returns the characters copied, 0 when none).
typedef int (*SendrelStartupExFn)(HMODULE resourceModule, LANGID language);
typedef void (*SendrelShutdownFn)();
typedef int (*LoadStringFromResFn)(UINT id, wchar_t* buffer, int chars);

// Resource string `id` into `buffer` (at most 128 UTF-16 units including
// the NUL): from the localized resources, loaded on first use through the
// trust check, else from the program's own string table. Returns the
// number of characters copied.
int LoadResourceString(UINT id, wchar_t* buffer, int chars);
// Whether the localized resources are in use.
bool IsResourceLibraryLoaded();
// The language the resources are started with: "com.client.langid" of
// section "KovranoChat" in <user folder>\data\Kovrano.ini, defaulting to
// the user's UI language; 1033 when no folder is known.
LANGID ReadResourceLanguage();
// Calls the library's shutdown entry once when it was started.
void ShutdownResourceLibrary();

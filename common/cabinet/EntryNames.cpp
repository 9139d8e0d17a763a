#include <windows.h>

#include <cwchar>

#include "EntryNames.h"

bool IsSafeEntryName(const wchar_t* name) {
    if (!name || !*name) return false;
    if (name[0] == L'\\' || name[0] == L'/') return false;
    if (wcschr(name, L':')) return false;  // drive letters and alternate streams
    const wchar_t* part = name;
    for (const wchar_t* p = name;; ++p) {
        if (*p == L'\\' || *p == L'/' || *p == 0) {
            if (p - part == 2 && part[0] == L'.' && part[1] == L'.') return false;
            if (*p == 0) break;
            part = p + 1;
        }
    }
    return true;
}

bool FitsPathLimit(const wchar_t* fullPath, bool folder) {
    size_t limit = folder ? MAX_PATH - 12 : MAX_PATH - 1;  // CreateDirectory keeps room for an 8.3 name
    return fullPath && wcslen(fullPath) <= limit;
}

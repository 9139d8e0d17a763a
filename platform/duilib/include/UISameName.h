#pragma once

#include <windows.h>

namespace DuiLib {

// Names (attributes, interfaces, classes) compared without regard to ASCII
// case; a null name matches nothing. Much cheaper than _wcsicmp, which goes
// through the locale on every character.
inline bool SameName(LPCTSTR a, LPCTSTR b)
{
    if (!a || !b) return false;
    for (;; ++a, ++b) {
        wchar_t x = *a, y = *b;
        if (x >= L'A' && x <= L'Z') x = static_cast<wchar_t>(x - L'A' + L'a');
        if (y >= L'A' && y <= L'Z') y = static_cast<wchar_t>(y - L'A' + L'a');
        if (x != y) return false;
        if (!x) return true;
    }
}

} // namespace DuiLib

#include "UIlib.h"
#include "core/UIParse.h"
#include <cwchar>
#include <cwctype>

namespace DuiLib {
namespace UIParse {

DWORD Color(LPCTSTR s)
{
    if (!s) return 0;
    while (iswspace(*s)) ++s;
    if (*s == L'#') {
        size_t len = wcslen(s + 1);
        DWORD v = static_cast<DWORD>(wcstoul(s + 1, nullptr, 16));
        return len <= 6 ? (v | 0xFF000000) : v;
    }
    if (s[0] == L'0' && (s[1] == L'x' || s[1] == L'X')) return static_cast<DWORD>(wcstoul(s + 2, nullptr, 16));
    return static_cast<DWORD>(wcstoul(s, nullptr, 10));
}

int Int(LPCTSTR s)
{
    return s ? static_cast<int>(wcstol(s, nullptr, 10)) : 0;
}

double Double(LPCTSTR s)
{
    return s ? wcstod(s, nullptr) : 0.0;
}

bool Bool(LPCTSTR s)
{
    return s && (UIParse::SameName(s, L"true") || wcscmp(s, L"1") == 0);
}

RECT Rect(LPCTSTR s)
{
    RECT rc = {0, 0, 0, 0};
    if (!s) return rc;
    LONG* parts[4] = {&rc.left, &rc.top, &rc.right, &rc.bottom};
    wchar_t* end = nullptr;
    for (int i = 0; i < 4 && *s; ++i) {
        *parts[i] = wcstol(s, &end, 10);
        if (end == s) break;
        s = end;
        while (*s == L',' || iswspace(*s)) ++s;
    }
    return rc;
}

SIZE Size(LPCTSTR s)
{
    RECT rc = Rect(s);
    SIZE sz = {rc.left, rc.top};
    return sz;
}

} // namespace UIParse
} // namespace DuiLib

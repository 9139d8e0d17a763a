#pragma once
#include <windows.h>
#include <string>

namespace DuiLib {

// Value parsers shared by attribute tables and the image-string parser.
namespace UIParse {
// "#AARRGGBB", "#RRGGBB" (opaque), "0xAARRGGBB" or decimal.
DWORD Color(LPCTSTR s);
int Int(LPCTSTR s);
double Double(LPCTSTR s);
bool Bool(LPCTSTR s);
// "l,t,r,b" (missing parts 0).
RECT Rect(LPCTSTR s);
SIZE Size(LPCTSTR s);
// Names compared without regard to ASCII case (interface and class names);
// a null name matches nothing. Much cheaper than _wcsicmp, which goes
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
// Splits `name="value" name='value'` lists; calls fn(name, value) in order.
template <class Fn>
void ForEachPair(LPCTSTR list, Fn fn)
{
    if (!list) return;
    const wchar_t* p = list;
    for (;;) {
        while (*p && (iswspace(*p) || *p == L',')) ++p;
        if (!*p) return;
        std::wstring name;
        while (*p && *p != L'=' && !iswspace(*p)) name += *p++;
        while (*p && iswspace(*p)) ++p;
        if (*p != L'=') return;
        ++p;
        while (*p && iswspace(*p)) ++p;
        if (*p != L'"' && *p != L'\'') return;
        wchar_t q = *p++;
        std::wstring value;
        while (*p && *p != q) value += *p++;
        if (*p != q) return;
        ++p;
        fn(name, value);
    }
}
} // namespace UIParse

} // namespace DuiLib

#pragma once
#include <windows.h>
#include <string>

#include "UISameName.h"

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
// Names compared without regard to ASCII case (see UISameName.h).
using DuiLib::SameName;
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

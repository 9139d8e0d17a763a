#pragma once
#include <windows.h>

namespace DuiLib {

// A 32-bit top-down DIB section of cx x cy; bits receives its pixels.
// Null on failure. The caller deletes it.
inline HBITMAP CreateDib32(HDC hDC, int cx, int cy, void** bits)
{
    BITMAPINFO bmi = {};
    bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bmi.bmiHeader.biWidth = cx;
    bmi.bmiHeader.biHeight = -cy;
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 32;
    return ::CreateDIBSection(hDC, &bmi, DIB_RGB_COLORS, bits, nullptr, 0);
}

} // namespace DuiLib

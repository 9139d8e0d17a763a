#pragma once
#include <windows.h>

#include <string>

// Small region and window helpers of the share-region computation.
namespace region_utils {

inline HRGN NewRegion() { return CreateRectRgn(0, 0, 0, 0); }

// A missing or empty region.
inline bool Empty(HRGN r) {
    RECT b;
    return !r || GetRgnBox(r, &b) <= NULLREGION;
}

// Bounding box; empty for an empty region.
inline RECT Box(HRGN r) {
    RECT b = {};
    if (GetRgnBox(r, &b) <= NULLREGION) b = RECT{};
    return b;
}

inline void AndRect(HRGN r, const RECT& rect) {
    HRGN c = CreateRectRgnIndirect(&rect);
    CombineRgn(r, r, c, RGN_AND);
    DeleteObject(c);
}

// Visible, with a readable, non-empty window rectangle.
inline bool IsVisibleNonEmpty(HWND w) {
    RECT r;
    return IsWindowVisible(w) && GetWindowRect(w, &r) && !IsRectEmpty(&r);
}

inline std::wstring ClassOf(HWND w) {
    wchar_t name[257] = {};
    GetClassNameW(w, name, 257);
    return name;
}

}  // namespace region_utils

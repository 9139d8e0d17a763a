#pragma once

#include <windows.h>

#include <gdiplus.h>

// Adds to `path` a closed rounded rectangle at (x, y) of w x h whose four
// corners are quarter arcs of `radius` (a radius of half the height makes a
// pill).
inline void AddRoundRectPath(Gdiplus::GraphicsPath& path, float x, float y, float w, float h, float radius) {
    const float d = radius * 2;
    path.AddArc(x, y, d, d, 180.0f, 90.0f);
    path.AddArc(x + w - d, y, d, d, 270.0f, 90.0f);
    path.AddArc(x + w - d, y + h - d, d, d, 0.0f, 90.0f);
    path.AddArc(x, y + h - d, d, d, 90.0f, 90.0f);
    path.CloseFigure();
}

#pragma once

#include <windows.h>

// A window that paints its own background under a transparent container.
class ITransParentWnd {
public:
    virtual ~ITransParentWnd() = default;
    // Paints the window's background into `dc`; `paint` is the area being
    // painted (implementations may paint more).
    virtual void PaintBackground(HDC dc, const RECT& paint) = 0;
};

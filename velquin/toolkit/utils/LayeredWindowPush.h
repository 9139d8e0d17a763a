#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>

// One bitmap pushed to a layered window: its top-down 32-bit premultiplied
// pixels (BGRA in memory), its size and the constant alpha.
struct LayeredPush {
    HWND window = nullptr;
    const uint32_t* pixels = nullptr;
    SIZE size = {0, 0};
    BYTE alpha = 255;
};

// Hands a painted 32-bit bitmap (selected into `memoryDc`, top-down pixels
// at `pixels`) to a layered window with per-pixel alpha at `position`
// (screen pixels; null keeps the window where it is). The one place the
// module's own layered windows call UpdateLayeredWindow; true on success.
bool PushLayeredWindow(HWND window, HDC memoryDc, const uint32_t* pixels, SIZE size, const POINT* position,
                       BYTE alpha);

// Sees every pushed bitmap before it goes to the window (tests and figures;
// the pixels are valid only during the call). An empty function removes it.
void SetLayeredPushObserver(std::function<void(const LayeredPush&)> observer);

// GDI writes leave the alpha byte of a 32-bit bitmap at 0: a pixel with
// colour but no alpha can only come from GDI drawing over the opaque parts
// of a menu or frame, so it becomes opaque.
void FixGdiAlpha(uint32_t* pixels, size_t count);

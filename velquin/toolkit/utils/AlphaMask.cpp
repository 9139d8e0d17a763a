#include "utils/AlphaMask.h"

#include <windows.h>

#include <gdiplus.h>

#include <cstdint>

bool CopyAlphaFromMask(Gdiplus::Bitmap& target, Gdiplus::Bitmap& mask, bool halve) {
    const int width = static_cast<int>(target.GetWidth()), height = static_cast<int>(target.GetHeight());
    if (static_cast<int>(mask.GetWidth()) != width || static_cast<int>(mask.GetHeight()) != height) return false;
    Gdiplus::Rect all(0, 0, width, height);
    Gdiplus::BitmapData targetBits, maskBits;
    if (target.LockBits(&all, Gdiplus::ImageLockModeRead | Gdiplus::ImageLockModeWrite, PixelFormat32bppARGB,
                        &targetBits) != Gdiplus::Ok)
        return false;
    if (mask.LockBits(&all, Gdiplus::ImageLockModeRead, PixelFormat32bppARGB, &maskBits) != Gdiplus::Ok) {
        target.UnlockBits(&targetBits);
        return false;
    }
    for (int y = 0; y < height; ++y) {
        auto* t = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(targetBits.Scan0) + y * targetBits.Stride);
        auto* m = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(maskBits.Scan0) + y * maskBits.Stride);
        for (int x = 0; x < width; ++x) {
            uint32_t alpha = m[x] >> 24;
            if (halve) alpha /= 2;
            t[x] = (t[x] & 0x00FFFFFFu) | (alpha << 24);
        }
    }
    mask.UnlockBits(&maskBits);
    target.UnlockBits(&targetBits);
    return true;
}

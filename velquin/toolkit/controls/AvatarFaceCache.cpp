#include "controls/AvatarFaceCache.h"

#include <gdiplus.h>

#include <cstring>

#include "utils/UIFileUtils.h"

bool AvatarFaceCache::Ensure(int width, int height, unsigned long long key,
                             const std::function<void(Gdiplus::Graphics&)>& render) {
    if (valid_ && width == width_ && height == height_ && key == key_) return true;
    valid_ = false;
    if (width <= 0 || height <= 0 || !dib_.Create(height, nullptr, width)) return false;
    EnsureGdiplusStarted();
    std::memset(dib_.Bits(), 0, static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    {
        Gdiplus::Bitmap surface(width, height, width * 4, PixelFormat32bppPARGB, static_cast<BYTE*>(dib_.Bits()));
        Gdiplus::Graphics graphics(&surface);
        graphics.SetSmoothingMode(Gdiplus::SmoothingModeHighQuality);
        graphics.SetCompositingQuality(Gdiplus::CompositingQualityHighQuality);
        graphics.SetInterpolationMode(Gdiplus::InterpolationModeHighQualityBicubic);
        render(graphics);
    }
    width_ = width;
    height_ = height;
    key_ = key;
    valid_ = true;
    return true;
}

void AvatarFaceCache::Draw(HDC dc, int x, int y) const {
    if (!valid_ || !dc) return;
    HDC source = ::CreateCompatibleDC(dc);
    HGDIOBJ old = ::SelectObject(source, dib_.Bitmap());
    BLENDFUNCTION blend = {AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    ::AlphaBlend(dc, x, y, width_, height_, source, 0, 0, width_, height_, blend);
    ::SelectObject(source, old);
    ::DeleteDC(source);
}

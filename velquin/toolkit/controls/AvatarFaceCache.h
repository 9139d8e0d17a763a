#pragma once

#include <windows.h>

#include <functional>

#include "utils/UIWindowUtils.h"

namespace Gdiplus {
class Graphics;
}

// One pre-multiplied 32-bit picture an avatar draws at every paint (its
// rounded picture, its colour tile, its badge ring), drawn with AlphaBlend:
// GDI+ runs once when the picture changes, not at each paint.
class AvatarFaceCache {
public:
    // Makes the picture again when its size or key changed: `render` draws
    // on a cleared (transparent) surface of width x height.
    bool Ensure(int width, int height, unsigned long long key, const std::function<void(Gdiplus::Graphics&)>& render);
    void Draw(HDC dc, int x, int y) const;
    void Reset() { valid_ = false; }
    bool IsValid() const { return valid_; }

private:
    DibSection32 dib_;
    int width_ = 0;
    int height_ = 0;
    unsigned long long key_ = 0;
    bool valid_ = false;
};

#pragma once

#include <windows.h>

#include <functional>
#include <memory>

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
    // The same for a picture that its size and `key` tell entirely (a colour
    // tile, a badge ring): avatars asking for the same one draw one bitmap,
    // made by the first while any holds it (a bitmap is a call to the window
    // server to make). The last few made stay kept when no avatar holds
    // them, so a page opened again does not render its tiles again.
    bool EnsureShared(int width, int height, unsigned long long key,
                      const std::function<void(Gdiplus::Graphics&)>& render);
    void Draw(HDC dc, int x, int y) const;
    void Reset() { face_.reset(); }
    bool IsValid() const { return face_ != nullptr; }

private:
    struct Face {
        Face() = default;
        ~Face();
        Face(const Face&) = delete;
        Face& operator=(const Face&) = delete;
        DibSection32 dib;
        int width = 0;
        int height = 0;
        unsigned long long key = 0;
        bool shared = false;
        // A shared face keeps its bitmap selected in a memory DC of its
        // own: each avatar's paint then only blends.
        HDC dc = nullptr;
        HGDIOBJ oldBitmap = nullptr;
    };
    bool Holds(int width, int height, unsigned long long key, bool shared) const;
    static std::shared_ptr<Face> Make(int width, int height, unsigned long long key,
                                      const std::function<void(Gdiplus::Graphics&)>& render);
    std::shared_ptr<const Face> face_;
};

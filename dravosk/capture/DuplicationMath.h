#pragma once
#include <windows.h>

#include <cstdint>

// Rectangle and vertex arithmetic of desktop duplication under the
// output's rotation (1 identity, 2 90, 3 180, 4 270 degrees).
struct DuplicationVertex {
    float x, y, z;
    float u, v;
};

// Source and destination of one move; false (both empty) for an unknown rotation.
bool RotateMove(int rotation, POINT source, const RECT& destination, int texWidth, int texHeight, RECT* src,
                RECT* dst);
// Destination of a dirty rectangle on the desktop copy.
RECT RotateDirty(int rotation, const RECT& dirty, int texWidth, int texHeight);
// The area of the desktop image that lands on `monitorRect` of the desktop
// copy: the inverse of RotateDirty.
RECT UnrotateRect(int rotation, const RECT& monitorRect, int texWidth, int texHeight);
// Six vertices drawing a dirty rectangle onto a monitor of the given size.
void DirtyVertices(int rotation, const RECT& dirty, int texWidth, int texHeight, int monitorWidth, int monitorHeight,
                   DuplicationVertex out[6]);
// Frame buffer bytes of the duplication capturer (staging rows may be wider).
inline uint32_t DuplicationBufferSize(int width, int height) {
    return static_cast<uint32_t>((width * 32 + 511) / 256) * 32u * static_cast<uint32_t>(height) + 12505u;
}
inline int DuplicationMaxPitch(int width) {
    return ((width * 32 + 511) / 256) * 32;
}

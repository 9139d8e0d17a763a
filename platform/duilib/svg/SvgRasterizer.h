#pragma once
// Anti-aliased rasteriser for NSVGimage: exact-area coverage per pixel,
// non-zero and even-odd fills, strokes through SvgStroker, composited
// source-over into 32-bit premultiplied BGRA.
#include <vector>

#include "SvgImage.h"

namespace DuiLib {

// Draws `image` scaled by `scale` with its top-left corner at (tx, ty) into
// `dst`, a buffer of `height` rows of `width` premultiplied BGRA pixels,
// `stride` bytes apart. Draws over what is there. Null or empty input
// draws nothing.
void SvgRasterize(const NSVGimage* image, float tx, float ty, float scale, unsigned char* dst,
                  int width, int height, int stride);

// Renders the whole image at `scale` into a new transparent buffer of
// round(width * scale) x round(height * scale) pixels (stride = 4 * width).
// Empty result (and zero sizes) for a null image or a size of 0 or above
// 16384 pixels a side.
std::vector<unsigned char> SvgRasterizeToBuffer(const NSVGimage* image, float scale, int* width,
                                                int* height);

}  // namespace DuiLib

#pragma once
// Loading SVG images from the resource module, files or memory, and making
// bitmaps of them for GDI and GDI+.
#include <windows.h>

#include <memory>

#include "SvgImage.h"

namespace Gdiplus {
class Bitmap;
}

namespace DuiLib {

// Parses SVG bytes (UTF-8). Null for empty or unparsable data.
std::unique_ptr<NSVGimage> SvgLoadFromMemory(const void* data, size_t size);
// Reads the resource `name` of type `type` from `module`. Null when the
// resource is missing or does not parse.
std::unique_ptr<NSVGimage> SvgLoadFromResource(HINSTANCE module, LPCWSTR name, LPCWSTR type);
// Reads a file. Null when it cannot be read or does not parse.
std::unique_ptr<NSVGimage> SvgLoadFromFile(LPCWSTR path);

// A 32-bit top-down DIB section with the image rendered at `scale`
// (premultiplied alpha, ready for AlphaBlend). Null for an empty image.
// The caller owns the bitmap (DeleteObject).
HBITMAP SvgCreateDib(const NSVGimage* image, float scale, int* width, int* height);

// The image rendered at `scale` as a GDI+ bitmap in premultiplied ARGB.
// Null for an empty image or when GDI+ is not started. Caller deletes.
Gdiplus::Bitmap* SvgCreateGpBitmap(const NSVGimage* image, float scale);

}  // namespace DuiLib

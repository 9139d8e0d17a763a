#include "images/PictureColourAdaptation.h"

#include <gdiplus.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <new>

#include "UIlib.h"
#include "images/TPictureData.h"

namespace {

// Reads the bitmap's pixels, premultiplied, into rows packed without padding
// (the layout of the framework's image info); the bitmap's stride may differ.
bool ReadPremultiplied(Gdiplus::Bitmap& bitmap, int width, int height, BYTE* out) {
    Gdiplus::BitmapData locked = {};
    Gdiplus::Rect all(0, 0, width, height);
    if (bitmap.LockBits(&all, Gdiplus::ImageLockModeRead, PixelFormat32bppPARGB, &locked) != Gdiplus::Ok)
        return false;
    const size_t rowBytes = static_cast<size_t>(width) * 4;
    const BYTE* row = static_cast<const BYTE*>(locked.Scan0);
    for (int y = 0; y < height; ++y, row += locked.Stride) memcpy(out + y * rowBytes, row, rowBytes);
    bitmap.UnlockBits(&locked);
    return true;
}

}  // namespace

bool AdaptPictureColours(TPictureData& image, DWORD colour, int mode) {
    const int width = image.GetWidth(), height = image.GetHeight();
    if (!image.bitmap || width <= 0 || height <= 0) return false;
    const uint64_t bytes = static_cast<uint64_t>(width) * static_cast<uint64_t>(height) * 4;
    if (bytes > SIZE_MAX) return false;
    std::unique_ptr<BYTE[]> pixels(new (std::nothrow) BYTE[static_cast<size_t>(bytes)]);
    if (!pixels || !ReadPremultiplied(*image.bitmap, width, height, pixels.get())) return false;

    const BYTE red = static_cast<BYTE>(colour >> 16), green = static_cast<BYTE>(colour >> 8),
               blue = static_cast<BYTE>(colour);
    if (mode == 2)
        DuiLib::TImageInfo::GenerateImageSimilarContrast(pixels.get(), width, height, red, green, blue);
    else
        DuiLib::TImageInfo::GenerateImageHighContrast(pixels.get(), width, height, red, green, blue);

    DuiLib::TImageInfo info;
    info.pBits = pixels.get();
    info.nX = width;
    info.nY = height;
    info.bAlpha = true;
    Gdiplus::Bitmap* adapted = DuiLib::CRenderEngine::PixelBitsToGpBits(&info);
    if (!adapted) return false;
    image.ReplaceBitmap(adapted);
    return true;
}

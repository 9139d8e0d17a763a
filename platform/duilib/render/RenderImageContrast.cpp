#include "UIlib.h"
#include <algorithm>

namespace DuiLib {

namespace {
// x * y / 255, rounded, for 8-bit x and y.
inline BYTE MulDiv255(unsigned x, unsigned y)
{
    return static_cast<BYTE>((x * y + 127) / 255);
}

// Runs `recolour(pixel, a)` over every pixel; pixels are B, G, R, A bytes.
template <class F>
void ForEachPixel(LPBYTE pBits, int nWidth, int nHeight, F recolour)
{
    if (!pBits || nWidth <= 0 || nHeight <= 0) return;
    const size_t count = static_cast<size_t>(nWidth) * static_cast<size_t>(nHeight);
    for (size_t i = 0; i < count; ++i) {
        BYTE* px = pBits + i * 4;
        recolour(px, px[3]);
    }
}
} // namespace

void TImageInfo::GenerateImageHighContrast(LPBYTE pBits, int nWidth, int nHeight, BYTE r, BYTE g, BYTE b)
{
    ForEachPixel(pBits, nWidth, nHeight, [r, g, b](BYTE* px, unsigned a) {
        px[0] = MulDiv255(b, a);
        px[1] = MulDiv255(g, a);
        px[2] = MulDiv255(r, a);
    });
}

void TImageInfo::GenerateImageSimilarContrast(LPBYTE pBits, int nWidth, int nHeight, BYTE r, BYTE g, BYTE b)
{
    ForEachPixel(pBits, nWidth, nHeight, [r, g, b](BYTE* px, unsigned a) {
        // The luminance of a premultiplied pixel is its straight luminance
        // times its alpha, so scaling the colour by it keeps the pixel
        // premultiplied. GDI leaves colour in pixels of alpha 0; the cap keeps
        // those transparent.
        const unsigned luma = std::min(a, (299u * px[2] + 587u * px[1] + 114u * px[0] + 500) / 1000);
        px[0] = MulDiv255(b, luma);
        px[1] = MulDiv255(g, luma);
        px[2] = MulDiv255(r, luma);
    });
}

} // namespace DuiLib

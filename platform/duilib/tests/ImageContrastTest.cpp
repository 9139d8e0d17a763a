#include <gtest/gtest.h>
#include <gdiplus.h>
#include <iterator>
#include <memory>
#include <vector>
#include "DuiTestSupport.h"

using namespace DuiLib;

namespace {

// Premultiplied pixels as DWORDs (0xAARRGGBB), adapted with the colour
// R 0xFF, G 0x80, B 0x20.
struct ContrastCase {
    const char* what;
    DWORD in;
    DWORD high;
    DWORD similar;
};

const ContrastCase kCases[] = {
    {"opaque white", 0xFFFFFFFF, 0xFFFF8020, 0xFFFF8020},
    {"opaque black", 0xFF000000, 0xFFFF8020, 0xFF000000},
    {"opaque dark grey", 0xFF404040, 0xFFFF8020, 0xFF402008},
    {"opaque red, by its luminance", 0xFFFF0000, 0xFFFF8020, 0xFF4C260A},
    {"half-covered grey", 0x80404040, 0x80804010, 0x80402008},
    {"quarter-covered colour", 0x40200810, 0x40402008, 0x40100802},
    {"transparent", 0x00000000, 0x00000000, 0x00000000},
    {"transparent with colour left by GDI", 0x00FFFFFF, 0x00000000, 0x00000000},
};

std::vector<DWORD> Inputs()
{
    std::vector<DWORD> pixels;
    for (const ContrastCase& c : kCases) pixels.push_back(c.in);
    return pixels;
}

} // namespace

TEST(ImageContrast, RecoloursEveryPixelAndKeepsItsAlpha)
{
    // One image of two rows, so the whole buffer is walked, not a row.
    const int width = static_cast<int>(std::size(kCases)) / 2;
    std::vector<DWORD> high = Inputs(), similar = Inputs();
    TImageInfo::GenerateImageHighContrast(reinterpret_cast<LPBYTE>(high.data()), width, 2, 0xFF, 0x80, 0x20);
    TImageInfo::GenerateImageSimilarContrast(reinterpret_cast<LPBYTE>(similar.data()), width, 2, 0xFF, 0x80, 0x20);
    for (size_t i = 0; i < std::size(kCases); ++i) {
        SCOPED_TRACE(kCases[i].what);
        EXPECT_EQ(high[i], kCases[i].high);
        EXPECT_EQ(similar[i], kCases[i].similar);
    }
}

TEST(ImageContrast, EmptyImagesAreLeftAlone)
{
    std::vector<DWORD> pixels = Inputs();
    TImageInfo::GenerateImageHighContrast(reinterpret_cast<LPBYTE>(pixels.data()), 0, 2, 1, 2, 3);
    TImageInfo::GenerateImageSimilarContrast(reinterpret_cast<LPBYTE>(pixels.data()), 4, -1, 1, 2, 3);
    TImageInfo::GenerateImageHighContrast(nullptr, 4, 2, 1, 2, 3);
    EXPECT_EQ(pixels, Inputs());
}

TEST(ImageContrast, AdaptedPixelsBecomeAPremultipliedBitmap)
{
    Gdiplus::GdiplusStartupInput input;
    ULONG_PTR token = 0;
    ASSERT_EQ(Gdiplus::Ok, Gdiplus::GdiplusStartup(&token, &input, nullptr));
    {
        DWORD pixels[2] = {0xFFFFFFFF, 0x80404040};
        TImageInfo::GenerateImageHighContrast(reinterpret_cast<LPBYTE>(pixels), 2, 1, 0xFF, 0x80, 0x20);
        TImageInfo info;
        info.pBits = reinterpret_cast<LPBYTE>(pixels);
        info.nX = 2;
        info.nY = 1;
        std::unique_ptr<Gdiplus::Bitmap> bitmap(CRenderEngine::PixelBitsToGpBits(&info));
        ASSERT_TRUE(bitmap != nullptr);
        EXPECT_EQ(PixelFormat32bppPARGB, bitmap->GetPixelFormat());
        Gdiplus::Color c;
        bitmap->GetPixel(0, 0, &c);
        EXPECT_EQ(0xFFFF8020u, c.GetValue());
        bitmap->GetPixel(1, 0, &c);  // read back straight
        EXPECT_EQ(0x80, c.GetA());
        EXPECT_NEAR(0xFF, c.GetR(), 1);
        EXPECT_NEAR(0x80, c.GetG(), 1);
        EXPECT_NEAR(0x20, c.GetB(), 1);
    }
    Gdiplus::GdiplusShutdown(token);
}

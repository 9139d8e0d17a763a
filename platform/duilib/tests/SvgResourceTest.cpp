// SVG images from resources and files, made into GDI and GDI+ bitmaps.
#include <gtest/gtest.h>

#include <windows.h>
#include <gdiplus.h>

#include "svg/SvgResource.h"

using namespace DuiLib;

namespace {

const char kIcon[] = "<svg width='4' height='2'><rect width='2' height='2' fill='#FF0000'/></svg>";

unsigned int DibPixel(HBITMAP bmp, int x, int y) {
    DIBSECTION ds = {};
    if (GetObjectW(bmp, sizeof(ds), &ds) != sizeof(ds) || !ds.dsBm.bmBits) return 0xDEADBEEF;
    const unsigned char* p = static_cast<const unsigned char*>(ds.dsBm.bmBits) + y * ds.dsBm.bmWidthBytes + x * 4;
    return (unsigned(p[3]) << 24) | (unsigned(p[2]) << 16) | (unsigned(p[1]) << 8) | p[0];
}

}  // namespace

TEST(SvgResource, LoadsFromTheModulesImageResources) {
    auto image = SvgLoadFromResource(GetModuleHandleW(nullptr), L"svg_test_icon.svg", L"QPIMGRES");
    ASSERT_TRUE(image != nullptr);
    EXPECT_FLOAT_EQ(8.0f, image->width);
    int w = 0, h = 0;
    HBITMAP dib = SvgCreateDib(image.get(), 1.5f, &w, &h);
    ASSERT_TRUE(dib != nullptr);
    EXPECT_EQ(12, w);
    EXPECT_EQ(12, h);
    EXPECT_EQ(0xFF0E71EBu, DibPixel(dib, 2, 11));  // top-down, left half blue
    EXPECT_EQ(0u, DibPixel(dib, 9, 0));
    DeleteObject(dib);
    EXPECT_TRUE(SvgLoadFromResource(GetModuleHandleW(nullptr), L"missing.svg", L"QPIMGRES") == nullptr);
}

TEST(SvgResource, LoadsFromFilesAndRefusesMissingOnes) {
    wchar_t dir[MAX_PATH];
    GetTempPathW(MAX_PATH, dir);
    std::wstring path = std::wstring(dir) + L"duilib_svg_test.svg";
    HANDLE f = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, f);
    DWORD written = 0;
    WriteFile(f, kIcon, DWORD(sizeof(kIcon) - 1), &written, nullptr);
    CloseHandle(f);
    auto image = SvgLoadFromFile(path.c_str());
    DeleteFileW(path.c_str());
    ASSERT_TRUE(image != nullptr);
    EXPECT_FLOAT_EQ(4.0f, image->width);
    EXPECT_TRUE(SvgLoadFromFile((std::wstring(dir) + L"no_such_icon.svg").c_str()) == nullptr);
    EXPECT_TRUE(SvgLoadFromMemory("", 0) == nullptr);
    EXPECT_TRUE(SvgCreateDib(nullptr, 1.0f, nullptr, nullptr) == nullptr);
}

TEST(SvgResource, MakesPremultipliedGdiplusBitmaps) {
    Gdiplus::GdiplusStartupInput input;
    ULONG_PTR token = 0;
    ASSERT_EQ(Gdiplus::Ok, Gdiplus::GdiplusStartup(&token, &input, nullptr));
    {
        auto image = SvgLoadFromMemory(kIcon, sizeof(kIcon) - 1);
        std::unique_ptr<Gdiplus::Bitmap> bmp(SvgCreateGpBitmap(image.get(), 2.0f));
        ASSERT_TRUE(bmp != nullptr);
        EXPECT_EQ(8u, bmp->GetWidth());
        EXPECT_EQ(4u, bmp->GetHeight());
        Gdiplus::Color c;
        bmp->GetPixel(1, 3, &c);
        EXPECT_EQ(0xFFFF0000u, c.GetValue());
        bmp->GetPixel(6, 1, &c);
        EXPECT_EQ(0u, c.GetAlpha());
    }
    Gdiplus::GdiplusShutdown(token);
}

#include <gtest/gtest.h>
#include <windows.h>

#include <gdiplus.h>

#include <cmath>
#include <string>

#include "UIlib.h"
#include "images/CQPPicture.h"
#include "images/PictureCache.h"
#include "images/TPictureData.h"
#include "TestImages.h"
#include "TestPaths.h"
#include "utils/UIFileUtils.h"

// Pictures from the resource module and from files, their caches, frames,
// nine-grid drawing, resizing and orientation.

namespace {

using tktest::WriteImage;

// A 32-bit surface to draw into and read back.
struct Surface {
    Surface(int w, int h) : width(w) {
        BITMAPINFO info = {};
        info.bmiHeader = {sizeof(BITMAPINFOHEADER), w, -h, 1, 32, BI_RGB};
        dc = CreateCompatibleDC(nullptr);
        bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, reinterpret_cast<void**>(&bits), nullptr, 0);
        old = SelectObject(dc, bitmap);
    }
    ~Surface() {
        SelectObject(dc, old);
        DeleteObject(bitmap);
        DeleteDC(dc);
    }
    DWORD At(int x, int y) const { return bits[y * width + x] & 0x00FFFFFF; }
    int width;
    HDC dc;
    HBITMAP bitmap;
    HGDIOBJ old;
    DWORD* bits = nullptr;
};

class Pictures : public ::testing::Test {
protected:
    void SetUp() override {
        // Pictures other tests of this program left in the shared cache
        // would answer in place of the ones these tests make.
        FreeAllPictures();
        dir = vqtest::MakeTempDir(L"pictures");
        resources = LoadLibraryExW((vqtest::ExeDir() + L"Palvern.dll").c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    }
    void TearDown() override {
        FreeAllPictures();
        if (resources) FreeLibrary(resources);
    }
    std::wstring dir;
    HMODULE resources = nullptr;
};

TEST_F(Pictures, ResourcePicturesAreSharedByNameInAnyCase) {
    ASSERT_NE(resources, nullptr);
    CQPPicture* upper = GetResourcePicture(resources, 1, 3, 3, 3, 3, L"AVATAR_DEFAULT.PNG");
    ASSERT_NE(upper, nullptr);
    EXPECT_GT(upper->GetFrameWidth(), 0);
    EXPECT_EQ(GetResourcePicture(resources, 1, 9, 9, 9, 9, L"avatar_default.png"), upper);
    int left = 0, top = 0, right = 0, bottom = 0;
    upper->GetCorners(&left, &top, &right, &bottom);
    EXPECT_EQ(left + top + right + bottom, 12);  // the corners of its creation
    EXPECT_EQ(GetResourcePicture(resources, 1, 0, 0, 0, 0, L""), nullptr);
    EXPECT_EQ(GetResourcePicture(resources, 1, 0, 0, 0, 0, L"no_such_image.png"), nullptr);
    EXPECT_EQ(CachedPictureCount(), 1u);
    FreeAllPictures();
    EXPECT_EQ(CachedPictureCount(), 0u);
}

TEST_F(Pictures, SvgPictureReportsItsScaledSizeAndRastersPerScaleFactor) {
    ASSERT_NE(resources, nullptr);
    CQPPicture* svg = GetResourcePicture(resources, 1, 0, 0, 0, 0, L"g_noti_warning.svg|x1.5");
    ASSERT_NE(svg, nullptr);
    EXPECT_TRUE(svg->IsSvg());
    EXPECT_EQ(svg->GetFrameWidth(), 30);  // 1.5 x 20
    EXPECT_EQ(svg->GetHeight(), 24);
    TPictureData* raster = svg->GetSvgRaster(150);
    ASSERT_NE(raster, nullptr);
    EXPECT_EQ(raster->GetWidth(), 45);  // made at 1.5 x 150 = 225 %
    EXPECT_EQ(svg->GetSvgRaster(150), raster);
}

TEST_F(Pictures, StripFramesAreChosenByIndex) {
    const std::wstring path = WriteImage(dir + L"\\strip.png", 40, 10, [](int x, int) {
        static const Gdiplus::ARGB kColours[4] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFF00};
        return kColours[x / 10];
    });
    CQPPicture* strip = GetFilePicture(4, 0, 0, 0, 0, path.c_str());
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(strip->GetFrameWidth(), 10);
    const RECT frame2 = strip->GetFrameRect(2, nullptr);
    EXPECT_EQ(frame2.left, 20);
    EXPECT_EQ(frame2.right, 30);
    const RECT frame7 = strip->GetFrameRect(7, nullptr);
    EXPECT_EQ(frame7.left, 0);
    EXPECT_EQ(frame7.right, 10);
    Surface surface(20, 20);
    strip->Draw(2, surface.dc, RECT{0, 0, 20, 20}, false, false, nullptr, 0, 1);
    EXPECT_EQ(surface.At(10, 10), 0x0000FFu);  // blue, the third frame
    EXPECT_EQ(FindCachedPicture(path.c_str(), false), strip);
    EXPECT_EQ(FindCachedPicture(path.c_str(), true), nullptr);
}

TEST_F(Pictures, NineGridKeepsCornersAndCanLeaveAHole) {
    // 30 x 30: red corners of 10, green edges, blue centre.
    const std::wstring path = WriteImage(dir + L"\\grid.png", 30, 30, [](int x, int y) -> Gdiplus::ARGB {
        const bool edgeX = x < 10 || x >= 20, edgeY = y < 10 || y >= 20;
        if (edgeX && edgeY) return 0xFFFF0000;
        return edgeX || edgeY ? 0xFF00FF00 : 0xFF0000FF;
    });
    CQPPicture* grid = GetFilePicture(1, 10, 10, 10, 10, path.c_str());
    ASSERT_NE(grid, nullptr);
    Surface surface(90, 90);
    grid->Draw(0, surface.dc, RECT{0, 0, 90, 90}, false, false, nullptr, 0, 1);
    EXPECT_EQ(surface.At(5, 5), 0xFF0000u);    // a corner stays 10 x 10
    EXPECT_EQ(surface.At(15, 5), 0x00FF00u);   // the top edge stretches
    EXPECT_EQ(surface.At(45, 45), 0x0000FFu);  // the centre
    Surface holed(90, 90);
    grid->Draw(0, holed.dc, RECT{0, 0, 90, 90}, true, false, nullptr, 0, 1);
    EXPECT_EQ(holed.At(45, 45), 0x000000u);
    EXPECT_EQ(holed.At(85, 85), 0xFF0000u);
    Surface plus(90, 90);
    grid->DrawOnDC(0, plus.dc, RECT{0, 0, 90, 90}, false, nullptr, 0, 1);
    EXPECT_EQ(plus.At(5, 5), 0xFF0000u);
    EXPECT_EQ(plus.At(45, 45), 0x0000FFu);
}

TEST_F(Pictures, ColourAdaptationRecoloursTheDrawnPixels) {
    // Dark grey, white, half-covered red, transparent.
    const std::wstring path = WriteImage(dir + L"\\adapt.png", 4, 1, [](int x, int) {
        static const Gdiplus::ARGB kPixels[4] = {0xFF404040, 0xFFFFFFFF, 0x80FF0000, 0x00000000};
        return kPixels[x];
    });
    CQPPicture* picture = GetFilePicture(1, 0, 0, 0, 0, path.c_str());
    ASSERT_NE(picture, nullptr);
    // Drawn without alpha on black, so each pixel reads back premultiplied.
    struct Step {
        const char* what;
        DWORD colour;
        int mode;
        DWORD drawn[4];
    } steps[] = {
        {"high contrast", 0x00FF8020, 1, {0xFF8020, 0xFF8020, 0x804010, 0}},
        {"similar contrast", 0x00FF8020, 2, {0x402008, 0xFF8020, 0x261305, 0}},
        {"no colour", 0, 2, {0x404040, 0xFFFFFF, 0x800000, 0}},
        {"high contrast again", 0x00FF8020, 1, {0xFF8020, 0xFF8020, 0x804010, 0}},
        {"another colour", 0x000000FF, 1, {0x0000FF, 0x0000FF, 0x000080, 0}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        Surface surface(4, 1);
        picture->Draw(0, surface.dc, RECT{0, 0, 4, 1}, false, false, nullptr, step.colour, step.mode);
        for (int x = 0; x < 4; ++x) {
            // Partly covered pixels may be rounded once more on the way to GDI.
            const DWORD got = surface.At(x, 0), want = step.drawn[x];
            for (int shift = 0; shift < 24; shift += 8)
                EXPECT_NEAR(static_cast<int>((got >> shift) & 0xFF), static_cast<int>((want >> shift) & 0xFF),
                            x == 2 ? 1 : 0)
                    << "pixel " << x << ": " << std::hex << got;
        }
    }
}

TEST_F(Pictures, SizedPictureKeepsItsFirstSize) {
    const std::wstring path = WriteImage(dir + L"\\big.png", 64, 32, [](int, int) { return 0xFF808080; });
    CQPPicture* sized = GetSizedFilePicture(20, 10, nullptr, path.c_str());
    ASSERT_NE(sized, nullptr);
    EXPECT_EQ(sized->GetFrameWidth(), 20);
    EXPECT_EQ(GetSizedFilePicture(50, 50, nullptr, path.c_str()), sized);
    EXPECT_EQ(sized->GetFrameWidth(), 20);
    EXPECT_EQ(ReloadFilePicture(true, path.c_str()), 1);
    EXPECT_EQ(sized->GetFrameWidth(), 64);  // reloaded as the file is
    RemoveFilePicture(true, path.c_str());
    EXPECT_EQ(FindCachedPicture(path.c_str(), true), nullptr);
    EXPECT_EQ(ReloadFilePicture(true, path.c_str()), 0);
}

TEST_F(Pictures, MissingOrCorruptFilesGiveNoPicture) {
    EXPECT_EQ(GetFilePicture(1, 0, 0, 0, 0, (dir + L"\\missing.png").c_str()), nullptr);
    const std::wstring corrupt = dir + L"\\corrupt.png";
    HANDLE file = CreateFileW(corrupt.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD written = 0;
    WriteFile(file, "\x89PNG not really", 15, &written, nullptr);
    CloseHandle(file);
    EXPECT_EQ(GetFilePicture(1, 0, 0, 0, 0, corrupt.c_str()), nullptr);
    const std::wstring empty = dir + L"\\empty.png";
    CloseHandle(CreateFileW(empty.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
    EXPECT_EQ(GetFilePicture(1, 0, 0, 0, 0, empty.c_str()), nullptr);
    EXPECT_EQ(CachedPictureCount(), 0u);
    TPictureData nothing;
    Surface surface(4, 4);
    nothing.DrawFast(surface.dc, nullptr, RECT{0, 0, 4, 4});  // draws nothing, no harm
    EXPECT_EQ(nothing.FitTo16By9(), 1);
}

TEST_F(Pictures, FitTo16By9CropsAndScales) {
    EnsureGdiplusStarted();
    struct Case {
        int w, h, outW, outH;
    } cases[] = {{4000, 3000, 1920, 1080}, {1280, 1024, 1280, 720}, {1600, 600, 1066, 600}};
    for (const Case& c : cases) {
        TPictureData data;
        data.bitmap = new Gdiplus::Bitmap(c.w, c.h, PixelFormat24bppRGB);
        EXPECT_EQ(data.FitTo16By9(), 0) << c.w;
        EXPECT_EQ(data.GetWidth(), c.outW) << c.w;
        EXPECT_EQ(data.GetHeight(), c.outH) << c.w;
    }
}

TEST(PictureOrientation, EachOrientationHasItsRotationAndItsUndo) {
    // orientation -> rotation applied, rotation that undoes it
    const int table[][3] = {{1, 0, 0}, {2, 4, 4}, {3, 2, 2}, {4, 6, 6}, {5, 5, 5},
                            {6, 1, 3}, {7, 7, 7}, {8, 3, 1}, {9, 0, 0}, {0, 0, 0}};
    for (const auto& row : table) {
        int apply = -1, undo = -1;
        EXPECT_EQ(TPictureData::OrientationRotations(row[0], apply, undo), row[1] != 0) << row[0];
        EXPECT_EQ(apply, row[1]) << row[0];
        EXPECT_EQ(undo, row[2]) << row[0];
    }
}

TEST_F(Pictures, OrientedImageIsShownUprightAndSavedAsRead) {
    EnsureGdiplusStarted();
    TPictureData data;
    data.bitmap = new Gdiplus::Bitmap(40, 20, PixelFormat32bppARGB);
    uint16_t value = 6;  // rotated: shown after a turn of 90 degrees
    Gdiplus::PropertyItem item;
    item.id = 274;
    item.length = sizeof(value);
    item.type = PropertyTagTypeShort;
    item.value = &value;
    ASSERT_EQ(data.bitmap->SetPropertyItem(&item), Gdiplus::Ok);
    data.ApplyExifOrientation();
    if (data.bitmap->GetPropertyItemSize(274) == 0) GTEST_SKIP() << "the image library keeps no properties";
    EXPECT_EQ(data.GetWidth(), 20);
    EXPECT_EQ(data.orientationCode, 3);
    const std::wstring saved = dir + L"saved.png";
    ASSERT_TRUE(data.SaveAsPng(saved.c_str()));
    EXPECT_EQ(data.GetWidth(), 20);  // upright again in memory
    TPictureData reread;
    ASSERT_TRUE(reread.LoadFromFile(saved.c_str()));
    EXPECT_EQ(reread.GetWidth(), 40);  // the file keeps the pixels as read
}

}  // namespace

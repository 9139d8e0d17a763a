#pragma once
// Image files written by the toolkit tests and figures.
#include <windows.h>

#include <gdiplus.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "images/TPictureData.h"
#include "utils/UIFileUtils.h"

namespace tktest {

// Writes a width x height PNG whose pixel colour comes from `colour(x, y)`.
template <class F>
inline std::wstring WriteImage(const std::wstring& path, int width, int height, F colour, const wchar_t* mime = L"image/png",
                        int orientation = 0) {
    EnsureGdiplusStarted();
    Gdiplus::Bitmap bitmap(width, height, PixelFormat32bppARGB);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) bitmap.SetPixel(x, y, Gdiplus::Color(colour(x, y)));
    if (orientation) {
        uint16_t value = static_cast<uint16_t>(orientation);
        Gdiplus::PropertyItem item;
        item.id = 274;
        item.length = sizeof(value);
        item.type = PropertyTagTypeShort;
        item.value = &value;
        bitmap.SetPropertyItem(&item);
    }
    CLSID encoder;
    EXPECT_TRUE(TPictureData::GetEncoderClsid(mime, &encoder));
    EXPECT_EQ(bitmap.Save(path.c_str(), &encoder, nullptr), Gdiplus::Ok);
    return path;
}

}  // namespace tktest

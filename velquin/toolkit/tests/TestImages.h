#pragma once
// Image files written by the toolkit tests and figures.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "PictureFiles.h"
#include "TestPaths.h"

namespace tktest {

// Writes a width x height picture (PNG unless `mime` says otherwise) whose
// pixel colour (0xAARRGGBB) comes from `colour(x, y)`; returns the path.
template <class F>
inline std::wstring WriteImage(const std::wstring& path, int width, int height, F colour, const wchar_t* mime = L"image/png",
                        int orientation = 0) {
    const std::string bytes = vqtest::EncodeImage(
        width, height, [&colour](int x, int y) { return static_cast<uint32_t>(colour(x, y)); }, mime, orientation);
    EXPECT_FALSE(bytes.empty());
    EXPECT_TRUE(vqtest::WriteFileBytes(path, bytes));
    return path;
}

}  // namespace tktest

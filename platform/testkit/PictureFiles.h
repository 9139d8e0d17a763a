#pragma once
// Picture files the test programs write for the code under test to read.
#include <cstdint>
#include <functional>
#include <string>

namespace vqtest {

// The bytes of a 24-bit bottom-up bitmap file of width x height whose pixel
// bytes are all `fill` (a grey).
std::string BitmapFileBytes(int width, int height, char fill);

// A width x height picture whose pixel (x, y) is `argb(x, y)` (0xAARRGGBB),
// encoded by the system's encoder for `mime` ("image/png", "image/jpeg",
// ...), tagged with an EXIF orientation when `orientation` is not 0. Empty
// when the encoder is missing or fails.
std::string EncodeImage(int width, int height, const std::function<uint32_t(int, int)>& argb,
                        const wchar_t* mime = L"image/png", int orientation = 0);

}  // namespace vqtest

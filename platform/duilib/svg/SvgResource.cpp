#include "SvgResource.h"

#include <algorithm>
#include <cstring>
#include <gdiplus.h>
#include <string>

#include "SvgParser.h"
#include "SvgRasterizer.h"

namespace DuiLib {

std::unique_ptr<NSVGimage> SvgLoadFromMemory(const void* data, size_t size) {
    if (!data || size == 0) return nullptr;
    return SvgParse(std::string(static_cast<const char*>(data), size));
}

std::unique_ptr<NSVGimage> SvgLoadFromResource(HINSTANCE module, LPCWSTR name, LPCWSTR type) {
    if (!name || !type) return nullptr;
    HRSRC res = FindResourceW(module, name, type);
    if (!res) return nullptr;
    HGLOBAL mem = LoadResource(module, res);
    DWORD size = SizeofResource(module, res);
    const void* bytes = mem ? LockResource(mem) : nullptr;
    return SvgLoadFromMemory(bytes, size);
}

std::unique_ptr<NSVGimage> SvgLoadFromFile(LPCWSTR path) {
    HANDLE file = CreateFileW(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return nullptr;
    std::string text;
    LARGE_INTEGER size;
    // Icons are small; anything past 16 MB is not one of ours.
    if (GetFileSizeEx(file, &size) && size.QuadPart > 0 && size.QuadPart < (16 << 20)) {
        text.resize(size_t(size.QuadPart));
        DWORD read = 0;
        if (!ReadFile(file, &text[0], DWORD(text.size()), &read, nullptr)) read = 0;
        text.resize(read);
    }
    CloseHandle(file);
    return text.empty() ? nullptr : SvgParse(text);
}

HBITMAP SvgCreateDib(const NSVGimage* image, float scale, int* width, int* height) {
    int w = 0, h = 0;
    std::vector<unsigned char> pixels = SvgRasterizeToBuffer(image, scale, &w, &h);
    if (width) *width = w;
    if (height) *height = h;
    if (pixels.empty()) return nullptr;
    BITMAPINFO bmi = {};
    bmi.bmiHeader.biSize = sizeof(bmi.bmiHeader);
    bmi.bmiHeader.biWidth = w;
    bmi.bmiHeader.biHeight = -h;  // top-down, like the buffer
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 32;
    bmi.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bmp = CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (bmp && bits) std::memcpy(bits, pixels.data(), pixels.size());
    return bmp;
}

Gdiplus::Bitmap* SvgCreateGpBitmap(const NSVGimage* image, float scale) {
    int w = 0, h = 0;
    std::vector<unsigned char> pixels = SvgRasterizeToBuffer(image, scale, &w, &h);
    if (pixels.empty()) return nullptr;
    Gdiplus::Bitmap* bmp = new Gdiplus::Bitmap(w, h, PixelFormat32bppPARGB);
    if (bmp->GetLastStatus() != Gdiplus::Ok) {
        delete bmp;
        return nullptr;
    }
    Gdiplus::Rect rect(0, 0, w, h);
    Gdiplus::BitmapData data;
    if (bmp->LockBits(&rect, Gdiplus::ImageLockModeWrite, PixelFormat32bppPARGB, &data) != Gdiplus::Ok) {
        delete bmp;
        return nullptr;
    }
    for (int y = 0; y < h; ++y)
        std::memcpy(static_cast<unsigned char*>(data.Scan0) + y * data.Stride, &pixels[size_t(y) * w * 4], w * 4);
    bmp->UnlockBits(&data);
    return bmp;
}

}  // namespace DuiLib

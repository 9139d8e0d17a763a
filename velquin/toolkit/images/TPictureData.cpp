#include "images/TPictureData.h"

// clang-format off
#include <algorithm>
#include <gdiplus.h>
// clang-format on

#include "Cmm/CmmClock.h"
#include "UIlib.h"
#include "utils/UIFileUtils.h"

namespace {
constexpr PROPID kFrameDelayTag = 0x5100;
constexpr PROPID kOrientationTag = 274;

HGLOBAL ReadAll(HANDLE file) {
    LARGE_INTEGER size = {};
    if (!GetFileSizeEx(file, &size) || size.QuadPart <= 0 || size.QuadPart > 0x7FFFFFFF) return nullptr;
    const DWORD bytes = static_cast<DWORD>(size.QuadPart);
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, bytes);
    if (!memory) return nullptr;
    void* data = GlobalLock(memory);
    DWORD read = 0;
    const BOOL ok = data && ReadFile(file, data, bytes, &read, nullptr) && read == bytes;
    GlobalUnlock(memory);
    if (!ok) {
        GlobalFree(memory);
        return nullptr;
    }
    return memory;
}
}  // namespace

void TPictureData::Clear() {
    bitmap = nullptr;
    gdiBitmap = nullptr;
    frameCount = currentFrame = lastSwitch = 0;
    frameDelays = nullptr;
    orientationCode = 0;
}

void TPictureData::Free() {
    free(frameDelays);
    if (gdiBitmap) DeleteObject(gdiBitmap);
    delete bitmap;
    Clear();
}

bool TPictureData::LoadFromStream(IStream* stream) {
    Free();
    if (!stream) return false;
    EnsureGdiplusStarted();
    auto* decoded = Gdiplus::Bitmap::FromStream(stream);
    if (!decoded || decoded->GetLastStatus() != Gdiplus::Ok) {
        delete decoded;
        return false;
    }
    bitmap = decoded;
    ApplyExifOrientation();
    return true;
}

// The memory goes with the stream.
static bool LoadFromGlobal(TPictureData& data, HGLOBAL memory) {
    IStream* stream = nullptr;
    if (FAILED(CreateStreamOnHGlobal(memory, TRUE, &stream))) {
        GlobalFree(memory);
        return false;
    }
    const bool ok = data.LoadFromStream(stream);
    stream->Release();
    return ok;
}

bool TPictureData::LoadFromFile(const wchar_t* path) {
    if (!path || !*path) return false;
    HANDLE file = CreateFileW(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                              FILE_FLAG_RANDOM_ACCESS, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    HGLOBAL memory = ReadAll(file);
    CloseHandle(file);
    return memory && LoadFromGlobal(*this, memory);
}

bool TPictureData::LoadFromResource(HINSTANCE instance, const wchar_t* name, const wchar_t* type) {
    if (!name || !*name) return false;
    HRSRC resource = FindResourceW(instance, name, type);
    if (!resource) return false;
    const DWORD size = SizeofResource(instance, resource);
    HGLOBAL loaded = LoadResource(instance, resource);
    const void* bytes = loaded ? LockResource(loaded) : nullptr;
    if (!bytes || size == 0) return false;
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, size);
    if (!memory) return false;
    memcpy(GlobalLock(memory), bytes, size);
    GlobalUnlock(memory);
    return LoadFromGlobal(*this, memory);
}

int TPictureData::GetWidth() const {
    return bitmap ? static_cast<int>(bitmap->GetWidth()) : 0;
}

int TPictureData::GetHeight() const {
    return bitmap ? static_cast<int>(bitmap->GetHeight()) : 0;
}

int TPictureData::GetBitsPerPixel() const {
    if (!bitmap) return 0;
    const int bits = static_cast<int>(Gdiplus::GetPixelFormatSize(bitmap->GetPixelFormat()));
    switch (bits) {
    case 1: case 4: case 8: case 16: case 24: case 48: case 64: return bits;
    default: return 32;
    }
}

void TPictureData::ApplyExifOrientation() {
    orientationCode = 0;
    if (!bitmap) return;
    const UINT size = bitmap->GetPropertyItemSize(kOrientationTag);
    if (size == 0) return;
    auto* item = static_cast<Gdiplus::PropertyItem*>(malloc(size));
    if (!item) return;
    int orientation = 0;
    if (bitmap->GetPropertyItem(kOrientationTag, size, item) == Gdiplus::Ok && item->value)
        orientation = *static_cast<const uint16_t*>(item->value);
    free(item);
    int apply = 0, undo = 0;
    if (!OrientationRotations(orientation, apply, undo)) return;
    bitmap->RotateFlip(static_cast<Gdiplus::RotateFlipType>(apply));
    orientationCode = static_cast<uint8_t>(undo);
}

bool TPictureData::OrientationRotations(int orientation, int& apply, int& undo) {
    // Rotation applied at load, and the one that undoes it at save.
    static const uint8_t kApply[9] = {0, 0, 4, 2, 6, 5, 1, 7, 3};
    static const uint8_t kUndo[9] = {0, 0, 4, 2, 6, 5, 3, 7, 1};
    apply = undo = 0;
    if (orientation < 2 || orientation > 8) return false;
    apply = kApply[orientation];
    undo = kUndo[orientation];
    return true;
}

HBITMAP TPictureData::GetHBitmap(DWORD background) {
    if (!gdiBitmap && bitmap) bitmap->GetHBITMAP(Gdiplus::Color(background), &gdiBitmap);
    return gdiBitmap;
}

bool TPictureData::CopyFrom(const TPictureData& other) {
    Free();
    if (!other.bitmap) return false;
    // A failed clone gives null. The clone's last status is not its own: it
    // starts with the source's, such as a property lookup that found nothing.
    bitmap = other.bitmap->Clone(0, 0, other.GetWidth(), other.GetHeight(), other.bitmap->GetPixelFormat());
    if (!bitmap) return false;
    frameCount = other.frameCount;
    return true;
}

void TPictureData::ReplaceBitmap(Gdiplus::Bitmap* replacement) {
    if (gdiBitmap) DeleteObject(gdiBitmap);
    gdiBitmap = nullptr;
    delete bitmap;
    bitmap = replacement;
}

bool TPictureData::Resize(int width, int height, bool keepAspect) {
    if (!bitmap || width <= 0 || height <= 0) return false;
    if (keepAspect && GetWidth() > 0 && GetHeight() > 0) {
        // Shrinks whichever side would distort the image.
        const double ratio = static_cast<double>(GetWidth()) / GetHeight();
        if (width > height * ratio) width = static_cast<int>(height * ratio + 0.5);
        else height = static_cast<int>(width / ratio + 0.5);
        width = std::max(width, 1), height = std::max(height, 1);
    }
    auto* target = new Gdiplus::Bitmap(width, height, PixelFormat32bppARGB);
    if (!target || target->GetLastStatus() != Gdiplus::Ok) {
        delete target;
        return false;
    }
    Gdiplus::Graphics graphics(target);
    graphics.SetInterpolationMode(Gdiplus::InterpolationModeHighQualityBicubic);
    graphics.DrawImage(bitmap, 0, 0, width, height);
    ReplaceBitmap(target);
    return true;
}

bool TPictureData::ResizeForDpi(int width, int height, DuiLib::IScalable* scalable) {
    return Resize(DuiLib::CHighDpi::ToPixel(width, scalable), DuiLib::CHighDpi::ToPixel(height, scalable), false);
}

// Saving, cropping, drawing and GIF frames of an image record.
#include <algorithm>
#include <gdiplus.h>
#include <new>
#include <vector>

#include "Cmm/CmmClock.h"
#include "UIlib.h"
#include "images/TPictureData.h"

namespace {
constexpr PROPID kFrameDelayTag = 0x5100;
constexpr uint64_t kMaxDecodedBytes = 1048576000ull;
constexpr uint64_t kBandBytes = 104857600ull;
}  // namespace

bool TPictureData::GetEncoderClsid(const wchar_t* mimeType, CLSID* clsid) {
    UINT count = 0, size = 0;
    if (Gdiplus::GetImageEncodersSize(&count, &size) != Gdiplus::Ok || size == 0) return false;
    std::vector<BYTE> buffer(size);
    auto* encoders = reinterpret_cast<Gdiplus::ImageCodecInfo*>(buffer.data());
    if (Gdiplus::GetImageEncoders(count, size, encoders) != Gdiplus::Ok) return false;
    for (UINT i = 0; i < count; ++i) {
        if (wcscmp(encoders[i].MimeType, mimeType) == 0) {
            *clsid = encoders[i].Clsid;
            return true;
        }
    }
    return false;
}

// The file keeps the pixel orientation it was read with.
bool TPictureData::SaveWithUndo(const wchar_t* path, const wchar_t* mime, int quality) {
    CLSID encoder;
    if (!bitmap || !path || !GetEncoderClsid(mime, &encoder)) return false;
    if (orientationCode) bitmap->RotateFlip(static_cast<Gdiplus::RotateFlipType>(orientationCode));
    Gdiplus::Status status;
    if (quality >= 0) {
        Gdiplus::EncoderParameters params;
        ULONG value = static_cast<ULONG>(quality);
        params.Count = 1;
        params.Parameter[0].Guid = Gdiplus::EncoderQuality;
        params.Parameter[0].Type = Gdiplus::EncoderParameterValueTypeLong;
        params.Parameter[0].NumberOfValues = 1;
        params.Parameter[0].Value = &value;
        status = bitmap->Save(path, &encoder, &params);
    } else {
        status = bitmap->Save(path, &encoder, nullptr);
    }
    if (orientationCode) {
        // Undo codes 1 and 3 are each other's inverse; the others undo themselves.
        const uint8_t again = orientationCode == 1 ? 3 : orientationCode == 3 ? 1 : orientationCode;
        bitmap->RotateFlip(static_cast<Gdiplus::RotateFlipType>(again));
    }
    return status == Gdiplus::Ok;
}

bool TPictureData::SaveAsJpeg(const wchar_t* path, int quality) {
    return SaveWithUndo(path, L"image/jpeg", quality < 0 ? 0 : quality);
}

bool TPictureData::SaveAsPng(const wchar_t* path) {
    return SaveWithUndo(path, L"image/png", -1);
}

int TPictureData::FitTo16By9() {
    if (!bitmap) return 1;
    const int width = GetWidth(), height = GetHeight();
    if (width <= 0 || height <= 0) return 2;
    if (static_cast<uint64_t>(width) * height * GetBitsPerPixel() / 8 > kMaxDecodedBytes) return 3;
    int cropW = width, cropH = height;
    if (static_cast<double>(width) / height >= 1.7777778) cropW = height * 16 / 9;
    else cropH = width * 9 / 16;
    if (cropW <= 0 || cropH <= 0) return 2;
    int outW = cropW, outH = cropH;
    if (cropW >= 1920 && cropH >= 1080) outW = 1920, outH = 1080;
    auto* target = new Gdiplus::Bitmap(outW, outH, PixelFormat32bppARGB);
    if (!target || target->GetLastStatus() != Gdiplus::Ok) {
        delete target;
        return 4;
    }
    const int left = (width - cropW) / 2, top = (height - cropH) / 2;
    // Drawn in horizontal bands so no single draw decodes too much at once.
    const uint64_t rowBytes = static_cast<uint64_t>(cropW) * GetBitsPerPixel() / 8 + 1;
    const int bandRows = static_cast<int>(std::max<uint64_t>(1, kBandBytes / rowBytes));
    Gdiplus::Graphics graphics(target);
    graphics.SetInterpolationMode(Gdiplus::InterpolationModeHighQualityBicubic);
    graphics.SetPixelOffsetMode(Gdiplus::PixelOffsetModeHalf);
    for (int row = 0; row < cropH; row += bandRows) {
        const int rows = std::min(bandRows, cropH - row);
        const Gdiplus::RectF dest(0.0f, static_cast<float>(row) * outH / cropH, static_cast<float>(outW),
                                  static_cast<float>(rows) * outH / cropH);
        if (graphics.DrawImage(bitmap, dest, static_cast<float>(left), static_cast<float>(top + row),
                               static_cast<float>(cropW), static_cast<float>(rows), Gdiplus::UnitPixel) != Gdiplus::Ok) {
            delete target;
            Free();
            return 5;
        }
    }
    ReplaceBitmap(target);
    orientationCode = 0;
    return 0;
}

static void DrawWith(Gdiplus::Bitmap* bitmap, HDC dc, DuiLib::IScalable* scalable, const RECT& rect, bool quality) {
    if (!bitmap || !dc) return;
    RECT r = rect;
    if (IsRectEmpty(&r)) r = {0, 0, static_cast<LONG>(bitmap->GetWidth()), static_cast<LONG>(bitmap->GetHeight())};
    else DuiLib::CHighDpi::ToPixel(r, scalable);
    Gdiplus::Graphics graphics(dc);
    if (quality) graphics.SetInterpolationMode(Gdiplus::InterpolationModeHighQualityBicubic);
    graphics.DrawImage(bitmap, static_cast<INT>(r.left), static_cast<INT>(r.top), static_cast<INT>(r.right - r.left),
                       static_cast<INT>(r.bottom - r.top));
}

void TPictureData::DrawFast(HDC dc, DuiLib::IScalable* scalable, const RECT& rect) {
    DrawWith(bitmap, dc, scalable, rect, false);
}

void TPictureData::DrawStretched(HDC dc, DuiLib::IScalable* scalable, const RECT& rect) {
    DrawWith(bitmap, dc, scalable, rect, true);
}

void TPictureData::LoadGifFrames() {
    free(frameDelays);
    frameDelays = nullptr;
    frameCount = 0;
    if (!bitmap) return;
    const UINT dimensions = bitmap->GetFrameDimensionsCount();
    if (dimensions == 0) return;
    std::vector<GUID> ids(dimensions);
    bitmap->GetFrameDimensionsList(ids.data(), dimensions);
    frameCount = bitmap->GetFrameCount(&ids[0]);
    const UINT size = bitmap->GetPropertyItemSize(kFrameDelayTag);
    if (size == 0) return;
    frameDelays = static_cast<Gdiplus::PropertyItem*>(malloc(size));
    if (frameDelays && bitmap->GetPropertyItem(kFrameDelayTag, size, frameDelays) != Gdiplus::Ok) {
        free(frameDelays);
        frameDelays = nullptr;
    }
}

void TPictureData::SelectFrame(uint32_t index) {
    if (!bitmap) return;
    if (index >= frameCount) index = 0;
    bitmap->SelectActiveFrame(&Gdiplus::FrameDimensionTime, index);
    currentFrame = index;
    if (gdiBitmap) DeleteObject(gdiBitmap);
    gdiBitmap = nullptr;
}

uint32_t TPictureData::GetCurrentDelayMs() const {
    if (!frameDelays || !frameDelays->value) return 0;
    const uint32_t count = frameDelays->length / sizeof(uint32_t);
    if (currentFrame >= count) return 0;
    return static_cast<const uint32_t*>(frameDelays->value)[currentFrame] * 10;
}

void TPictureData::AdvanceGifFrame() {
    if (!frameDelays) return;
    uint32_t delay = GetCurrentDelayMs();
    if (delay <= 20) delay = 100;
    const uint32_t now = Cmm::GetTickCount32();
    if (static_cast<uint32_t>(now - lastSwitch) < delay) return;
    SelectFrame(currentFrame);
    currentFrame = frameCount ? (currentFrame + 1) % frameCount : 0;
    lastSwitch = now;
}

void TPictureData::ResetGifFrame() {
    currentFrame = 0;
    SelectFrame(0);
}

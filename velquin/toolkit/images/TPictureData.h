#pragma once

#include <windows.h>
#include <objidl.h>

#include <cstdint>

namespace Gdiplus {
class Bitmap;
class PropertyItem;
}  // namespace Gdiplus
namespace DuiLib {
class IScalable;
}

// One decoded image: the GDI+ bitmap, a GDI bitmap made from it on demand,
// GIF frames and the EXIF orientation undone at load. Owns what it holds.
// UI thread only.
struct TPictureData {
    Gdiplus::Bitmap* bitmap = nullptr;
    HBITMAP gdiBitmap = nullptr;
    uint32_t frameCount = 0;
    uint32_t currentFrame = 0;
    Gdiplus::PropertyItem* frameDelays = nullptr;
    uint32_t lastSwitch = 0;
    uint8_t orientationCode = 0;

    TPictureData() = default;
    ~TPictureData() { Free(); }
    TPictureData(const TPictureData&) = delete;
    TPictureData& operator=(const TPictureData&) = delete;

    // Forgets everything without freeing (after a move of the contents).
    void Clear();
    // Frees the delays, the GDI bitmap and the bitmap.
    void Free();
    // Loads a whole image file; false for a missing, empty or undecodable file.
    bool LoadFromFile(const wchar_t* path);
    // Loads a resource of `type`; false when missing or undecodable.
    bool LoadFromResource(HINSTANCE instance, const wchar_t* name, const wchar_t* type);
    // Decodes a stream (the record is freed first); applies the orientation.
    bool LoadFromStream(IStream* stream);
    bool IsEmpty() const { return bitmap == nullptr; }
    int GetWidth() const;
    int GetHeight() const;
    int GetBitsPerPixel() const;
    // Redraws the image at width x height (logical for `scalable`), bicubic.
    bool ResizeForDpi(int width, int height, DuiLib::IScalable* scalable);
    // Redraws at width x height pixels; with keepAspect the image is not distorted.
    bool Resize(int width, int height, bool keepAspect);
    // Crops the centre to 16:9 and scales to at most 1920x1080; 0 on success,
    // 1 empty, 2 empty crop, 3 too large, 4 no target, 5 a band failed.
    int FitTo16By9();
    // The GDI bitmap (made once and kept); null without an image.
    HBITMAP GetHBitmap(DWORD background = 0);
    bool SaveAsJpeg(const wchar_t* path, int quality);
    bool SaveAsPng(const wchar_t* path);
    void DrawFast(HDC dc, DuiLib::IScalable* scalable, const RECT& rect);
    void DrawStretched(HDC dc, DuiLib::IScalable* scalable, const RECT& rect);
    // Reads the GIF frames and their delays.
    void LoadGifFrames();
    void SelectFrame(uint32_t index);
    // Shows the next GIF frame once the current one's delay (at least 100 ms
    // for delays of 20 ms or less) has passed.
    void AdvanceGifFrame();
    void ResetGifFrame();
    // Delay of the current frame in milliseconds; 0 without delays.
    uint32_t GetCurrentDelayMs() const;
    void ApplyExifOrientation();
    // The GDI+ rotation an EXIF orientation asks for and the one that undoes
    // it; false (both 0) for orientations that need none.
    static bool OrientationRotations(int orientation, int& apply, int& undo);
    // A copy of another record's bitmap (with its frames); false when empty.
    bool CopyFrom(const TPictureData& other);
    // Takes `replacement` (owned) in place of the bitmap; the GDI bitmap made
    // from the old one is dropped.
    void ReplaceBitmap(Gdiplus::Bitmap* replacement);
    // The CLSID of the GDI+ encoder for a MIME type; false when there is none.
    static bool GetEncoderClsid(const wchar_t* mimeType, CLSID* clsid);

private:
    bool SaveWithUndo(const wchar_t* path, const wchar_t* mime, int quality);
};

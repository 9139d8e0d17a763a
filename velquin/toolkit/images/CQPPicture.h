#pragma once

#include <map>

#include "images/IQPUIPicEx.h"
#include "images/TPictureData.h"

namespace DuiLib {
struct NSVGimage;
}

// One image of the module (a bitmap strip or an SVG) with its nine-grid
// corners, drawn at any DPI and, on request, in adapted colours.
class CQPPicture : public IQPUIPicEx {
public:
    CQPPicture() = default;
    ~CQPPicture() override;
    CQPPicture(const CQPPicture&) = delete;
    CQPPicture& operator=(const CQPPicture&) = delete;

    void Draw(int frame, HDC dc, const RECT& dest, bool hole, bool alpha, DuiLib::IScalable* scalable, DWORD colour,
              int mode) override;
    void DrawWithInsets(int frame, HDC dc, const RECT& outerPixels, const RECT& innerPixels, bool hole, bool alpha,
                        DuiLib::IScalable* scalable, DWORD colour, int mode) override;
    void DrawTiled(int frame, HDC dc, const RECT& dest, bool alpha, DuiLib::IScalable* scalable, DWORD colour,
                   int mode) override;
    void DrawPartGdiplus(int frame, Gdiplus::Graphics* graphics, const RECT& source, const RECT& dest, bool hole,
                         DuiLib::IScalable* scalable, DWORD colour, int mode) override;
    void DrawPartOnDC(HDC dc, const RECT& dest, const RECT& source, bool hole, DuiLib::IScalable* scalable,
                      DWORD colour, int mode) override;
    void DrawGdiplus(int frame, Gdiplus::Graphics* graphics, const RECT& dest, bool hole, DuiLib::IScalable* scalable,
                     DWORD colour, int mode) override;
    void DrawOnDC(int frame, HDC dc, const RECT& dest, bool hole, DuiLib::IScalable* scalable, DWORD colour,
                  int mode) override;
    void DrawScaledOnDC(int frame, HDC dc, const RECT& destPixels, DuiLib::IScalable* scalable, bool hole,
                        DWORD colour, int mode) override;
    void DrawTiledGdiplus(int ignored, Gdiplus::Graphics* graphics, const RECT& source, const RECT& dest,
                          DuiLib::IScalable* scalable, DWORD colour, int mode) override;
    void FillTexture(int frame, HDC dc, const RECT& dest, DuiLib::IScalable* scalable, DWORD colour,
                     int mode) override;
    void SetFrameCount(int count) override { frameCount_ = count; }
    void SetCorners(int left, int top, int right, int bottom) override;
    void GetCorners(int* left, int* top, int* right, int* bottom) override;
    void Reserved() override {}
    int GetHeight() override;
    int GetFrameWidth() override;
    bool LoadFromFile(const wchar_t* path) override;
    uint32_t GetGifFrameCount() override;
    uint32_t GetCurrentFrameDelay() override;
    void SelectGifFrame(uint32_t index) override;

    // Loads the normal image from a resource of type "QPIMGRES".
    bool LoadFromResource(HINSTANCE instance, const wchar_t* name);
    // Takes an SVG (owned) and its size factor.
    void SetSvg(DuiLib::NSVGimage* svg, float scale);
    bool IsSvg() const { return svg_ != nullptr; }
    // Frame `index` of the strip in image pixels (the whole raster for SVG).
    RECT GetFrameRect(int index, DuiLib::IScalable* scalable);
    // Readies the image to draw for a colour and mode; the record drawn from.
    TPictureData* Prepare(DWORD colour, int mode, DuiLib::IScalable* scalable);
    // The SVG raster of a scale factor (made on first need), or null.
    TPictureData* GetSvgRaster(UINT scaleFactor);
    TPictureData& Normal() { return normal_; }
    // Redraws the normal image at width x height (logical) and keeps the size.
    bool ResizeTo(int width, int height, DuiLib::IScalable* scalable);

private:
    void FreeAdaptedRasters();
    void DrawNineGridGdi(TPictureData* image, const RECT& source, HDC dc, const RECT& destPixels,
                         const RECT& cornersPixels, const RECT& sourceCorners, bool hole, bool alpha);
    void DrawNineGridGdiplus(TPictureData* image, Gdiplus::Graphics& graphics, const RECT& source,
                             const RECT& destPixels, const RECT& sourceCorners, const RECT& destCorners, bool hole);

    TPictureData normal_;
    TPictureData adapted_;
    int frameCount_ = 1;
    DuiLib::NSVGimage* svg_ = nullptr;
    float svgScale_ = 1.0f;
    std::map<UINT, TPictureData*> rasters_;
    std::map<UINT, TPictureData*> adaptedRasters_;
    DWORD adaptColour_ = 0;
    int adaptMode_ = 1;
    RECT corners_ = {0, 0, 0, 0};
    int width_ = 0;
    int height_ = 0;
};

#include "images/CQPPicture.h"

#include <gdiplus.h>

#include <cmath>

#include "SvgImage.h"
#include "UIlib.h"
#include "images/PictureColourAdaptation.h"

CQPPicture::~CQPPicture() {
    FreeAdaptedRasters();
    for (auto& raster : rasters_) delete raster.second;
    rasters_.clear();
    delete svg_;
}

void CQPPicture::FreeAdaptedRasters() {
    for (auto& raster : adaptedRasters_) delete raster.second;
    adaptedRasters_.clear();
}

bool CQPPicture::LoadFromResource(HINSTANCE instance, const wchar_t* name) {
    normal_.Free();
    if (!normal_.LoadFromResource(instance, name, L"QPIMGRES")) return false;
    width_ = normal_.GetWidth();
    height_ = normal_.GetHeight();
    return true;
}

bool CQPPicture::LoadFromFile(const wchar_t* path) {
    if (!path || GetFileAttributesW(path) == INVALID_FILE_ATTRIBUTES) return false;
    normal_.Free();
    adapted_.Free();
    if (!normal_.LoadFromFile(path)) return false;
    width_ = normal_.GetWidth();
    height_ = normal_.GetHeight();
    return true;
}

bool CQPPicture::ResizeTo(int width, int height, DuiLib::IScalable* scalable) {
    if (!normal_.ResizeForDpi(width, height, scalable)) return false;
    width_ = normal_.GetWidth();
    height_ = normal_.GetHeight();
    return true;
}

void CQPPicture::SetSvg(DuiLib::NSVGimage* svg, float scale) {
    delete svg_;
    svg_ = svg;
    svgScale_ = scale;
    width_ = height_ = 0;
    frameCount_ = 0;
}

void CQPPicture::SetCorners(int left, int top, int right, int bottom) {
    corners_ = {left, top, right, bottom};
}

void CQPPicture::GetCorners(int* left, int* top, int* right, int* bottom) {
    if (left) *left = corners_.left;
    if (top) *top = corners_.top;
    if (right) *right = corners_.right;
    if (bottom) *bottom = corners_.bottom;
}

int CQPPicture::GetHeight() {
    if (svg_) return static_cast<int>(std::lround(svgScale_ * svg_->height));
    return height_;
}

int CQPPicture::GetFrameWidth() {
    if (svg_) return static_cast<int>(std::lround(svgScale_ * svg_->width));
    if (width_ == 0 || frameCount_ == 0) return 0;
    return width_ / frameCount_;
}

uint32_t CQPPicture::GetGifFrameCount() {
    return normal_.frameCount >= 2 ? normal_.frameCount : 0;
}

uint32_t CQPPicture::GetCurrentFrameDelay() {
    return normal_.bitmap && normal_.frameCount >= 2 ? normal_.GetCurrentDelayMs() : 0;
}

void CQPPicture::SelectGifFrame(uint32_t index) {
    if (normal_.frameCount >= 2) normal_.SelectFrame(index);
}

TPictureData* CQPPicture::GetSvgRaster(UINT scaleFactor) {
    auto found = rasters_.find(scaleFactor);
    if (found != rasters_.end()) return found->second;
    Gdiplus::Bitmap* bitmap = DuiLib::CRenderEngine::GpBitmapFromSVG(svg_, svgScale_ * scaleFactor);
    if (!bitmap) return nullptr;
    auto* raster = new (std::nothrow) TPictureData();
    if (!raster) {
        delete bitmap;
        return nullptr;
    }
    raster->bitmap = bitmap;
    rasters_[scaleFactor] = raster;
    return raster;
}

TPictureData* CQPPicture::Prepare(DWORD colour, int mode, DuiLib::IScalable* scalable) {
    if (svg_) {
        const UINT factor = scalable ? scalable->GetScaleFactor() : 100;
        TPictureData* raster = GetSvgRaster(factor);
        if (colour == 0 || colour != adaptColour_ || mode != adaptMode_) FreeAdaptedRasters();
        if (colour == 0 || !raster) return raster;
        adaptColour_ = colour, adaptMode_ = mode;
        TPictureData*& adapted = adaptedRasters_[factor];
        if (!adapted) {
            adapted = new (std::nothrow) TPictureData();
            if (adapted && (!adapted->CopyFrom(*raster) || !AdaptPictureColours(*adapted, colour, mode))) {
                delete adapted;
                adapted = nullptr;
            }
        }
        return adapted ? adapted : raster;
    }
    if (normal_.IsEmpty() || normal_.frameCount >= 2) return &normal_;
    if (colour == 0 || colour != adaptColour_ || mode != adaptMode_) adapted_.Free();
    if (colour == 0) return &normal_;
    adaptColour_ = colour, adaptMode_ = mode;
    if (adapted_.IsEmpty() && (!adapted_.CopyFrom(normal_) || !AdaptPictureColours(adapted_, colour, mode)))
        adapted_.Free();
    return adapted_.IsEmpty() ? &normal_ : &adapted_;
}

RECT CQPPicture::GetFrameRect(int index, DuiLib::IScalable* scalable) {
    if (svg_) {
        const UINT factor = scalable ? scalable->GetScaleFactor() : 100;
        if (TPictureData* raster = GetSvgRaster(factor)) return {0, 0, raster->GetWidth(), raster->GetHeight()};
        return {0, 0, DuiLib::CHighDpi::ToPixel(GetFrameWidth(), scalable),
                DuiLib::CHighDpi::ToPixel(GetHeight(), scalable)};
    }
    const int frameWidth = GetFrameWidth();
    if (index >= 0 && index < frameCount_) return {index * frameWidth, 0, (index + 1) * frameWidth, height_};
    return {0, 0, frameWidth, height_};
}

// Drawing a picture: nine-grid with GDI or GDI+, tiles and textures.
#include <gdiplus.h>

#include <algorithm>

#include "UIlib.h"
#include "images/CQPPicture.h"

namespace {

bool Positive(const RECT& r) {
    return r.right > r.left && r.bottom > r.top;
}

RECT ToPixels(const RECT& logical, DuiLib::IScalable* scalable) {
    RECT r = logical;
    DuiLib::CHighDpi::ToPixel(r, scalable);
    return r;
}

bool AllZero(const RECT& c) {
    return c.left == 0 && c.top == 0 && c.right == 0 && c.bottom == 0;
}

// The nine (source, destination) pieces of a nine-grid, in drawing order:
// top-left, top, top-right, left, centre, right, bottom-left, bottom,
// bottom-right.
void NinePieces(const RECT& s, const RECT& sc, const RECT& d, const RECT& dc, RECT src[9], RECT dst[9]) {
    const LONG sx[4] = {s.left, s.left + sc.left, s.right - sc.right, s.right};
    const LONG sy[4] = {s.top, s.top + sc.top, s.bottom - sc.bottom, s.bottom};
    const LONG dx[4] = {d.left, d.left + dc.left, d.right - dc.right, d.right};
    const LONG dy[4] = {d.top, d.top + dc.top, d.bottom - dc.bottom, d.bottom};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            src[row * 3 + col] = {sx[col], sy[row], sx[col + 1], sy[row + 1]};
            dst[row * 3 + col] = {dx[col], dy[row], dx[col + 1], dy[row + 1]};
        }
    }
}

void Blit(HDC target, const RECT& d, HDC source, const RECT& s, bool alpha, bool stretch) {
    const int dw = d.right - d.left, dh = d.bottom - d.top, sw = s.right - s.left, sh = s.bottom - s.top;
    if (alpha) {
        BLENDFUNCTION blend = {AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
        AlphaBlend(target, d.left, d.top, dw, dh, source, s.left, s.top, sw, sh, blend);
    } else if (stretch || dw != sw || dh != sh) {
        StretchBlt(target, d.left, d.top, dw, dh, source, s.left, s.top, sw, sh, SRCCOPY);
    } else {
        BitBlt(target, d.left, d.top, dw, dh, source, s.left, s.top, SRCCOPY);
    }
}

}  // namespace

void CQPPicture::DrawNineGridGdi(TPictureData* image, const RECT& source, HDC dc, const RECT& dest,
                                 const RECT& destCorners, const RECT& sourceCorners, bool hole, bool alpha) {
    HBITMAP bitmap = image ? image->GetHBitmap() : nullptr;
    if (!bitmap || !dc || !Positive(dest) || !Positive(source)) return;
    HDC memory = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(memory, bitmap);
    SetStretchBltMode(dc, HALFTONE);
    SetBrushOrgEx(dc, 0, 0, nullptr);
    if (AllZero(sourceCorners)) {
        Blit(dc, dest, memory, source, alpha, true);
    } else {
        RECT src[9], dst[9];
        NinePieces(source, sourceCorners, dest, destCorners, src, dst);
        for (int i = 0; i < 9; ++i) {
            if (i == 4 && hole) continue;
            if (Positive(src[i]) && Positive(dst[i])) Blit(dc, dst[i], memory, src[i], alpha, i % 2 == 1 || i == 4);
        }
    }
    SelectObject(memory, old);
    DeleteDC(memory);
}

void CQPPicture::DrawNineGridGdiplus(TPictureData* image, Gdiplus::Graphics& graphics, const RECT& source,
                                     const RECT& dest, const RECT& sourceCorners, const RECT& destCorners, bool hole) {
    if (!image || !image->bitmap || !Positive(dest) || !Positive(source)) return;
    graphics.SetInterpolationMode(Gdiplus::InterpolationModeHighQualityBicubic);
    if (AllZero(sourceCorners)) {
        const Gdiplus::Rect d(dest.left, dest.top, dest.right - dest.left, dest.bottom - dest.top);
        graphics.DrawImage(image->bitmap, d, source.left, source.top, source.right - source.left,
                           source.bottom - source.top, Gdiplus::UnitPixel);
        return;
    }
    RECT src[9], dst[9];
    NinePieces(source, sourceCorners, dest, destCorners, src, dst);
    static const Gdiplus::WrapMode kWrap[9] = {
        Gdiplus::WrapModeTile,  Gdiplus::WrapModeTileFlipX, Gdiplus::WrapModeTile,
        Gdiplus::WrapModeTileFlipY, Gdiplus::WrapModeTileFlipXY, Gdiplus::WrapModeTileFlipY,
        Gdiplus::WrapModeTile,  Gdiplus::WrapModeTileFlipX, Gdiplus::WrapModeTile};
    for (int i = 0; i < 9; ++i) {
        if (i == 4 && hole) continue;
        RECT s = src[i];
        if (i == 4) --s.right, --s.bottom;  // the centre's source stays clear of the edges
        if (!Positive(s) || !Positive(dst[i])) continue;
        const Gdiplus::Rect d(dst[i].left, dst[i].top, dst[i].right - dst[i].left, dst[i].bottom - dst[i].top);
        Gdiplus::ImageAttributes attributes;
        const bool corner = i == 0 || i == 2 || i == 6 || i == 8;
        if (!corner) attributes.SetWrapMode(kWrap[i], Gdiplus::Color(255, 0, 0, 0));
        graphics.DrawImage(image->bitmap, d, s.left, s.top, s.right - s.left, s.bottom - s.top, Gdiplus::UnitPixel,
                           corner ? nullptr : &attributes);
    }
}

void CQPPicture::Draw(int frame, HDC dc, const RECT& dest, bool hole, bool alpha, DuiLib::IScalable* scalable,
                      DWORD colour, int mode) {
    TPictureData* image = Prepare(colour, mode, scalable);
    DrawNineGridGdi(image, GetFrameRect(frame, scalable), dc, ToPixels(dest, scalable), ToPixels(corners_, scalable),
                    corners_, hole, alpha);
}

void CQPPicture::DrawWithInsets(int frame, HDC dc, const RECT& outer, const RECT& inner, bool hole, bool alpha,
                                DuiLib::IScalable* scalable, DWORD colour, int mode) {
    TPictureData* image = Prepare(colour, mode, scalable);
    const RECT corners = {inner.left - outer.left, inner.top - outer.top, outer.right - inner.right,
                          outer.bottom - inner.bottom};
    DrawNineGridGdi(image, GetFrameRect(frame, scalable), dc, outer, corners, corners, hole, alpha);
}

void CQPPicture::DrawTiled(int frame, HDC dc, const RECT& dest, bool alpha, DuiLib::IScalable* scalable,
                           DWORD colour, int mode) {
    TPictureData* image = Prepare(colour, mode, scalable);
    const RECT d = ToPixels(dest, scalable);
    const RECT s = GetFrameRect(frame, scalable);
    HBITMAP bitmap = image ? image->GetHBitmap() : nullptr;
    if (!bitmap || !dc || !Positive(d) || !Positive(s)) return;
    HDC memory = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(memory, bitmap);
    const int sw = s.right - s.left, sh = s.bottom - s.top;
    for (LONG y = d.top; y < d.bottom; y += sh) {
        for (LONG x = d.left; x < d.right; x += sw) {
            const RECT piece = {x, y, std::min<LONG>(x + sw, d.right), std::min<LONG>(y + sh, d.bottom)};
            const RECT from = {s.left, s.top, s.left + (piece.right - piece.left), s.top + (piece.bottom - piece.top)};
            Blit(dc, piece, memory, from, alpha, false);
        }
    }
    SelectObject(memory, old);
    DeleteDC(memory);
}

void CQPPicture::DrawPartGdiplus(int, Gdiplus::Graphics* graphics, const RECT& source, const RECT& dest, bool hole,
                                 DuiLib::IScalable* scalable, DWORD colour, int mode) {
    if (!graphics) return;
    TPictureData* image = Prepare(colour, mode, scalable);
    DrawNineGridGdiplus(image, *graphics, source, ToPixels(dest, scalable), corners_, ToPixels(corners_, scalable),
                        hole);
}

void CQPPicture::DrawPartOnDC(HDC dc, const RECT& dest, const RECT& source, bool hole, DuiLib::IScalable* scalable,
                              DWORD colour, int mode) {
    if (!dc) return;
    Gdiplus::Graphics graphics(dc);
    DrawPartGdiplus(0, &graphics, ToPixels(source, scalable), dest, hole, scalable, colour, mode);
}

void CQPPicture::DrawGdiplus(int frame, Gdiplus::Graphics* graphics, const RECT& dest, bool hole,
                             DuiLib::IScalable* scalable, DWORD colour, int mode) {
    if (!graphics) return;
    TPictureData* image = Prepare(colour, mode, scalable);
    DrawNineGridGdiplus(image, *graphics, GetFrameRect(frame, scalable), ToPixels(dest, scalable), corners_,
                        ToPixels(corners_, scalable), hole);
}

void CQPPicture::DrawOnDC(int frame, HDC dc, const RECT& dest, bool hole, DuiLib::IScalable* scalable, DWORD colour,
                          int mode) {
    if (!dc) return;
    Gdiplus::Graphics graphics(dc);
    DrawGdiplus(frame, &graphics, dest, hole, scalable, colour, mode);
}

void CQPPicture::DrawScaledOnDC(int frame, HDC dc, const RECT& destPixels, DuiLib::IScalable* scalable, bool hole,
                                DWORD colour, int mode) {
    if (!dc) return;
    TPictureData* image = Prepare(colour, mode, scalable);
    Gdiplus::Graphics graphics(dc);
    const RECT destCorners = ToPixels(corners_, scalable);
    DrawNineGridGdiplus(image, graphics, GetFrameRect(frame, scalable), destPixels, svg_ ? destCorners : corners_,
                        destCorners, hole);
}

void CQPPicture::DrawTiledGdiplus(int, Gdiplus::Graphics* graphics, const RECT& source, const RECT& dest,
                                  DuiLib::IScalable* scalable, DWORD colour, int mode) {
    TPictureData* image = Prepare(colour, mode, scalable);
    if (!graphics || !image || !image->bitmap || !Positive(source)) return;
    const RECT d = ToPixels(dest, scalable);
    if (!Positive(d)) return;
    Gdiplus::ImageAttributes attributes;
    attributes.SetWrapMode(Gdiplus::WrapModeTile);
    graphics->DrawImage(image->bitmap, Gdiplus::Rect(d.left, d.top, d.right - d.left, d.bottom - d.top), source.left,
                        source.top, source.right - source.left, source.bottom - source.top, Gdiplus::UnitPixel,
                        &attributes);
}

void CQPPicture::FillTexture(int frame, HDC dc, const RECT& dest, DuiLib::IScalable* scalable, DWORD colour,
                             int mode) {
    TPictureData* image = Prepare(colour, mode, scalable);
    const RECT s = GetFrameRect(frame, scalable);
    const RECT d = ToPixels(dest, scalable);
    if (!dc || !image || !image->bitmap || !Positive(s) || !Positive(d)) return;
    Gdiplus::Bitmap* tile = image->bitmap->Clone(static_cast<INT>(s.left), static_cast<INT>(s.top),
                                                 static_cast<INT>(s.right - s.left), static_cast<INT>(s.bottom - s.top),
                                                 PixelFormat32bppARGB);
    if (!tile) return;
    {
        Gdiplus::TextureBrush brush(tile, Gdiplus::WrapModeTile);
        Gdiplus::Graphics graphics(dc);
        graphics.FillRectangle(&brush, Gdiplus::Rect(d.left, d.top, d.right - d.left, d.bottom - d.top));
    }
    delete tile;
}

#include "notify/CDirectShareToolbarLayout.h"

#include <gdiplus.h>

#include <string>

namespace {

// A 32-bit top-down bitmap of `width` x `height`; `bits` gets its pixels.
HBITMAP ToolbarDib32(int width, int height, void** bits) {
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    return ::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, bits, nullptr, 0);
}

// Whether `dc` paints into a 32-bit bitmap, whose alpha a layered window
// pushes as it stands.
bool ToolbarPaintsWithAlpha(HDC dc) {
    DIBSECTION dib = {};
    HGDIOBJ bitmap = ::GetCurrentObject(dc, OBJ_BITMAP);
    return bitmap && ::GetObjectW(bitmap, sizeof(dib), &dib) == sizeof(dib) && dib.dsBm.bmBitsPixel == 32 &&
           dib.dsBm.bmBits;
}

}  // namespace

CDirectShareToolbarLayout::~CDirectShareToolbarLayout() { DeleteSnapshot(); }

LPVOID CDirectShareToolbarLayout::GetInterface(LPCTSTR name) {
    if (name && std::wstring(name) == kClassName) return this;
    return DuiLib::CHorizontalLayoutUI::GetInterface(name);
}

bool CDirectShareToolbarLayout::TakeSnapshot() {
    DeleteSnapshot();
    const RECT item = GetPos();
    const SIZE size = {item.right - item.left, item.bottom - item.top};
    if (size.cx <= 0 || size.cy <= 0) return false;
    void* bits = nullptr;
    HBITMAP bitmap = ToolbarDib32(size.cx, size.cy, &bits);
    if (!bitmap) return false;
    HDC dc = ::CreateCompatibleDC(nullptr);
    HGDIOBJ old = ::SelectObject(dc, bitmap);
    ::SetViewportOrgEx(dc, -item.left, -item.top, nullptr);
    DuiLib::CHorizontalLayoutUI::DoPaint(dc, item);
    ::SelectObject(dc, old);
    ::DeleteDC(dc);
    snapshot_ = bitmap;
    snapshotSize_ = size;
    return true;
}

void CDirectShareToolbarLayout::DeleteSnapshot() {
    if (snapshot_) ::DeleteObject(snapshot_);
    snapshot_ = nullptr;
    snapshotSize_ = {0, 0};
}

void CDirectShareToolbarLayout::DoPaint(HDC dc, const RECT& paint) {
    if (!snapshot_) return DuiLib::CHorizontalLayoutUI::DoPaint(dc, paint);
    const RECT item = GetPos();
    const int height = barHeight_ < snapshotSize_.cy ? barHeight_ : snapshotSize_.cy;
    HDC source = ::CreateCompatibleDC(dc);
    HGDIOBJ old = ::SelectObject(source, snapshot_);
    ::BitBlt(dc, item.left, item.top + offset_, snapshotSize_.cx, height, source, 0, 0, SRCCOPY);
    ::SelectObject(source, old);
    ::DeleteDC(source);
    const int uncoveredTop = item.top + offset_ + height;
    if (uncoveredTop >= item.bottom) return;
    FillUncovered(dc, RECT{item.left, uncoveredTop, item.right, item.bottom});
}

bool CDirectShareToolbarLayout::FillPixels(HDC dc, const RECT& area, DWORD colour) {
    if (!ToolbarPaintsWithAlpha(dc)) return false;
    const int width = area.right - area.left, height = area.bottom - area.top;
    if (width <= 0 || height <= 0) return true;
    // GDI+ fills a piece of our own, copied whole (alpha too) into place.
    void* bits = nullptr;
    HBITMAP piece = ToolbarDib32(width, height, &bits);
    if (!piece) return false;
    {
        Gdiplus::Bitmap pixels(width, height, width * 4, PixelFormat32bppPARGB, static_cast<BYTE*>(bits));
        Gdiplus::Graphics graphics(&pixels);
        graphics.SetCompositingMode(Gdiplus::CompositingModeSourceCopy);
        Gdiplus::SolidBrush brush{Gdiplus::Color(colour)};
        graphics.FillRectangle(&brush, 0, 0, width, height);
    }
    HDC source = ::CreateCompatibleDC(dc);
    HGDIOBJ old = ::SelectObject(source, piece);
    ::BitBlt(dc, area.left, area.top, width, height, source, 0, 0, SRCCOPY);
    ::SelectObject(source, old);
    ::DeleteDC(source);
    ::DeleteObject(piece);
    return true;
}

void CDirectShareToolbarLayout::PaintBkColor(HDC dc) {
    // GDI leaves the alpha of what it fills at 0, and the icons blended
    // over such a background would keep only their own alpha: an opaque
    // background is written with its alpha.
    const DWORD colour = GetAdjustColor(GetBkColor());
    if ((colour >> 24) == 0xFF && GetBkColor2() == 0 && FillPixels(dc, GetPos(), colour)) return;
    DuiLib::CHorizontalLayoutUI::PaintBkColor(dc);
}

void CDirectShareToolbarLayout::FillUncovered(HDC dc, const RECT& area) {
    // Painted for a layered window: the pixels themselves become white with
    // alpha 1, so the screen behind shows through.
    if (FillPixels(dc, area, kUncoveredColor)) return;
    Gdiplus::SolidBrush brush{Gdiplus::Color(kUncoveredColor)};
    Gdiplus::Graphics graphics(dc);
    graphics.FillRectangle(&brush, static_cast<INT>(area.left), static_cast<INT>(area.top),
                           static_cast<INT>(area.right - area.left), static_cast<INT>(area.bottom - area.top));
}

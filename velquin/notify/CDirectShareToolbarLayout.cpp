#include "notify/CDirectShareToolbarLayout.h"

#include <gdiplus.h>

#include <string>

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
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = size.cx;
    info.bmiHeader.biHeight = -size.cy;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bitmap = ::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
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
    Gdiplus::Graphics graphics(dc);
    Gdiplus::SolidBrush brush{Gdiplus::Color(kUncoveredColor)};
    graphics.FillRectangle(&brush, static_cast<INT>(item.left), static_cast<INT>(uncoveredTop),
                           static_cast<INT>(item.right - item.left), static_cast<INT>(item.bottom - uncoveredTop));
}

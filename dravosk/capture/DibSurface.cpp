#include "capture/DibSurface.h"

bool DibSurface::Create(int w, int h) {
    Destroy();
    if (w <= 0 || h <= 0) return false;
    BITMAPINFOHEADER header = {};
    header.biSize = sizeof(header);
    header.biWidth = w;
    header.biHeight = -h;
    header.biPlanes = 1;
    header.biBitCount = 32;
    header.biCompression = BI_RGB;
    void* bits = nullptr;
    bitmap_ = CreateDIBSection(nullptr, reinterpret_cast<BITMAPINFO*>(&header), DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!bitmap_) return false;
    firstRow = static_cast<unsigned char*>(bits);
    width = w;
    height = h;
    stride = StrideFor(w);
    return true;
}

void DibSurface::Destroy() {
    while (selections_ > 0) Unselect();
    if (bitmap_) DeleteObject(bitmap_);
    bitmap_ = nullptr;
    firstRow = nullptr;
    width = height = stride = 0;
}

HDC DibSurface::Select() {
    if (!bitmap_) return nullptr;
    if (selections_++ == 0) {
        dc_ = CreateCompatibleDC(nullptr);
        old_ = SelectObject(dc_, bitmap_);
    }
    return dc_;
}

void DibSurface::Unselect() {
    if (selections_ == 0 || --selections_ > 0) return;
    GdiFlush();
    SelectObject(dc_, old_);
    DeleteDC(dc_);
    dc_ = nullptr;
}

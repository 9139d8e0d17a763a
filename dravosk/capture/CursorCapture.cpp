// Cursor-shape and cursor-position records.
#include <cstring>

#include "capture/CaptureTarget.h"
#include "capture/ScreenCapturer.h"
#include "support/HostSettings.h"

namespace {
HCURSOR g_lastCursor = nullptr;
POINT g_lastPos = {-32000, -32000};
DWORD g_lastCursorTick = 0;
DWORD g_lastPositionResend = 0;
const LONG kHidden = -32000;

// Reads one bitmap top-down with a 124-byte V5 header; byte count or 0.
DWORD ReadBitmap(HBITMAP bitmap, unsigned char* out, DWORD room, BITMAP* info, bool* alpha) {
    if (!GetObjectW(bitmap, sizeof(BITMAP), info) || info->bmWidth > 256 || info->bmHeight > 256) return 0;
    BITMAPV5HEADER header = {};
    header.bV5Size = sizeof(header);
    header.bV5Width = info->bmWidth;
    header.bV5Height = -info->bmHeight;
    header.bV5Planes = 1;
    header.bV5BitCount = info->bmBitsPixel;
    header.bV5Compression = info->bmBitsPixel == 32 ? BI_BITFIELDS : BI_RGB;
    if (info->bmBitsPixel == 32) {
        header.bV5RedMask = 0x00FF0000;
        header.bV5GreenMask = 0x0000FF00;
        header.bV5BlueMask = 0x000000FF;
        header.bV5AlphaMask = 0xFF000000;
    }
    DWORD stride = ((info->bmBitsPixel * info->bmWidth + 31) / 32) * 4;
    DWORD bytes = stride * info->bmHeight;
    if (bytes > room) return 0;
    HDC dc = GetDC(nullptr);
    int rows = GetDIBits(dc, bitmap, 0, info->bmHeight, out, reinterpret_cast<BITMAPINFO*>(&header), DIB_RGB_COLORS);
    ReleaseDC(nullptr, dc);
    if (alpha) *alpha = info->bmBitsPixel == 32 && header.bV5AlphaMask != 0;
    return rows > 0 ? bytes : 0;
}
}  // namespace

bool ScreenCapturer::SendCursorShape(HCURSOR cursor) {
    ICONINFO icon = {};
    if (!frameBuffer_ || !GetIconInfo(cursor, &icon)) return false;
    unsigned char* record = frameBuffer_;
    memset(record, 0, 37);
    BITMAP mask = {}, color = {};
    bool alpha = false;
    DWORD room = frameBufferSize_ > 37 ? frameBufferSize_ - 37 : 0;
    DWORD maskBytes = icon.hbmMask ? ReadBitmap(icon.hbmMask, record + 37, room, &mask, nullptr) : 0;
    DWORD colorBytes = 0;
    if (maskBytes && icon.hbmColor)
        colorBytes = ReadBitmap(icon.hbmColor, record + 37 + maskBytes, room - maskBytes, &color, &alpha);
    if (icon.hbmMask) DeleteObject(icon.hbmMask);
    if (icon.hbmColor) DeleteObject(icon.hbmColor);
    if (!maskBytes) return false;
    // Without a readable colour bitmap the record describes the mask alone.
    const BITMAP& last = colorBytes ? color : mask;
    int32_t fields[7] = {static_cast<int32_t>(38 + maskBytes + colorBytes), 202,
                         static_cast<int32_t>(reinterpret_cast<INT_PTR>(cursor)), static_cast<int32_t>(icon.xHotspot),
                         static_cast<int32_t>(icon.yHotspot), last.bmWidth,
                         colorBytes ? color.bmHeight : mask.bmHeight / 2};
    memcpy(record, fields, sizeof(fields));
    int32_t stride = ((last.bmBitsPixel * last.bmWidth + 31) / 32) * 4;
    memcpy(record + 28, &stride, 4);
    record[32] = static_cast<unsigned char>(last.bmPlanes);
    record[33] = static_cast<unsigned char>(last.bmBitsPixel);
    record[36] = (colorBytes && alpha) ? 1 : 0;
    return SendData(record, static_cast<unsigned long>(fields[0])) >= 0;
}

bool ScreenCapturer::IsPointVisible(POINT p) {
    int kind = target_ ? target_->Kind() : 0;
    if ((kind == kTargetMonitor || kind == kTargetRect) && !(sessionFlags_ & kFlagOption8))
        return PtInRegion(regions_.visibleRegion, p.x - sharedRect_.left, p.y - sharedRect_.top) != FALSE;
    if (!PtInRect(&sharedRect_, p)) return false;
    RECT box;
    if (GetRgnBox(regions_.opaqueOverlayRegion, &box) <= NULLREGION) return true;
    HRGN hidden = CreateRectRgn(0, 0, 0, 0);
    HRGN covered = CreateRectRgn(0, 0, 0, 0);
    CombineRgn(covered, regions_.coveredRegion, nullptr, RGN_COPY);
    OffsetRgn(covered, sharedRect_.left, sharedRect_.top);
    CombineRgn(hidden, regions_.opaqueOverlayRegion, covered, RGN_DIFF);
    bool inside = PtInRegion(hidden, p.x, p.y) != FALSE;
    DeleteObject(hidden);
    DeleteObject(covered);
    return !inside;
}

bool ScreenCapturer::CaptureCursor(bool force) {
    EnterCriticalSection(&lock_);
    CURSORINFO info = {};
    info.cbSize = sizeof(info);
    bool sent = false;
    if (GetCursorInfo(&info)) {
        POINT p = {kHidden, kHidden};
        if (info.flags & CURSOR_SHOWING) p = POINT{info.ptScreenPos.x - monitorRect_.left, info.ptScreenPos.y - monitorRect_.top};
        unsigned char record[20];
        if (IsPointVisible(p)) {
            if ((info.hCursor != g_lastCursor || force) && info.hCursor && SendCursorShape(info.hCursor)) {
                g_lastCursor = info.hCursor;
                sent = true;
            }
            if (p.x != g_lastPos.x || p.y != g_lastPos.y || force) {
                WriteCursorPosition(record, p.x - sharedRect_.left, p.y - sharedRect_.top);
                if (SendData(record, 20) >= 0) g_lastPos = p, sent = true;
            }
        } else if (!PtInRect(&sharedRect_, p) && g_lastPos.x != kHidden) {
            WriteCursorPosition(record, kHidden, kHidden);
            if (SendData(record, 20) >= 0) g_lastPos = POINT{kHidden, kHidden}, sent = true;
        }
    }
    LeaveCriticalSection(&lock_);
    return sent;
}

bool ScreenCapturer::CursorUpdate(bool force) {
    DWORD now = GetTickCount();
    bool sent = CaptureCursor(force);
    if (sent) {
        g_lastPositionResend = now;
    } else if (now - g_lastPositionResend >= 2000) {
        unsigned char record[20];
        bool hidden = g_lastPos.x == kHidden;
        WriteCursorPosition(record, hidden ? kHidden : g_lastPos.x - sharedRect_.left,
                            hidden ? kHidden : g_lastPos.y - sharedRect_.top);
        SendData(record, 20);
        g_lastPositionResend = now;
    }
    g_lastCursorTick = now;
    return sent;
}

bool ScreenCapturer::CursorDue() {
    return GetTickCount() - g_lastCursorTick >= static_cast<DWORD>(GetHostSettings().GetMouseRate());
}

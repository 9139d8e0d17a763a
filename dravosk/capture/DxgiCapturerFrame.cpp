// The duplication capturer's frame processing and sending: moves and dirty
// rectangles are applied to the desktop copy under the output's rotation,
// covered overlay areas are painted in with the magnifier, and only the
// box of the changed region goes out, with the region itself.
#include <algorithm>
#include <cstring>

#include "capture/CaptureTarget.h"
#include "capture/DuplicationMath.h"
#include "capture/DxgiCapturer.h"
#include "support/SystemUtils.h"

namespace {
bool AllBlack(const unsigned char* pixels, int pitch, int w, int h) {
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const unsigned char* p = pixels + y * pitch + x * 4;
            if (p[0] > 2 || p[1] > 2 || p[2] > 2) return false;
        }
    return true;
}

// The rectangles of `region` (at most a 4096-byte RGNDATA); none when it is larger.
std::vector<RECT> RectsOf(HRGN region) {
    alignas(RGNDATAHEADER) unsigned char buffer[4096];
    RGNDATA* data = reinterpret_cast<RGNDATA*>(buffer);
    std::vector<RECT> rects;
    DWORD n = GetRegionData(region, 0, nullptr);
    if (n && n <= sizeof(buffer) && GetRegionData(region, n, data)) {
        const RECT* r = reinterpret_cast<const RECT*>(data->Buffer);
        rects.assign(r, r + data->rdh.nCount);
    }
    return rects;
}
}  // namespace

HRGN DxgiCapturer::RegionOf(const std::vector<RECT>& rects) {
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    for (const RECT& r : rects) {
        HRGN part = CreateRectRgnIndirect(&r);
        CombineRgn(region, region, part, RGN_OR);
        DeleteObject(part);
    }
    return region;
}

int DxgiCapturer::ProcessFrame(const std::vector<DuplicationMove>& moves, const std::vector<RECT>& dirty) {
    int w = monitorRect_.right - monitorRect_.left, h = monitorRect_.bottom - monitorRect_.top;
    int result = duplication_->PrepareSurfaces(w, h);
    if (result != kDupOk) return result;
    int kind = target_ ? target_->Kind() : 0;
    bool screenTarget = kind == kTargetMonitor || kind == kTargetRect;
    int rotation = duplication_->Rotation();
    SIZE tex = duplication_->DesktopSize();
    std::vector<RECT> moved, drawn;
    for (const DuplicationMove& m : moves) {
        RECT src, dst;
        if (!RotateMove(rotation, m.source, m.destination, tex.cx, tex.cy, &src, &dst)) continue;
        // A window share moves only what can be seen of it.
        RECT seen = dst;
        OffsetRect(&seen, -sharedRect_.left, -sharedRect_.top);
        if (!screenTarget && !RectInRegion(regions_.visibleRegion, &seen)) continue;
        if ((result = duplication_->MoveArea(src, dst)) != kDupOk) return result;
        moved.push_back(dst);
    }
    vertices_.clear();
    for (const RECT& d : dirty) {
        RECT dst = RotateDirty(rotation, d, tex.cx, tex.cy), meet;
        if (IsRectEmpty(&dst) || (!screenTarget && !IntersectRect(&meet, &dst, &sharedRect_))) continue;
        vertices_.resize(vertices_.size() + 6);
        DirtyVertices(rotation, d, tex.cx, tex.cy, w, h, &vertices_[vertices_.size() - 6]);
        drawn.push_back(dst);
    }
    if (!drawn.empty()) {
        if ((result = duplication_->DrawDirty(vertices_.data(), vertices_.size(), w, h)) != kDupOk) return result;
        for (const RECT& r : drawn)
            if ((result = duplication_->CopyToStaging(r)) != kDupOk) return result;
    }
    HRGN m = RegionOf(moved), d = RegionOf(drawn);
    result = SendChanges(m, d);
    DeleteObject(m);
    DeleteObject(d);
    return result;
}

int DxgiCapturer::MapStaging(bool write, unsigned char** pixels, int* pitch) {
    int w = monitorRect_.right - monitorRect_.left, h = monitorRect_.bottom - monitorRect_.top;
    int result = duplication_->Map(write, pixels, pitch);
    if (result != kDupOk) return result;
    if (*pitch > DuplicationMaxPitch(w)) result = kDupFailed;
    if (result == kDupOk && !firstFrameChecked_) {
        firstFrameChecked_ = true;
        if (AllBlack(*pixels, *pitch, w, h)) result = kDupBlack;
    }
    if (result != kDupOk) duplication_->Unmap();
    return result;
}

int DxgiCapturer::PaintOverlay(HRGN changed, HRGN visible, bool* mapped, unsigned char** pixels, int* pitch) {
    HRGN overlay = regions_.overlayRegion;
    RECT previous, box;
    GetRgnBox(visible, &previous);
    if (CombineRgn(visible, visible, overlay, RGN_AND) <= NULLREGION) return 0;
    if (!foregroundChanged_ && EqualRgn(overlay, lastOverlay_)) {
        // The same overlay as last time: its pixels are already with the client.
        if (CombineRgn(changed, changed, overlay, RGN_DIFF) <= NULLREGION) return 1;
    }
    CombineRgn(lastOverlay_, overlay, nullptr, RGN_COPY);
    GetRgnBox(visible, &box);
    if (GetOsVersionCode() >= 100) {
        InflateRect(&box, 7, 7);
        IntersectRect(&box, &box, &previous);
    }
    if (IsRectEmpty(&box)) return 0;
    size_t bytes = static_cast<size_t>(box.right - box.left) * (box.bottom - box.top) * 4;
    if (overlay_.size() < bytes) overlay_.resize(bytes);
    bool fits = box.right - box.left <= maxWidth_ && box.bottom - box.top <= maxHeight_;
    std::vector<RECT> rects = fits ? std::vector<RECT>(1, box) : RectsOf(overlay);
    int result = MapStaging(true, pixels, pitch);
    if (result != kDupOk) return result;
    *mapped = true;
    std::vector<HWND> windows;
    regions_.ListOverlayWindows(&windows);
    magnifier_->SetExcludedWindows(windows);
    bool painted = false;
    // Staging's area, relative to the shared rectangle: nothing is painted outside it.
    RECT bounds = {-sharedRect_.left, -sharedRect_.top, monitorRect_.right - monitorRect_.left - sharedRect_.left,
                   monitorRect_.bottom - monitorRect_.top - sharedRect_.top};
    for (RECT r : rects) {
        r.right = std::min(r.right, r.left + maxWidth_);
        r.bottom = std::min(r.bottom, r.top + maxHeight_);
        if (!IntersectRect(&r, &r, &bounds)) continue;
        size_t need = static_cast<size_t>(r.right - r.left) * (r.bottom - r.top) * 4;
        if (overlay_.size() < need) overlay_.resize(need);
        RECT screen = r;
        OffsetRect(&screen, sharedRect_.left + monitorRect_.left, sharedRect_.top + monitorRect_.top);
        int code = magnifier_->Capture(screen, overlay_.data(), 0);
        if (code != 0) {
            OnMagnifierError(code);
            continue;
        }
        int rowBytes = (r.right - r.left) * 4;
        for (LONG y = r.top; y < r.bottom; ++y)
            memcpy(*pixels + (y + sharedRect_.top) * *pitch + (r.left + sharedRect_.left) * 4,
                   overlay_.data() + (y - r.top) * rowBytes, rowBytes);
        painted = true;
    }
    if (painted) CombineRgn(changed, changed, overlay, RGN_OR);
    return 0;
}

int DxgiCapturer::SendChanges(HRGN moves, HRGN dirty) {
    HRGN changed = CreateRectRgn(0, 0, 0, 0);
    CombineRgn(changed, dirty, moves, RGN_OR);
    if (pendingRegion_) CombineRgn(changed, changed, pendingRegion_, RGN_OR);
    HRGN out = CreateRectRgn(0, 0, 0, 0);
    CombineRgn(out, changed, nullptr, RGN_COPY);
    // S: the visible part of the share, relative to the shared rectangle.
    HRGN visible = CreateRectRgn(0, 0, 0, 0);
    CombineRgn(visible, regions_.visibleRegion, nullptr, RGN_COPY);
    OffsetRgn(changed, -sharedRect_.left, -sharedRect_.top);
    CombineRgn(changed, changed, visible, RGN_AND);
    unsigned char* pixels = nullptr;
    int pitch = 0, result = kDupOk;
    bool mapped = false, overlayPath = magnifierReady_ && (sessionFlags_ & kFlagOption8);
    if (overlayPath) result = PaintOverlay(changed, visible, &mapped, &pixels, &pitch);
    DeleteObject(visible);
    if (result == kDupOk && !mapped && (result = MapStaging(false, &pixels, &pitch)) == kDupOk) mapped = true;
    RECT box;
    if (result == 1 || (result == kDupOk && GetRgnBox(changed, &box) <= NULLREGION)) {
        result = 0;
    } else if (result == kDupOk) {
        OffsetRect(&box, sharedRect_.left, sharedRect_.top);
        // The changed region travels relative to the shared rectangle.
        OffsetRgn(changed, sharedRect_.left, sharedRect_.top);
        int sent = SendFramePixels(pixels, pitch, box, true, changed, false);
        if (sent > 0) {
            SetRectRgn(pendingRegion_, 0, 0, 0, 0);
            pendingBox_ = RECT{};
            result = sent;
        } else {
            CombineRgn(pendingRegion_, out, nullptr, RGN_COPY);
            GetRgnBox(pendingRegion_, &pendingBox_);
            if (overlayPath) SetRectRgn(lastOverlay_, 0, 0, 0, 0);
            result = kCaptureNothingSent;
        }
    }
    if (mapped) duplication_->Unmap();
    DeleteObject(changed);
    DeleteObject(out);
    return result;
}

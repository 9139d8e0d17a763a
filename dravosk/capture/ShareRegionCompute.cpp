// The per-frame computation of the share's regions and the window walk.
#include <dwmapi.h>

#include "support/DwmThemeApi.h"

#include <cwchar>

#include "capture/CaptureTarget.h"
#include "capture/OfficeWindows.h"
#include "capture/RegionUtils.h"
#include "capture/ShareRegionTracker.h"
#include "support/DpiHelper.h"
#include "support/ProcessFacts.h"
#include "support/SystemUtils.h"
#include "support/WindowUtils.h"

using namespace region_utils;

namespace {
const DWORD kWalkEnded = 1000;
void EmptyAll(std::initializer_list<HRGN> regions) {
    for (HRGN r : regions) SetRectRgn(r, 0, 0, 0, 0);
}
}  // namespace

int ShareRegionTracker::Compute(bool dialogMode, bool maskOverlays, bool collectOverlays) {
    if (!target_) return 0;
    dialogMode_ = dialogMode, maskOverlays_ = maskOverlays, collectOverlays_ = collectOverlays;
    targetRect_ = RECT{};
    target_->GetRect(&targetRect_);
    const RECT t = targetRect_;
    ClearLists();
    SavePrevious();
    SetRectRgn(uncoveredRegion, 0, 0, 0, 0);
    int kind = target_->Kind();
    areaShare_ = kind == kTargetMonitor || kind == kTargetRect;
    if (areaShare_) return ComputeArea(0, t);
    HWND primary = target_->MainWindow();
    if (kind == kTargetWindow && IsGoneOrTransitional(primary)) return -1;
    EmptyAll({aboveRegion, visibleRegion, sharedRegion, overlayRegion, layeredSharedRegion, opaqueOverlayRegion,
              magnifierRegion});
    if (kind == kTargetProcess || (IsVisibleNonEmpty(primary) && !IsIconic(primary))) {
        SetLastError(0);
        if (!EnumerateWindows() && GetLastError() != kWalkEnded) {
            CombineRgn(visibleRegion, previous_[kPrevVisible], nullptr, RGN_COPY);
            CombineRgn(overlayRegion, previous_[kPrevOverlay], nullptr, RGN_COPY);
            CombineRgn(layeredSharedRegion, previous_[kPrevLayered], nullptr, RGN_COPY);
            return 0;
        }
    }
    if (taskbarRegion) {
        CombineRgn(sharedRegion, sharedRegion, taskbarRegion, RGN_DIFF);
        DeleteObject(taskbarRegion);
        taskbarRegion = nullptr;
    }
    RECT clip = {};
    if (!target_->GetAppRect(&clip) || !IntersectRect(&clip, &clip, &t)) clip = t;
    captureBox = Box(sharedRegion);
    CombineRgn(coveredRegion, sharedRegion, visibleRegion, RGN_DIFF);
    PruneLists(visibleRegion, coveredRegion, opaqueOverlayRegion);
    AndRect(sharedRegion, clip);
    CombineRgn(sharedClipRegion, sharedRegion, nullptr, RGN_COPY);
    CombineRgn(visibleRegion, sharedRegion, visibleRegion, RGN_AND);
    CombineRgn(coveredRegion, sharedRegion, coveredRegion, RGN_AND);
    RECT b = Box(sharedRegion);
    HRGN boxRegion = CreateRectRgnIndirect(&b);
    CombineRgn(outsideRegion, boxRegion, sharedRegion, RGN_DIFF);
    CombineRgn(opaqueOverlayRegion, sharedRegion, opaqueOverlayRegion, RGN_AND);
    CombineRgn(publishedRegion, visibleRegion, opaqueOverlayRegion, RGN_DIFF);
    target_->SetPublishedRegion(publishedRegion);
    for (HRGN r : {visibleRegion, sharedRegion, coveredRegion, outsideRegion, overlayRegion, layeredSharedRegion})
        OffsetRgn(r, -b.left, -b.top);
    CombineRgn(overlayRegion, overlayRegion, visibleRegion, RGN_AND);
    if (maskOverlays_) {
        CombineRgn(visibleRegion, visibleRegion, overlayRegion, RGN_DIFF);
        CombineRgn(coveredRegion, coveredRegion, overlayRegion, RGN_OR);
    } else if (!CompositionInUse()) {
        HRGN x = NewRegion();
        CombineRgn(x, layeredSharedRegion, overlayRegion, RGN_AND);
        if (!Empty(x)) {
            CombineRgn(coveredRegion, coveredRegion, x, RGN_OR);
            CombineRgn(overlayRegion, overlayRegion, x, RGN_DIFF);
            CombineRgn(visibleRegion, visibleRegion, x, RGN_DIFF);
        }
        DeleteObject(x);
    }
    OffsetRgn(boxRegion, -t.left, -t.top);
    target_->SetSharedRegion(boxRegion);
    DeleteObject(boxRegion);
    int change = ChangeBits();
    CombineRgn(uncoveredRegion, previous_[kPrevCovered], coveredRegion, RGN_DIFF);
    return change;
}

int ShareRegionTracker::ComputeArea(int change, const RECT& t) {
    EmptyAll({aboveRegion, visibleRegion, sharedRegion, overlayRegion, layeredSharedRegion, opaqueOverlayRegion,
              magnifierRegion});
    RECT a = t;
    if (target_->Kind() == kTargetRect) {
        RECT frame = {};
        DWORD_PTR answer = 0;  // bounded: the frame thread may itself be waiting on this capture
        if (frameWindow)
            SendMessageTimeoutW(frameWindow, 1127, reinterpret_cast<WPARAM>(&frame), 0, SMTO_ABORTIFHUNG, 500, &answer);
        else target_->GetAppRect(&frame);  // no frame window yet: the rectangle given with the share
        if (IsRectEmpty(&frame)) return change | kVisibleChanged;
        IntersectRect(&a, &a, &frame);
    }
    HRGN area = CreateRectRgn(a.left - t.left, a.top - t.top, a.right - t.left, a.bottom - t.top);
    target_->SetSharedRegion(area);
    DeleteObject(area);
    bool listed = !CaptureTarget::WindowList().empty();
    bool walk = collectOverlays_ || listed;
    if (walk && !EnumerateWindows()) {
        CombineRgn(overlayRegion, previous_[kPrevOverlay], nullptr, RGN_COPY);
        CombineRgn(layeredSharedRegion, previous_[kPrevLayered], nullptr, RGN_COPY);
        return change;
    }
    HRGN areaRegion = CreateRectRgnIndirect(&a);
    if (listed && !dialogMode_) CombineRgn(visibleRegion, visibleRegion, areaRegion, RGN_AND);
    else CombineRgn(visibleRegion, areaRegion, nullptr, RGN_COPY);
    CombineRgn(opaqueOverlayRegion, areaRegion, opaqueOverlayRegion, RGN_AND);
    if (walk) {
        CombineRgn(sharedRegion, areaRegion, sharedRegion, RGN_AND);
        CombineRgn(coveredRegion, sharedRegion, visibleRegion, RGN_DIFF);
        PruneLists(visibleRegion, coveredRegion, opaqueOverlayRegion);
        CombineRgn(publishedRegion, visibleRegion, opaqueOverlayRegion, RGN_DIFF);
        for (HRGN r : {coveredRegion, visibleRegion, sharedRegion}) OffsetRgn(r, -a.left, -a.top);
    } else {
        CombineRgn(publishedRegion, visibleRegion, opaqueOverlayRegion, RGN_DIFF);
        OffsetRgn(visibleRegion, -a.left, -a.top);
        CombineRgn(sharedRegion, visibleRegion, nullptr, RGN_COPY);
        SetRectRgn(coveredRegion, 0, 0, 0, 0);
    }
    DeleteObject(areaRegion);
    SetRectRgn(outsideRegion, 0, 0, 0, 0);
    OffsetRgn(overlayRegion, -a.left, -a.top);
    CombineRgn(overlayRegion, overlayRegion, visibleRegion, RGN_AND);
    if (maskOverlays_) {
        CombineRgn(coveredRegion, coveredRegion, overlayRegion, RGN_OR);
        CombineRgn(visibleRegion, sharedRegion, coveredRegion, RGN_DIFF);
    }
    captureBox = a;
    CombineRgn(uncoveredRegion, previous_[kPrevCovered], coveredRegion, RGN_DIFF);
    if (!EqualRgn(overlayRegion, previous_[kPrevOverlay])) change |= kOverlayChanged;
    OffsetRgn(layeredSharedRegion, -a.left, -a.top);
    target_->SetPublishedRegion(publishedRegion);
    return change;
}

int ShareRegionTracker::WalkProc(HWND window, ShareRegionTracker* self) {
    return self->ClassifyWindow(window) ? TRUE : FALSE;
}

bool ShareRegionTracker::EnumerateWindows() {
    int kind = target_->Kind();
    if ((kind == kTargetWindow || kind == kTargetProcess) && GetOsVersionCode() >= 62) {
        HWND w = nullptr;
        for (int i = 0; i < 2000 && (w = FindWindowExW(nullptr, w, nullptr, nullptr)); ++i)
            if (!ClassifyWindow(w)) break;
        return true;
    }
    return EnumWindows([](HWND w, LPARAM p) -> BOOL {
        return WalkProc(w, reinterpret_cast<ShareRegionTracker*>(p));
    }, reinterpret_cast<LPARAM>(this)) == TRUE;
}

HRGN ShareRegionTracker::RemainingPart(HRGN region) {
    HRGN part = NewRegion();
    if (CombineRgn(part, region, aboveRegion, RGN_DIFF) == ERROR) {
        DeleteObject(part);
        return nullptr;
    }
    return part;
}

HRGN ShareRegionTracker::WindowRegion(HWND h, bool candidate) {
    HRGN shape = NewRegion();
    bool hasShape = GetWindowRgn(h, shape) != ERROR;
    RECT r;
    if (!GetWindowRectForCapture(&r, h) || IsRectEmpty(&r)) {
        DeleteObject(shape);
        return nullptr;
    }
    int os = GetOsVersionCode();
    if (os >= 62 && candidate && !maskOverlays_) InflateRect(&r, 6, 6);
    RECT bounds;
    const DwmThemeApi& dwm = GetDwmThemeApi();
    if (os == 100 && !candidate && dwm.DwmGetWindowAttribute && dwm.DwmGetWindowAttribute(h, DWMWA_EXTENDED_FRAME_BOUNDS, &bounds, sizeof(bounds)) == S_OK &&
        !IsRectEmpty(&bounds) && bounds.left >= r.left && bounds.top >= r.top && bounds.right <= r.right &&
        bounds.bottom <= r.bottom)
        r = bounds;
    HRGN result = CreateRectRgnIndirect(&r);
    if (hasShape) {
        OffsetRgn(result, -r.left, -r.top);
        CombineRgn(result, result, shape, RGN_AND);
        if (!Empty(result)) OffsetRgn(result, r.left, r.top);
    }
    DeleteObject(shape);
    return result;
}

bool ShareRegionTracker::HandleMagnifierWindow(HWND h) {
    wchar_t title[256] = {};
    ReadWindowTitle(h, title, 256);
    int kind = GetMagnifierWindowKind(h, title);
    if (kind == 0 || (!areaShare_ && kind != 2)) return false;
    if (kind == 1) {
        SetRectRgn(magnifierRegion, targetRect_.left, targetRect_.top, targetRect_.right, targetRect_.bottom);
    } else if (HRGN full = WindowRegion(h, false)) {
        if (HRGN part = RemainingPart(full)) {
            CombineRgn(magnifierRegion, part, nullptr, RGN_COPY);
            DeleteObject(part);
        }
        DeleteObject(full);
    }
    return true;
}

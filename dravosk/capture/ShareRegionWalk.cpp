// Sorting one top-level window into shared, covering or overlay windows.
#include <cwchar>

#include "capture/CaptureTarget.h"
#include "capture/OfficeWindows.h"
#include "capture/RegionUtils.h"
#include "capture/ShareRegionTracker.h"
#include "support/ProcessFacts.h"
#include "support/SystemUtils.h"
#include "support/WindowUtils.h"

using namespace region_utils;

namespace {
const DWORD kWalkEnded = 1000;
bool IsElevationDialog(const wchar_t* cls, HWND w) {
    wchar_t path[261] = {};
    GetWindowImagePath(w, path, 261);
    return wcsstr(path, L"Windows\\System32\\consent.exe") &&
           (CompareStringNoCase(cls, L"#32770") || CompareStringNoCase(cls, L"Credential Dialog Xaml Host"));
}
bool IsTwin(HWND h, HWND primary) {
    wchar_t a[257] = {}, b[257] = {};
    GetClassNameW(h, a, 257);
    GetClassNameW(primary, b, 257);
    LONG sa = GetWindowLongW(h, GWL_STYLE), sb = GetWindowLongW(primary, GWL_STYLE);
    return CompareStringNoCase(a, b) && (sa == sb || sa == (sb | WS_MAXIMIZE)) &&
           GetWindowLongW(h, GWL_EXSTYLE) == GetWindowLongW(primary, GWL_EXSTYLE);
}
}  // namespace

bool ShareRegionTracker::ClassifyWindow(HWND h) {
    wchar_t cls[257] = {};
    GetClassNameW(h, cls, 257);
    if (HandleMagnifierWindow(h)) return true;
    if (!IsVisibleNonEmpty(h) || IsIconic(h)) return true;
    if (GetClassLongW(h, GCL_STYLE) & 0x10000) {
        AddWindowEntry(&coveringWindows, h, nullptr, nullptr, true);
        return true;
    }
    LONG style = GetWindowLongW(h, GWL_STYLE), exStyle = GetWindowLongW(h, GWL_EXSTYLE);
    bool child = (style & WS_CHILD) != 0, layered = (exStyle & WS_EX_LAYERED) != 0;
    if (!areaShare_ && IsWindowCloaked(h)) return true;
    bool composition = CompositionInUse();
    bool transient = IsKnownSystemWindow(h);
    if (transient) {
        if (frameWindow && h == frameWindow) return true;
        if (!frameWindow && GetPropW(h, L"sharing frame window")) {
            frameWindow = h;
            return true;
        }
        if (!layered && !composition) return true;
        if (CompareStringNoCase(cls, L"unsharing indicator frame") && (maskOverlays_ || !composition)) return true;
    }
    HWND primary = target_->MainWindow();
    bool annotationShare = target_->WindowClassKind() == 1;
    bool shared = annotationShare ? h == primary : target_->QueryState(h);
    if (dialogMode_) shared = IsElevationDialog(cls, h);
    if (!sideBarSeen && CompareStringNoCase(cls, L"SMARTSideBarWindow")) sideBarSeen = true;
    if (!wcscmp(cls, L"QumoAnnoTextInputContainer")) return true;
    bool clientOrApp = false, candidate = false;
    if (layered) {
        clientOrApp = target_->IsListedProcess(GetWindowProcessId(h));
        candidate = clientOrApp || !shared;
        static const wchar_t* kAnnotation[] = {L"QumoAnnotationMsgWndWinXP", L"QumoAnnotationContentWnd",
                                               L"QumoAnnotationArrowWndClass", L"QumoAnnotationSpotlightWndClass"};
        for (const wchar_t* a : kAnnotation)
            if (candidate && !wcscmp(cls, a)) return true;
    }
    bool sameThread = !annotationShare && primary && IsSameThreadWindow(h, primary) &&
                      !CompareStringNoCase(cls, L"MSO_BORDEREFFECT_WINDOW_CLASS");
    bool slideShow = !maskOverlays_ && composition && IsTrackedSlideShow(h);
    if (!shared && !clientOrApp) {
        if (sameThread && !IsTwin(h, primary) && !slideShow) return true;
        if (sameThread && (areaShare_ || child)) return true;
    }
    HRGN full = WindowRegion(h, candidate);
    if (!full) return true;
    HRGN visible = RemainingPart(full);
    if (!visible) {
        DeleteObject(full);
        return true;
    }
    bool keepGoing = true;
    if (!Empty(visible) && !candidate && !shared && EqualRgn(visible, full)) {
        RECT box = Box(visible), meet;
        IntersectRect(&meet, &box, &targetRect_);
        long w = meet.right - meet.left, hgt = meet.bottom - meet.top;
        if (w < 10 || hgt < 10 || w * hgt <= 2500) {
            DeleteObject(full);
            DeleteObject(visible);
            return true;
        }
    }
    bool excluded = areaShare_ && target_->IsListedWindow(h);
    if (candidate || !shared || excluded) {
        RECT fullBox = Box(full), meet;
        if (!taskbarRegion && IsTaskbarWindow(h) && IntersectRect(&meet, &fullBox, &targetRect_)) {
            taskbarRegion = CreateRectRgn(0, 0, 0, 0);
            CombineRgn(taskbarRegion, full, nullptr, RGN_COPY);
        }
        bool excludedLayered = excluded && (layered || composition);
        if (!candidate && !excludedLayered) {
            if (!shared) AddWindowEntry(&coveringWindows, h, visible, full, transient);
            CombineRgn(aboveRegion, aboveRegion, full, RGN_OR);
        } else if (collectOverlays_ || excludedLayered || (candidate && !clientOrApp)) {
            if (!(exStyle & WS_EX_TRANSPARENT)) CombineRgn(opaqueOverlayRegion, opaqueOverlayRegion, visible, RGN_OR);
            CombineRgn(overlayRegion, overlayRegion, visible, RGN_OR);
            AddWindowEntry(&overlayWindows, h, visible, full, transient);
        }
    } else {
        if (layered) CombineRgn(layeredSharedRegion, layeredSharedRegion, visible, RGN_OR);
        CombineRgn(visibleRegion, visibleRegion, visible, RGN_OR);
        CombineRgn(sharedRegion, sharedRegion, full, RGN_OR);
        CombineRgn(aboveRegion, aboveRegion, full, RGN_OR);
        bool ends = h == primary;
        if (target_->WindowClassKind() == 4) {
            RECT r, meet;
            GetWindowRect(primary, &r);
            IntersectRect(&meet, &r, &targetRect_);
            long w = meet.right - meet.left, hgt = meet.bottom - meet.top;
            HWND second = target_->CompanionWindow();
            ends = (second != reinterpret_cast<HWND>(-1) && h == second) ||
                   (h == primary && w >= 10 && hgt >= 10 && w * hgt > 2500);
        }
        if (ends && target_->Kind() == kTargetWindow) {
            SetLastError(kWalkEnded);
            keepGoing = false;
        }
    }
    DeleteObject(full);
    DeleteObject(visible);
    return keepGoing;
}

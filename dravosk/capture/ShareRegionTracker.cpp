#include "capture/ShareRegionTracker.h"

#include <dwmapi.h>

#include <cwchar>

#include "capture/CaptureTarget.h"
#include "capture/OfficeWindows.h"
#include "capture/RegionUtils.h"
#include "support/DpiHelper.h"
#include "support/SystemUtils.h"
#include "support/WindowUtils.h"

using namespace region_utils;

namespace {
void SetSentinel(HRGN r) { SetRectRgn(r, -70000, -70000, -69999, -69999); }
bool IsSentinel(HRGN r) {
    HRGN s = CreateRectRgn(-70000, -70000, -69999, -69999);
    bool same = EqualRgn(r, s) != FALSE;
    DeleteObject(s);
    return same;
}
void Combine(HRGN out, HRGN a, HRGN b, int mode) { CombineRgn(out, a, b, mode); }
DWORD RegionData(HRGN r, void* buffer) {
    if (!buffer || Empty(r)) return 0;
    DWORD n = GetRegionData(r, 0, nullptr);
    if (n == 0 || n > 4096) return 0;
    return GetRegionData(r, 4096, static_cast<RGNDATA*>(buffer));
}
}  // namespace

ShareRegionTracker::ShareRegionTracker() {
    for (HRGN* r : {&visibleRegion, &coveredRegion, &outsideRegion, &sharedRegion, &sharedClipRegion, &aboveRegion,
                    &layeredSharedRegion, &overlayRegion, &opaqueOverlayRegion, &publishedRegion, &uncoveredRegion,
                    &magnifierRegion})
        *r = NewRegion();
    taskbarRegion = nullptr;
    for (HRGN& r : previous_) r = NewRegion();
    Reset();
}

ShareRegionTracker::~ShareRegionTracker() {
    ClearLists();
    for (HRGN r : {visibleRegion, coveredRegion, outsideRegion, sharedRegion, sharedClipRegion, aboveRegion,
                   layeredSharedRegion, overlayRegion, opaqueOverlayRegion, publishedRegion, uncoveredRegion,
                   magnifierRegion})
        DeleteObject(r);
    if (taskbarRegion) DeleteObject(taskbarRegion);
    for (HRGN r : previous_) DeleteObject(r);
}

void ShareRegionTracker::Reset() {
    for (HRGN r : {outsideRegion, sharedRegion, sharedClipRegion, aboveRegion, layeredSharedRegion, overlayRegion,
                   opaqueOverlayRegion, publishedRegion, uncoveredRegion, magnifierRegion})
        SetRectRgn(r, 0, 0, 0, 0);
    SetSentinel(visibleRegion);
    SetSentinel(coveredRegion);
    for (HRGN r : previous_) SetRectRgn(r, 0, 0, 0, 0);
    captureBox = RECT{};
    ClearLists();
}

void ShareRegionTracker::SavePrevious() {
    HRGN current[kPrevCount] = {coveredRegion, visibleRegion, outsideRegion, sharedRegion, overlayRegion,
                                layeredSharedRegion};
    for (int i = 0; i < kPrevCount; ++i) CombineRgn(previous_[i], current[i], nullptr, RGN_COPY);
}

void ShareRegionTracker::RestorePrevious() {
    HRGN current[kPrevCount] = {coveredRegion, visibleRegion, outsideRegion, sharedRegion, overlayRegion,
                                layeredSharedRegion};
    for (int i = 0; i < kPrevCount; ++i) CombineRgn(current[i], previous_[i], nullptr, RGN_COPY);
}

DWORD ShareRegionTracker::GetCoveredRegionData(void* buffer) { return RegionData(coveredRegion, buffer); }
DWORD ShareRegionTracker::GetOutsideRegionData(void* buffer) { return RegionData(outsideRegion, buffer); }
DWORD ShareRegionTracker::GetVisibleRegionData(void* buffer) { return RegionData(visibleRegion, buffer); }

bool ShareRegionTracker::CountListedWindows(int* count) const {
    *count = static_cast<int>(overlayWindows.size() + coveringWindows.size());
    return *count > 0;
}

bool ShareRegionTracker::ListOverlayWindows(std::vector<HWND>* out) const {
    if (overlayWindows.empty() && coveringWindows.empty()) return false;
    for (const WindowEntry& e : overlayWindows) out->push_back(e.window);
    if (CompositionInUse())
        for (const WindowEntry& e : coveringWindows) out->push_back(e.window);
    return true;
}

bool ShareRegionTracker::CompositionInUse() {
    int code = GetOsVersionCode();
    return code > 61 || (code == 61 && IsCompositionEnabled());
}

bool ShareRegionTracker::IsWordWindow(HWND w) {
    if (ClassOf(w) != L"OpusApp") return false;
    wchar_t t[256] = {};
    ReadWindowTitle(w, t, 256);
    return !wcscmp(t, L"Word") || !wcscmp(t, L"Microsoft Word") || !wcsncmp(t, L"Word (", 6) ||
           !wcsncmp(t, L"Microsoft Word (", 16);
}

void ShareRegionTracker::ClearLists() {
    for (auto* list : {&overlayWindows, &coveringWindows}) {
        for (WindowEntry& e : *list) {
            if (e.visible) DeleteObject(e.visible);
            if (e.full) DeleteObject(e.full);
        }
        list->clear();
    }
}

void ShareRegionTracker::AddWindowEntry(std::vector<WindowEntry>* list, HWND window, HRGN visible, HRGN full,
                                        bool keep) {
    if (list == &coveringWindows && (maskOverlays_ || !CompositionInUse())) return;
    WindowEntry e = {window, nullptr, nullptr, keep};
    if (visible) Combine(e.visible = NewRegion(), visible, nullptr, RGN_COPY);
    if (full) Combine(e.full = NewRegion(), full, nullptr, RGN_COPY);
    list->push_back(e);
}

bool ShareRegionTracker::IsGoneOrTransitional(HWND w) {
    if (!IsWindow(w)) return true;
    if (IsVisibleNonEmpty(w)) return false;
    return CompareStringNoCase(ClassOf(w).c_str(), L"rctrl_renwnd32") || GetPropW(w, L"Pellor-Close") ||
           DetectProtectedView(w) || IsWordWindow(w);
}

int ShareRegionTracker::ChangeBits() {
    int change = 0;
    if (!EqualRgn(visibleRegion, previous_[kPrevVisible])) {
        change |= kVisibleChanged;
        if (IsSentinel(previous_[kPrevVisible])) change |= kVisibleFirst;
        else if (Empty(previous_[kPrevVisible]) || Empty(visibleRegion)) change |= kVisibleEmptied;
    }
    if (!EqualRgn(coveredRegion, previous_[kPrevCovered])) {
        change |= kCoveredChanged;
        if (IsSentinel(previous_[kPrevCovered])) change |= kCoveredFirst;
        else if (Empty(previous_[kPrevCovered]) || Empty(coveredRegion)) change |= kCoveredEmptied;
    }
    if (!EqualRgn(outsideRegion, previous_[kPrevOutside])) change |= kOutsideChanged;
    if (!EqualRgn(overlayRegion, previous_[kPrevOverlay])) change |= kOverlayChanged;
    if (!EqualRgn(sharedRegion, previous_[kPrevShared])) change |= kSharedChanged;
    return change;
}

#pragma once
#include <windows.h>

#include <vector>

class CaptureTarget;

// RegionChange bits of Compute.
enum RegionChange : int {
    kVisibleChanged = 0x1, kCoveredChanged = 0x2, kOutsideChanged = 0x4, kCoveredEmptied = 0x8,
    kOverlayChanged = 0x10, kVisibleEmptied = 0x20, kSharedChanged = 0x40, kCoveredFirst = 0x80,
    kVisibleFirst = 0x100
};

// Works out, per frame, what of the shared windows is visible, what other
// windows cover, what lies outside, and where overlays lie, walking the
// top-level windows from the top. Used only on the capture thread.
class ShareRegionTracker {
public:
    struct WindowEntry {
        HWND window;
        HRGN visible;  // owned or null
        HRGN full;     // owned or null
        bool keep;
    };

    ShareRegionTracker();
    ~ShareRegionTracker();
    ShareRegionTracker(const ShareRegionTracker&) = delete;
    ShareRegionTracker& operator=(const ShareRegionTracker&) = delete;

    void SetTarget(CaptureTarget* target) { target_ = target; }
    // RegionChange bits, -1 when the shared window is gone, 0 without a target.
    int Compute(bool dialogMode, bool maskOverlays, bool collectOverlays);
    void Reset();
    void SavePrevious();
    void RestorePrevious();
    // GetRegionData byte counts into a 4096-byte buffer, 0 when empty or missing.
    DWORD GetCoveredRegionData(void* buffer);
    DWORD GetOutsideRegionData(void* buffer);
    DWORD GetVisibleRegionData(void* buffer);
    bool CountListedWindows(int* count) const;
    bool ListOverlayWindows(std::vector<HWND>* out) const;

    // Outputs (relative to the capture box after Compute).
    HRGN visibleRegion, coveredRegion, outsideRegion, sharedRegion, sharedClipRegion, aboveRegion;
    HRGN layeredSharedRegion, overlayRegion, opaqueOverlayRegion, taskbarRegion, publishedRegion;
    HRGN uncoveredRegion, magnifierRegion;
    RECT captureBox = {};
    std::vector<WindowEntry> overlayWindows, coveringWindows;
    HWND frameWindow = nullptr;
    bool sideBarSeen = false;

    // Composition in use (Windows 8 and later, or 7 with DWM on).
    static bool CompositionInUse();
    static bool IsWordWindow(HWND window);

private:
    enum { kPrevCovered, kPrevVisible, kPrevOutside, kPrevShared, kPrevOverlay, kPrevLayered, kPrevCount };

    static int WalkProc(HWND window, ShareRegionTracker* self);
    bool EnumerateWindows();
    bool ClassifyWindow(HWND window);
    HRGN WindowRegion(HWND window, bool candidate);
    HRGN RemainingPart(HRGN region);
    bool HandleMagnifierWindow(HWND window);
    void AddWindowEntry(std::vector<WindowEntry>* list, HWND window, HRGN visible, HRGN full, bool keep);
    void PruneLists(HRGN visible, HRGN covered, HRGN opaque);
    // The rules of Windows 8 and later, and of Windows 7 (composition on).
    void PruneListsWin8(HRGN visible, HRGN covered, HRGN opaque);
    void PruneListsWin7(HRGN visible, HRGN covered, HRGN opaque);
    void ClearLists();
    int ComputeArea(int change, const RECT& t);
    int ChangeBits();
    bool IsGoneOrTransitional(HWND window);

    HRGN previous_[kPrevCount];
    CaptureTarget* target_ = nullptr;
    bool dialogMode_ = false, maskOverlays_ = false, collectOverlays_ = false;
    RECT targetRect_ = {};
    bool areaShare_ = false;
};

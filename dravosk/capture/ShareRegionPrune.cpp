// Trimming the covering and overlay window lists after the walk: which
// covering windows are shown after all, and which overlays are kept.
#include "capture/CaptureTarget.h"
#include "capture/ShareRegionTracker.h"
#include "support/ProcessFacts.h"
#include "support/SystemUtils.h"

namespace {
typedef std::vector<ShareRegionTracker::WindowEntry> EntryList;

// The bounding box of a ∩ b is at least `minimum` pixels wide and high.
bool Meets(HRGN a, HRGN b, int minimum) {
    if (!a || !b) return false;
    HRGN x = CreateRectRgn(0, 0, 0, 0);
    CombineRgn(x, a, b, RGN_AND);
    RECT box = {};
    bool met = GetRgnBox(x, &box) > NULLREGION && box.right - box.left >= minimum && box.bottom - box.top >= minimum;
    DeleteObject(x);
    return met;
}

void Uncover(const ShareRegionTracker::WindowEntry& e, HRGN visible, HRGN covered, HRGN opaque) {
    if (!e.visible) return;
    CombineRgn(covered, covered, e.visible, RGN_DIFF);
    CombineRgn(visible, visible, e.visible, RGN_OR);
    CombineRgn(opaque, opaque, e.visible, RGN_OR);
}

void Drop(EntryList& list, size_t i) {
    if (list[i].visible) DeleteObject(list[i].visible);
    if (list[i].full) DeleteObject(list[i].full);
    list.erase(list.begin() + static_cast<long>(i));
}

void DropAll(EntryList& list) {
    while (!list.empty()) Drop(list, list.size() - 1);
}

void DropTrailingEmpty(EntryList& list) {
    if (!list.empty() && !list.back().full) Drop(list, list.size() - 1);
}

bool IsClientWindow(HWND window) {
    DWORD pid = GetWindowProcessId(window);
    const ProcessFacts& facts = GetProcessFacts();
    return pid && (pid == facts.clientPid || pid == facts.clientParentPid);
}
}  // namespace

void ShareRegionTracker::PruneLists(HRGN visible, HRGN covered, HRGN opaque) {
    if (overlayWindows.empty() && coveringWindows.empty()) return;
    bool composition = CompositionInUse();
    if (composition && !maskOverlays_) {
        if (GetOsVersionCode() >= 62) PruneListsWin8(visible, covered, opaque);
        else PruneListsWin7(visible, covered, opaque);
    }
    if (frameWindow && composition) overlayWindows.push_back(WindowEntry{frameWindow, nullptr, nullptr, true});
}

void ShareRegionTracker::PruneListsWin8(HRGN visible, HRGN covered, HRGN opaque) {
    DropTrailingEmpty(coveringWindows);
    // From the lowest window up: the three lowest covering windows (and
    // those to keep) are shown after all.
    int counter = 0;
    for (size_t i = coveringWindows.size(); i-- > 0;) {
        WindowEntry& e = coveringWindows[i];
        if (!e.full) {
            ++counter;
            continue;
        }
        if (Meets(e.full, covered, 11) && (counter < 3 || e.keep)) {
            Uncover(e, visible, covered, opaque);
            ++counter;
            continue;
        }
        Drop(coveringWindows, i);
    }
    for (size_t i = overlayWindows.size(); i-- > 0;)
        if (!Meets(overlayWindows[i].full, visible, 11)) Drop(overlayWindows, i);
}

void ShareRegionTracker::PruneListsWin7(HRGN visible, HRGN covered, HRGN opaque) {
    DropTrailingEmpty(coveringWindows);
    for (size_t i = coveringWindows.size(); i-- > 0;) {
        const WindowEntry& e = coveringWindows[i];
        if (e.full && !Meets(e.full, covered, 11)) Drop(coveringWindows, i);
    }
    for (size_t i = overlayWindows.size(); i-- > 0;)
        if (!Meets(overlayWindows[i].full, sharedRegion, 8)) Drop(overlayWindows, i);
    if (overlayWindows.size() + coveringWindows.size() > 10) {
        // Too many windows to hand over one by one: a crowd of overlays of
        // other programs is covered instead, and no covering window is shown.
        if (overlayWindows.size() > 10) {
            for (size_t i = overlayWindows.size(); i-- > 0;) {
                WindowEntry& e = overlayWindows[i];
                if (e.keep || IsClientWindow(e.window)) continue;
                if (e.visible) {
                    CombineRgn(covered, covered, e.visible, RGN_OR);
                    CombineRgn(visible, visible, e.visible, RGN_DIFF);
                }
                Drop(overlayWindows, i);
            }
        }
        DropAll(coveringWindows);
    }
    int counter = 0;
    for (size_t i = coveringWindows.size(); i-- > 0;) {
        WindowEntry& e = coveringWindows[i];
        if (counter < 3 || e.keep) {
            Uncover(e, visible, covered, opaque);
            ++counter;
        } else {
            Drop(coveringWindows, i);
        }
    }
}

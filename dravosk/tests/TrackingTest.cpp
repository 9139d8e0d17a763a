// Window exclusion on Windows 7: how the covering and overlay windows found
// by the walk are trimmed, with real windows of another thread over a
// shared window.
#include <gtest/gtest.h>

#include <vector>

#include "TrackingWindows.h"
#include "capture/CaptureTarget.h"
#include "capture/ShareRegionTracker.h"

namespace {

using dvktest::AsWindows7;
using dvktest::TitledWindow;
using dvktest::WindowRow;

long RegionArea(HRGN region) {
    DWORD bytes = GetRegionData(region, 0, nullptr);
    std::vector<unsigned char> data(bytes);
    if (!bytes || !GetRegionData(region, bytes, reinterpret_cast<RGNDATA*>(data.data()))) return 0;
    const RGNDATA* d = reinterpret_cast<const RGNDATA*>(data.data());
    const RECT* rects = reinterpret_cast<const RECT*>(d->Buffer);
    long area = 0;
    for (DWORD i = 0; i < d->rdh.nCount; ++i)
        area += (rects[i].right - rects[i].left) * (rects[i].bottom - rects[i].top);
    return area;
}

struct PruneCase {
    const char* name;
    bool composition;
    int covering, overlays;
    size_t coveringLeft, overlaysLeft;
    long coveredSquares;  // 60 x 60 squares left in the covered region
};

TEST(Windows7Tracking, CoveringAndOverlayWindowsAreTrimmedByCount) {
    const PruneCase cases[] = {
        {"three covering windows are all shown", true, 3, 0, 3, 0, 0},
        {"of five, the three lowest are shown", true, 5, 0, 3, 0, 2},
        {"more than ten: none is shown", true, 11, 0, 0, 0, 11},
        {"a few overlays are kept as overlays", true, 0, 4, 0, 4, 0},
        {"more than ten overlays are covered instead", true, 0, 11, 0, 0, 11},
        {"ten overlays and two covering windows: only covering ones go", true, 2, 10, 0, 10, 2},
        {"without composition nothing is listed or shown", false, 5, 0, 0, 0, 5},
    };
    TitledWindow shared(L"dvk shared", L"Shared", RECT{50, 50, 850, 350});
    for (const PruneCase& c : cases) {
        SCOPED_TRACE(c.name);
        AsWindows7 win7(c.composition);
        WindowRow covering(c.covering, 60, 60, 0);
        WindowRow overlays(c.overlays, 60, 200, WS_EX_LAYERED);
        CaptureTarget target;
        ASSERT_TRUE(target.SetWindow(shared.Handle(), RECT{}));
        ShareRegionTracker tracker;
        tracker.SetTarget(&target);
        ASSERT_NE(tracker.Compute(false, false, false), -1);
        EXPECT_EQ(tracker.coveringWindows.size(), c.coveringLeft);
        EXPECT_EQ(tracker.overlayWindows.size(), c.overlaysLeft);
        EXPECT_EQ(RegionArea(tracker.coveredRegion), c.coveredSquares * 3600);
        EXPECT_EQ(RegionArea(tracker.visibleRegion) + RegionArea(tracker.coveredRegion), 800L * 300L);
    }
}

}  // namespace

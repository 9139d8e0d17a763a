#include "UIlib.h"
#include <algorithm>

namespace DuiLib {

namespace {
int Clamp(int v, int lo, int hi) { return std::max<int>(lo, std::min<int>(v, hi)); }

// Along-axis and cross-axis accessors so one routine serves both directions.
struct Axis {
    bool vertical;
    int Main(const SIZE& s) const { return vertical ? s.cy : s.cx; }
    int Cross(const SIZE& s) const { return vertical ? s.cx : s.cy; }
    int MainBefore(const RECT& r) const { return vertical ? r.top : r.left; }
    int MainAfter(const RECT& r) const { return vertical ? r.bottom : r.right; }
    int CrossBefore(const RECT& r) const { return vertical ? r.left : r.top; }
    int CrossAfter(const RECT& r) const { return vertical ? r.right : r.bottom; }
    RECT Make(int main0, int main1, int cross0, int cross1) const
    {
        return vertical ? RECT{cross0, main0, cross1, main1} : RECT{main0, cross0, main1, cross1};
    }
};

// Sizes along the axis: fixed ones clamped, stretchers share the rest
// (a stretcher whose share breaks its min/max is fixed there and the rest
// is shared again).
std::vector<int> MainSizes(const std::vector<TLayoutItem>& items, const Axis& ax, int avail, int childPadding)
{
    std::vector<int> sizes(items.size(), 0);
    std::vector<bool> stretch(items.size(), false);
    int used = 0, visible = 0, stretchers = 0;
    for (size_t i = 0; i < items.size(); ++i) {
        const TLayoutItem& it = items[i];
        if (!it.visible || it.floating) continue;
        ++visible;
        used += ax.MainBefore(it.padding) + ax.MainAfter(it.padding);
        if (ax.Main(it.size) == 0 && !(ax.vertical && it.measuredHeight)) { stretch[i] = true; ++stretchers; continue; }
        sizes[i] = Clamp(ax.Main(it.size), ax.Main(it.minSize), ax.Main(it.maxSize));
        used += sizes[i];
    }
    if (visible > 1) used += childPadding * (visible - 1);
    bool changed = true;
    while (stretchers > 0 && changed) {
        changed = false;
        int share = std::max<int>(0, avail - used) / stretchers;
        for (size_t i = 0; i < items.size(); ++i) {
            if (!stretch[i]) continue;
            int c = Clamp(share, ax.Main(items[i].minSize), ax.Main(items[i].maxSize));
            if (c != share) {
                stretch[i] = false;
                sizes[i] = c;
                used += c;
                --stretchers;
                changed = true;
            }
        }
    }
    if (stretchers > 0) {
        int rest = std::max<int>(0, avail - used);
        int share = rest / stretchers, extra = rest % stretchers;
        for (size_t i = 0; i < items.size(); ++i) {
            if (!stretch[i]) continue;
            sizes[i] = share + (--stretchers == 0 ? extra : 0);
        }
    }
    return sizes;
}
} // namespace

TLayoutResult CLayoutEngine::Stack(const RECT& rc, const std::vector<TLayoutItem>& items, bool vertical,
                                   int childPadding, UINT align, bool measureOnly)
{
    Axis ax{vertical};
    TLayoutResult res;
    res.rects.assign(items.size(), RECT{0, 0, 0, 0});
    int avail = vertical ? rc.bottom - rc.top : rc.right - rc.left;
    int crossAvail = vertical ? rc.right - rc.left : rc.bottom - rc.top;
    std::vector<int> sizes = MainSizes(items, ax, avail, childPadding);
    int pos = vertical ? rc.top : rc.left;
    int cross0 = vertical ? rc.left : rc.top;
    int requiredMain = 0, requiredCross = 0;
    bool first = true;
    for (size_t i = 0; i < items.size(); ++i) {
        const TLayoutItem& it = items[i];
        if (!it.visible || it.floating) continue;
        if (!first) pos += childPadding;
        first = false;
        int m0 = pos + ax.MainBefore(it.padding);
        int m1 = m0 + sizes[i];
        pos = m1 + ax.MainAfter(it.padding);
        int padBefore = ax.CrossBefore(it.padding), padAfter = ax.CrossAfter(it.padding);
        int room = crossAvail - padBefore - padAfter;
        int cs = ax.Cross(it.size) == 0 ? std::max<int>(0, room) : ax.Cross(it.size);
        cs = Clamp(cs, ax.Cross(it.minSize), ax.Cross(it.maxSize));
        int c0 = cross0 + padBefore;
        bool center = vertical ? (align & DT_CENTER) != 0 : (align & DT_VCENTER) != 0;
        bool after = vertical ? (align & DT_RIGHT) != 0 : (align & DT_BOTTOM) != 0;
        if (center) c0 = cross0 + padBefore + (room - cs) / 2;
        else if (after) c0 = cross0 + crossAvail - padAfter - cs;
        requiredCross = std::max<int>(requiredCross, padBefore + cs + padAfter);
        if (!measureOnly) res.rects[i] = ax.Make(m0, m1, c0, c0 + cs);
    }
    requiredMain = pos - (vertical ? rc.top : rc.left);
    res.required = vertical ? SIZE{requiredCross, requiredMain} : SIZE{requiredMain, requiredCross};
    return res;
}

TLayoutResult CLayoutEngine::Tile(const RECT& rc, const std::vector<TLayoutItem>& items, int columns,
                                  SIZE itemSize, int childPadding, bool measureOnly)
{
    TLayoutResult res;
    res.rects.assign(items.size(), RECT{0, 0, 0, 0});
    int width = rc.right - rc.left;
    if (columns <= 0) columns = itemSize.cx > 0 ? std::max<int>(1, (width + childPadding) / (itemSize.cx + childPadding)) : 1;
    int cellW = itemSize.cx > 0 ? itemSize.cx : std::max<int>(0, (width - childPadding * (columns - 1)) / columns);
    int col = 0, y = rc.top, rowH = 0, rows = 0;
    for (size_t i = 0; i < items.size(); ++i) {
        const TLayoutItem& it = items[i];
        if (!it.visible || it.floating) continue;
        int h = itemSize.cy > 0 ? itemSize.cy : it.size.cy + it.padding.top + it.padding.bottom;
        int x = rc.left + col * (cellW + childPadding);
        if (!measureOnly) {
            RECT r = {x + it.padding.left, y + it.padding.top, x + cellW - it.padding.right, y + h - it.padding.bottom};
            if (it.size.cx > 0 && it.size.cx < r.right - r.left) r.right = r.left + it.size.cx;
            res.rects[i] = r;
        }
        rowH = std::max<int>(rowH, h);
        if (++col == columns) {
            col = 0;
            y += rowH + childPadding;
            rowH = 0;
            ++rows;
        }
    }
    int total = y - rc.top + rowH;
    if (col == 0 && rows > 0) total -= childPadding;
    res.required = SIZE{columns * cellW + (columns - 1) * childPadding, total};
    return res;
}

} // namespace DuiLib

#pragma once
#include <windows.h>
#include <vector>

namespace DuiLib {

// One child as the stacking layout sees it; all values in pixels. A size of
// 0 along the stacking axis means "stretch" (share what is left); across the
// axis 0 means "fill".
struct TLayoutItem {
    bool visible = true;
    bool floating = false;   // placed by its own fixed position, not stacked
    SIZE size = {0, 0};      // the child's estimate (fixed or measured)
    SIZE minSize = {0, 0};
    SIZE maxSize = {9999, 9999};
    RECT padding = {0, 0, 0, 0};
    bool measuredHeight = false;  // the height is the content's, kept even when 0
};

struct TLayoutResult {
    std::vector<RECT> rects;  // one per item; invisible/floating ones empty
    SIZE required = {0, 0};   // content size the items need (for scroll bars)
};

// Pure stacking layout of vertical and horizontal containers.
class CLayoutEngine {
public:
    // Places items top to bottom (vertical) or left to right in rcContent.
    // `align` is the cross-axis alignment of fixed-size items (DT_LEFT,
    // DT_CENTER, DT_RIGHT for vertical; DT_TOP, DT_VCENTER, DT_BOTTOM for
    // horizontal). With measureOnly the rects are left empty.
    static TLayoutResult Stack(const RECT& rcContent, const std::vector<TLayoutItem>& items,
                               bool vertical, int childPadding, UINT align, bool measureOnly = false);
    // Places items on a grid of `columns` (0: as many as fit itemSize.cx)
    // with cells of itemSize (cx 0: width / columns; cy 0: tallest child).
    static TLayoutResult Tile(const RECT& rcContent, const std::vector<TLayoutItem>& items,
                              int columns, SIZE itemSize, int childPadding, bool measureOnly = false);
};

} // namespace DuiLib

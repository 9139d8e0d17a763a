#include "windows/PopupPlacement.h"

#include <algorithm>

RECT TurnPopupBorder(const RECT& b, int side) {
    switch (side) {
    case 0: return RECT{b.bottom, b.left, b.top, b.right};
    case 1: return RECT{b.right, b.bottom, b.left, b.top};
    case 2: return RECT{b.top, b.right, b.bottom, b.left};
    default: return b;
    }
}

namespace {

// One axis of a rectangle: its low and high edges.
struct Axis {
    LONG RECT::*low;
    LONG RECT::*high;
};
constexpr Axis kHorizontal = {&RECT::left, &RECT::right};
constexpr Axis kVertical = {&RECT::top, &RECT::bottom};

// Places the popup along its arrowed edge; `length` is the popup's extent
// along it, `centre` the anchor's centre line and near/far the work area's
// bounds on that axis.
int SlideAlongEdge(const PopupPlacementInput& in, int length, int centre, int nearBound, int farBound, int insetNear,
                   int insetFar, float& arrowPosition) {
    const int half = in.arrowWidth / 2;
    const float range = static_cast<float>(length - in.arrowWidth);
    const int pos = static_cast<int>(range * arrowPosition + static_cast<float>(half));
    const int p1 = std::min(length - insetFar - half, std::max(insetNear + half, pos));
    const int p2 = std::min(centre - nearBound, std::max({p1, centre + length - farBound, 0}));
    if (p2 != pos && range > 0.0f) arrowPosition = static_cast<float>(p2 - half) / range;
    return centre - p2;
}

// Sides 1 and 3 put the popup below or above the anchor (arrow on a
// horizontal edge), sides 0 and 2 right or left of it; on sides 2 and 3 the
// popup lies before the anchor on that axis.
bool TrySide(const PopupPlacementInput& in, int side, float& arrowPosition, RECT& window) {
    if (side < 0 || side > 3) return false;
    const RECT& a = in.anchor;
    const RECT& wa = in.workArea;
    const RECT& sB = in.scaledBorder;
    const RECT I = TurnPopupBorder(in.border, side);
    const int half = in.arrowWidth / 2;
    const bool horizontalEdge = side == 1 || side == 3;
    const bool before = side == 2 || side == 3;
    // Across the arrowed edge the popup is as deep as the turned frame and
    // the content's extent on that axis; along it, likewise.
    const int W = (horizontalEdge ? sB.left + sB.right : sB.top + sB.bottom) + in.content.cx;
    const int H = (horizontalEdge ? sB.top + sB.bottom : sB.left + sB.right) + in.content.cy;
    const Axis across = horizontalEdge ? kVertical : kHorizontal;
    const Axis along = horizontalEdge ? kHorizontal : kVertical;
    const int depth = horizontalEdge ? H : W;
    const int length = horizontalEdge ? W : H;
    bool fits;
    if (before) {
        window.*across.high = a.*across.low - in.gap;
        window.*across.low = window.*across.high - depth;
        fits = window.*across.low >= wa.*across.low;
    } else {
        window.*across.low = a.*across.high + in.gap;
        window.*across.high = window.*across.low + depth;
        fits = window.*across.high <= wa.*across.high;
    }
    const int centre = (a.*along.low + a.*along.high) / 2;
    const int insetNear = I.*along.low;
    const int insetFar = I.*along.high;
    fits = fits && centre - insetNear - half >= wa.*along.low && centre + insetFar + half <= wa.*along.high;
    if (!fits) return false;
    window.*along.low =
        SlideAlongEdge(in, length, centre, wa.*along.low, wa.*along.high, insetNear, insetFar, arrowPosition);
    window.*along.high = window.*along.low + length;
    return true;
}

}  // namespace

PopupPlacement PlacePopup(const PopupPlacementInput& in) {
    PopupPlacement out;
    out.arrowPosition = in.arrowPosition;
    int order[5] = {in.side, 0, 1, 2, 3};
    for (int i = 0; i < 5; ++i) {
        const int side = order[i];
        if (i > 0 && side == in.side) continue;
        RECT window = {};
        if (TrySide(in, side, out.arrowPosition, window)) {
            out.fitted = true;
            out.window = window;
            out.side = side;
            out.turnedBorder = TurnPopupBorder(in.border, side);
            return out;
        }
        out.arrowPosition = 0.5f;
    }
    return out;
}

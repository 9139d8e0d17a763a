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

struct EdgeFit {
    RECT window;
    float arrowPosition;
};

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

bool TrySide(const PopupPlacementInput& in, int side, float& arrowPosition, RECT& window) {
    const RECT& a = in.anchor;
    const RECT& wa = in.workArea;
    const RECT& sB = in.scaledBorder;
    const RECT I = TurnPopupBorder(in.border, side);
    const int half = in.arrowWidth / 2;
    const int g = in.gap;
    const bool horizontalEdge = side == 1 || side == 3;
    const int W = horizontalEdge ? sB.left + sB.right + in.content.cx : sB.top + sB.bottom + in.content.cx;
    const int H = horizontalEdge ? sB.top + sB.bottom + in.content.cy : sB.left + sB.right + in.content.cy;
    const int cxa = (a.left + a.right) / 2;
    const int cya = (a.top + a.bottom) / 2;
    bool fits = false;
    switch (side) {
    case 3:
        window.bottom = a.top - g;
        window.top = window.bottom - H;
        fits = window.top >= wa.top;
        break;
    case 1:
        window.top = a.bottom + g;
        window.bottom = window.top + H;
        fits = window.bottom <= wa.bottom;
        break;
    case 2:
        window.right = a.left - g;
        window.left = window.right - W;
        fits = window.left >= wa.left;
        break;
    case 0:
        window.left = a.right + g;
        window.right = window.left + W;
        fits = window.right <= wa.right;
        break;
    default: return false;
    }
    if (horizontalEdge) fits = fits && cxa - I.left - half >= wa.left && cxa + I.right + half <= wa.right;
    else fits = fits && cya - I.top - half >= wa.top && cya + I.bottom + half <= wa.bottom;
    if (!fits) return false;
    if (horizontalEdge) {
        window.left = SlideAlongEdge(in, W, cxa, wa.left, wa.right, I.left, I.right, arrowPosition);
        window.right = window.left + W;
    } else {
        window.top = SlideAlongEdge(in, H, cya, wa.top, wa.bottom, I.top, I.bottom, arrowPosition);
        window.bottom = window.top + H;
    }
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

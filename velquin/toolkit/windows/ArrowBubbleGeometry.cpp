#include "windows/ArrowBubbleGeometry.h"

#include <algorithm>

RECT DefaultArrowInsets(int side) {
    switch (side) {
    case 0: return RECT{18, 12, 8, 15};
    case 1: return RECT{8, 12, 18, 15};
    case 2: return RECT{15, 30, 15, 15};
    case 3: return RECT{15, 18, 15, 22};
    default: return RECT{0, 0, 0, 0};
    }
}

bool PlaceArrowBubble(int side, POINT a, SIZE s, int p, const RECT& in, RECT& c, RECT& f) {
    c = f = RECT{};
    switch (side) {
    case 0: c = RECT{a.x + in.left, a.y - p, a.x + in.left + s.cx, a.y + s.cy - p}; break;
    case 1: c = RECT{a.x - in.right - s.cx, a.y - p, a.x - in.right, a.y + s.cy - p}; break;
    case 2: c = RECT{a.x - p, a.y + in.top, a.x + s.cx - p, a.y + in.top + s.cy}; break;
    case 3: c = RECT{a.x - p, a.y - in.bottom - s.cy, a.x + s.cx - p, a.y - in.bottom}; break;
    default: return false;
    }
    f = RECT{c.left - in.left, c.top - in.top, c.right + in.right, c.bottom + in.bottom};
    return true;
}

bool SplitArrowFrame(int side, const RECT& client, const RECT& in, int p, SIZE arrow, RECT parts[3]) {
    if (side < 0 || side > 3 || arrow.cx <= 0 || arrow.cy <= 0) return false;
    parts[0] = parts[1] = parts[2] = client;
    if (side == 0 || side == 1) {
        const int a = std::max(0L, static_cast<long>(p + in.top - arrow.cy / 2));
        const int b = std::min(client.bottom, static_cast<LONG>(a + arrow.cy));
        parts[2].top = a;
        parts[2].bottom = b;
        parts[0].bottom = a;
        parts[1].top = b;
    } else {
        const int a = std::max(0L, static_cast<long>(p + in.left - arrow.cx / 2));
        const int b = std::min(client.right, static_cast<LONG>(a + arrow.cx));
        parts[2].left = a;
        parts[2].right = b;
        parts[0].right = a;
        parts[1].left = b;
    }
    return true;
}

int SimpleBubbleArrowPosition(int x, int width, const RECT& screen) {
    const int margin = 15;
    if (x - width / 2 < screen.left) return x - screen.left - margin;
    if (x + width / 2 > screen.right) return x + width - screen.right + margin;
    return width / 2;
}

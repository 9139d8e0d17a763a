#include "capture/DuplicationMath.h"

bool RotateMove(int rotation, POINT s, const RECT& d, int W, int H, RECT* src, RECT* dst) {
    LONG dw = d.right - d.left, dh = d.bottom - d.top;
    switch (rotation) {
        case 1:
            *src = RECT{s.x, s.y, s.x + dw, s.y + dh};
            *dst = d;
            return true;
        case 2:
            *src = RECT{H - s.y - dh, s.x, H - s.y, s.x + dw};
            *dst = RECT{H - d.bottom, d.left, H - d.top, d.right};
            return true;
        case 3:
            *src = RECT{W - s.x - dw, H - s.y - dh, W - s.x, H - s.y};
            *dst = RECT{W - d.right, H - d.bottom, W - d.left, H - d.top};
            return true;
        case 4:
            *src = RECT{s.y, W - s.x - dw, s.y + dh, W - s.x};
            *dst = RECT{d.top, W - d.right, d.bottom, W - d.left};
            return true;
        default:
            *src = *dst = RECT{};
            return false;
    }
}

RECT RotateDirty(int rotation, const RECT& d, int W, int H) {
    RECT src, dst;
    RotateMove(rotation, POINT{0, 0}, d, W, H, &src, &dst);
    return dst;
}

RECT UnrotateRect(int rotation, const RECT& m, int W, int H) {
    switch (rotation) {
        case 2: return RECT{m.top, H - m.right, m.bottom, H - m.left};
        case 3: return RECT{W - m.right, H - m.bottom, W - m.left, H - m.top};
        case 4: return RECT{W - m.bottom, m.left, W - m.top, m.right};
        default: return m;
    }
}

void DirtyVertices(int rotation, const RECT& d, int W, int H, int mw, int mh, DuplicationVertex out[6]) {
    RECT dst = RotateDirty(rotation, d, W, H);
    int cx = mw / 2, cy = mh / 2;
    auto px = [cx](LONG x) { return static_cast<float>(x - cx) / cx; };
    auto py = [cy](LONG y) { return static_cast<float>(cy - y) / cy; };
    POINT corners[4];  // texture corners of vertices 1, 2, 3/4, 6
    switch (rotation) {
        case 2: corners[0] = {d.right, d.bottom}, corners[1] = {d.left, d.bottom}, corners[2] = {d.right, d.top}, corners[3] = {d.left, d.top}; break;
        case 3: corners[0] = {d.right, d.top}, corners[1] = {d.right, d.bottom}, corners[2] = {d.left, d.top}, corners[3] = {d.left, d.bottom}; break;
        case 4: corners[0] = {d.left, d.top}, corners[1] = {d.right, d.top}, corners[2] = {d.left, d.bottom}, corners[3] = {d.right, d.bottom}; break;
        default: corners[0] = {d.left, d.bottom}, corners[1] = {d.left, d.top}, corners[2] = {d.right, d.bottom}, corners[3] = {d.right, d.top}; break;
    }
    POINT positions[6] = {{dst.left, dst.bottom}, {dst.left, dst.top}, {dst.right, dst.bottom},
                          {dst.right, dst.bottom}, {dst.left, dst.top}, {dst.right, dst.top}};
    POINT tex[6] = {corners[0], corners[1], corners[2], corners[2], corners[1], corners[3]};
    for (int i = 0; i < 6; ++i)
        out[i] = DuplicationVertex{px(positions[i].x), py(positions[i].y), 0.0f,
                                   static_cast<float>(tex[i].x) / W, static_cast<float>(tex[i].y) / H};
}

// How the legacy capturer finds, grows, trims, composes and sends one
// changed block, reading single screen rows and columns.
#include <algorithm>
#include <climits>
#include <cwchar>

#include "capture/CaptureTarget.h"
#include "capture/CrashReportProperties.h"
#include "capture/LegacyScreenCapturer.h"

namespace {
const int kStep = 20;
const RECT kNothingChanged = {10000, 10000, 0, 0};

inline bool SamePixel(uint32_t a, uint32_t b) {
    return ((a ^ b) & 0x00FFFFFF) == 0;  // the unused byte is not kept by every copy
}

inline const uint32_t* PixelRow(const DibSurface& s, int y) {
    return reinterpret_cast<const uint32_t*>(s.firstRow + static_cast<size_t>(y) * s.stride);
}

// First and last differing index of two columns over [from, to), -1 when equal.
void ColumnDiff(const DibSurface& a, const DibSurface& b, int from, int to, int* first, int* last) {
    *first = *last = -1;
    for (int y = from; y < to; ++y)
        if (!SamePixel(*PixelRow(a, y), *PixelRow(b, y))) {
            *first = y;
            break;
        }
    for (int y = to - 1; *first >= 0 && y >= *first; --y)
        if (!SamePixel(*PixelRow(a, y), *PixelRow(b, y))) {
            *last = y;
            break;
        }
}
}  // namespace

bool LegacyScreenCapturer::RowsEqual(const DibSurface& a, const DibSurface& b, int y, int left, int right) const {
    const uint32_t* p = PixelRow(a, y);
    const uint32_t* q = PixelRow(b, y);
    for (int x = left; x < right; ++x)
        if (!SamePixel(p[x], q[x])) return false;
    return true;
}

bool LegacyScreenCapturer::RowTest(int y) {
    RECT block = {sharedRect_.left, y, sharedRect_.right, y + 1};
    HDC dc = rowSurface_.Select();
    bool ok = dc && ScreenCopyTo(dc, block.left, 0, block, rop_);
    rowSurface_.Unselect();
    if (!ok) return false;
    const uint32_t* screen = PixelRow(rowSurface_, 0);
    const uint32_t* sent = PixelRow(capture_, y);
    int first = -1, last = -1;
    for (int x = block.left; x < block.right; ++x) {
        if (SamePixel(screen[x], sent[x])) continue;
        if (first < 0) first = x;
        last = x;
    }
    if (first < 0) return false;
    changed_.left = std::min(changed_.left, static_cast<LONG>(first));
    changed_.right = std::max(changed_.right, static_cast<LONG>(last + 1));
    return true;
}

bool LegacyScreenCapturer::ColumnTest(int x) {
    int top = sharedRect_.top, bottom = sharedRect_.bottom;
    RECT block = {x, top, x + 1, bottom};
    HDC dc = columnSurface_.Select();
    bool ok = dc && ScreenCopyTo(dc, 0, top, block, rop_);
    columnSurface_.Unselect();
    HDC reference = columnReference_.Select();
    HDC sent = capture_.Select();
    BOOL copied = reference && sent && BitBlt(reference, 0, top, 1, bottom - top, sent, x, top, SRCCOPY);
    capture_.Unselect();
    columnReference_.Unselect();
    if (!copied) {
        wchar_t text[64];
        swprintf(text, 64, L"%d, %d, %d", copied, x, top);
        ReportCrashProperty(L"mirror v", text);
        return false;
    }
    if (!ok) return false;
    int first, last;
    ColumnDiff(columnSurface_, columnReference_, top, bottom, &first, &last);
    if (changed_.top > top) {
        if (first < 0) return false;
        changed_.top = std::min(changed_.top, static_cast<LONG>(first));
    }
    // Once the block reaches the area's top the column counts as changed,
    // so growing widens the block to the area's sides.
    if (changed_.bottom < bottom && last >= 0) changed_.bottom = std::max(changed_.bottom, static_cast<LONG>(last + 1));
    return true;
}

bool LegacyScreenCapturer::FindChanged(int y) {
    changed_ = kNothingChanged;
    if (!RowTest(y)) return false;
    int top = sharedRect_.top, bottom = sharedRect_.bottom;
    for (int r = y + kStep;; r += kStep) {
        if (r >= bottom - 1) {
            changed_.bottom = bottom;
            break;
        }
        if (!RowTest(r)) {
            changed_.bottom = r;
            break;
        }
    }
    int last = y, r = y - kStep;
    for (; r > top; r -= kStep) {
        if (!RowTest(r)) break;
        last = r;
    }
    changed_.top = r > top ? std::max(top, last - (kStep - 1)) : top;
    return !IsRectEmpty(&changed_);
}

void LegacyScreenCapturer::Grow() {
    int w = changed_.right - changed_.left;
    if (w >= 100)
        for (int k = 1; k <= 3; ++k) ColumnTest(changed_.left + k * (w >> 2));
    else
        ColumnTest(changed_.left + (w >> 1));
    // Edges: left, right, top, bottom. Top and bottom count as tested where they start.
    bool moved[4] = {false, false, false, false};
    LONG tested[4] = {LONG_MIN, LONG_MIN, changed_.top, changed_.bottom};
    const LONG limit[4] = {sharedRect_.left, sharedRect_.right, sharedRect_.top, sharedRect_.bottom};
    LONG* edge[4] = {&changed_.left, &changed_.right, &changed_.top, &changed_.bottom};
    for (int pass = 0; pass < 100000; ++pass) {
        RECT before = changed_;
        for (int e = 0; e < 4; ++e) {
            if (*edge[e] == tested[e]) continue;
            tested[e] = *edge[e];
            moved[e] = e < 2 ? ColumnTest(e == 0 ? changed_.left : changed_.right - 1)
                             : RowTest(e == 2 ? changed_.top : changed_.bottom - 1);
        }
        if (!EqualRect(&before, &changed_)) continue;
        int e = 0;
        while (e < 4 && !moved[e]) ++e;
        if (e == 4) break;
        *edge[e] = (e % 2 == 0) ? std::max(limit[e], *edge[e] - kStep) : std::min(limit[e], *edge[e] + kStep);
        moved[e] = false;
    }
}

bool LegacyScreenCapturer::Trim() {
    if (!SketchCopy(changed_)) return false;
    refined_ = changed_;
    int limit = std::min(changed_.top + kStep, changed_.bottom);
    refined_.top = limit;
    for (int y = changed_.top; y < limit; ++y)
        if (!RowsEqual(sketch_, capture_, y, changed_.left, changed_.right)) {
            refined_.top = y;
            break;
        }
    for (int i = 0; i < kStep - 1 && refined_.bottom - 1 > refined_.top; ++i) {
        if (!RowsEqual(sketch_, capture_, refined_.bottom - 1, changed_.left, changed_.right)) break;
        --refined_.bottom;
    }
    if (refined_.top >= refined_.bottom) return false;
    HRGN part = CreateRectRgn(refined_.left - sharedRect_.left, refined_.top - sharedRect_.top,
                              refined_.right - sharedRect_.left, refined_.bottom - sharedRect_.top);
    CombineRgn(part, part, regions_.visibleRegion, RGN_AND);
    RECT box;
    bool meets = GetRgnBox(part, &box) > NULLREGION;
    DeleteObject(part);
    if (!meets) return false;
    OffsetRect(&box, sharedRect_.left, sharedRect_.top);
    refined_ = box;
    return true;
}

int LegacyScreenCapturer::Compose() {
    int kind = target_ ? target_->Kind() : kTargetNone;
    HRGN part = CreateRectRgn(refined_.left - sharedRect_.left, refined_.top - sharedRect_.top,
                              refined_.right - sharedRect_.left, refined_.bottom - sharedRect_.top);
    RECT box;
    if (kind == kTargetWindow || kind == kTargetProcess) {
        // Areas a covering window just left are sent with the block.
        if (GetRgnBox(regions_.uncoveredRegion, &box) > NULLREGION) {
            OffsetRect(&box, sharedRect_.left, sharedRect_.top);
            IntersectRect(&box, &box, &sharedRect_);
            if (!IsRectEmpty(&box)) SketchCopy(box);
            CombineRgn(part, part, regions_.uncoveredRegion, RGN_OR);
        }
        CombineRgn(part, part, regions_.visibleRegion, RGN_AND);
        if (GetRgnBox(part, &box) <= NULLREGION) {
            DeleteObject(part);
            return 0;
        }
        OffsetRect(&box, sharedRect_.left, sharedRect_.top);
        refined_ = box;
    }
    int result = 1;
    HRGN overlay = CreateRectRgn(0, 0, 0, 0);
    if (rop_ != SRCCOPY && CombineRgn(overlay, part, regions_.overlayRegion, RGN_AND) > NULLREGION) {
        // The sketch was copied with CAPTUREBLT; over overlays the screen
        // is copied without it, which leaves layered overlays out.
        OffsetRgn(overlay, sharedRect_.left, sharedRect_.top);
        int w = refined_.right - refined_.left, h = refined_.bottom - refined_.top;
        HDC sdc = sketch_.Select();
        HDC kdc = compose_.Select();
        HDC screen = DisplayDc();
        BitBlt(kdc, refined_.left, refined_.top, w, h, sdc, refined_.left, refined_.top, SRCCOPY);
        SelectClipRgn(kdc, overlay);
        if (screen) BitBlt(kdc, refined_.left, refined_.top, w, h, screen, refined_.left, refined_.top, SRCCOPY);
        SelectClipRgn(kdc, nullptr);
        compose_.Unselect();
        sketch_.Unselect();
        result = 2;
    }
    DeleteObject(overlay);
    DeleteObject(part);
    return result;
}

void LegacyScreenCapturer::UpdateCapture(const RECT& rect) {
    HDC sdc = sketch_.Select();
    HDC cdc = capture_.Select();
    BitBlt(cdc, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, sdc, rect.left, rect.top, SRCCOPY);
    capture_.Unselect();
    sketch_.Unselect();
    DumpSurface(capture_, L"mirror", rect);
}

void LegacyScreenCapturer::HandleBlock(int row) {
    hotRows_.Add(row, GetTickCount());
    Grow();
    if (!Trim()) return;
    int composed = Compose();
    if (composed == 0) {
        UpdateCapture(refined_);
        return;
    }
    // The session answers with its cancel flag: a window event since the
    // step began makes this block stale.
    if (SendEvent(1007, nullptr) == 0) {
        int sent = SendFrame(composed == 2 ? &compose_ : &sketch_, refined_, true, nullptr, false);
        if (sent > 0) {
            UpdateCapture(changed_);
            return;
        }
    }
    regions_.RestorePrevious();
}

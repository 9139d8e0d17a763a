// The legacy capturer's step: the GDI path while composition is on,
// else the search for one changed block by single rows and columns.
#include "capture/LegacyScreenCapturer.h"

#include <algorithm>

#include "capture/CaptureStatistics.h"
#include "capture/CaptureTarget.h"
#include "capture/CrashReportProperties.h"
#include "support/FaultGuard.h"
#include "support/SystemUtils.h"

namespace {
const int kRecheckHeight = 2160;

}  // namespace

ScreenCapturer* CreateLegacyScreenCapturer(ICaptureEventSink* owner) {
    return new LegacyScreenCapturer(owner);
}

LegacyScreenCapturer::LegacyScreenCapturer(ICaptureEventSink* owner) : ScreenCapturer(owner) {}

LegacyScreenCapturer::~LegacyScreenCapturer() {
    LegacyScreenCapturer::Uninit();
}

bool LegacyScreenCapturer::CompositionOn() {
    return IsOsAtLeast7Composited();
}

bool LegacyScreenCapturer::Init(uint32_t mode) {
    if (!ScreenCapturer::Init(mode)) return false;
    bool composition = CompositionOn();
    ChangeSessionFlags(composition ? kFlagComposition : 0, composition ? 0 : kFlagComposition);
    InterlockedExchange(&captureCounter_, 0);
    int w = monitorRect_.right - monitorRect_.left, h = monitorRect_.bottom - monitorRect_.top;
    return rowSurface_.Create(w, 1) && columnSurface_.Create(1, h) && columnReference_.Create(1, h);
}

bool LegacyScreenCapturer::Uninit() {
    ScreenCapturer::Uninit();
    rowSurface_.Destroy();
    columnSurface_.Destroy();
    columnReference_.Destroy();
    scanList_.Clear();
    scanIndex_ = 0;
    return true;
}

int LegacyScreenCapturer::CaptureFullFrame() {
    return ScreenCapturer::CaptureFullFrame();
}

void LegacyScreenCapturer::SetHintPoint(int x, int y) {
    HeldLock lock(&lock_);
    hintPoint_ = POINT{x, y};
}

bool LegacyScreenCapturer::RebuildScanList() {
    int height = monitorRect_.bottom - monitorRect_.top;
    int top = std::max(0, static_cast<int>(sharedRect_.top));
    int bottom = std::min(height, static_cast<int>(sharedRect_.bottom));
    scanIndex_ = 0;
    if (scanList_.Build(top, bottom)) return true;
    if (bottom > top) ReportCrashProperty(L"create scan list", L"0");
    return false;
}

bool LegacyScreenCapturer::ReportsMove(const RECT& before, const RECT& now) {
    if (EqualRect(&before, &now)) return now.bottom - now.top > kRecheckHeight;
    return !IsRectEmpty(&now);
}

bool LegacyScreenCapturer::OnTargetMoved() {
    RECT before = sharedRect_;
    ScreenCapturer::OnTargetMoved();
    bool moved = ReportsMove(before, sharedRect_);
    if (EqualRect(&before, &sharedRect_)) return moved;
    if (!moved) {
        scanList_.Clear();
        return false;
    }
    if (sessionFlags_ & (kFlagComposition | kFlagSecureDesktop)) return true;
    // An area too tall for a scan list still reports its move: it is then
    // sent whole, and only the other row sources are examined.
    RebuildScanList();
    return true;
}

int LegacyScreenCapturer::CaptureFrame(bool paused) {
    EnterCriticalSection(&lock_);
    int kind = target_ ? target_->Kind() : kTargetNone;
    bool area = kind == kTargetMonitor || kind == kTargetRect;
    bool ok = false;
    int result = 0;
    if (sessionFlags_ & kFlagOption4) {
        if (area) {
            ok = GetOsVersionCode() <= 61 ? RegionUpdate() : true;
            markFrames_ = true;
            result = GdiCapture(true, false, RegionNeeded());
        } else {
            ok = RegionUpdate();
            if (ok && !paused) result = GdiCapture(true, false, RegionNeeded());
        }
    } else {
        SendEvent(1006, nullptr);
        bool changed = false;
        bool moving = ForegroundMoveSize(&changed);
        if (changed && moving) AnnounceMoveSize();
        if (!moving || (sessionFlags_ & kFlagNoDragContents)) {
            ok = RegionUpdate();
            if (changed && !moving) AnnounceMoveSize();
            if (ok && !paused) {
                bool composition = CompositionOn();
                ChangeSessionFlags(composition ? kFlagComposition : 0, composition ? 0 : kFlagComposition);
                bool force = (sessionFlags_ & (kFlagComposition | kFlagSecureDesktop)) != 0;
                result = GdiCapture(force, false, RegionNeeded());
                if (result == 0 && ScanForChanges(ok)) result = 1;
            }
            markFrames_ = area && (sessionFlags_ & kFlagComposition);
        }
    }
    InterlockedIncrement(&captureCounter_);
    lastResult_ = result;
    LeaveCriticalSection(&lock_);
    CaptureStatistics::Get().AfterCapture(this, ok, paused, result, 0, false);
    return copyFailed_ ? kCaptureReinit : 0;
}

bool LegacyScreenCapturer::ScanForChanges(bool) {
    bool handled = false;
    // Rows and columns are read from monitor-sized surfaces: the area must lie on them.
    RECT surface = {0, 0, capture_.width, capture_.height}, inside;
    bool onSurface = IntersectRect(&inside, &sharedRect_, &surface) && EqualRect(&inside, &sharedRect_);
    if (onSurface && rowSurface_.IsValid() && columnSurface_.IsValid() && columnReference_.IsValid()) {
        RowChooser chooser;
        for (int row = chooser.Next(this); row >= 0; row = chooser.Next(this)) {
            if (!FindChanged(row)) continue;
            HandleBlock(row);
            handled = true;
            break;
        }
    }
    ReleaseDisplayDc();
    if (CursorDue()) CursorUpdate(false);
    return handled;
}

int LegacyScreenCapturer::ScanRow() {
    int height = sharedRect_.bottom - sharedRect_.top;
    if (scanList_.Empty() && (height > 4096 || !RebuildScanList())) return -1;
    if (scanIndex_ >= scanList_.Size()) scanIndex_ = 0;
    int row = scanList_.At(scanIndex_);
    if (row < sharedRect_.top || row >= sharedRect_.bottom) {
        if (!RebuildScanList()) return -1;
        row = scanList_.At(scanIndex_);
    }
    scanIndex_ = static_cast<uint16_t>(scanIndex_ + 1u >= scanList_.Size() ? 0 : scanIndex_ + 1);
    return row;
}

int LegacyScreenCapturer::CursorRow() {
    CURSORINFO info = {};
    info.cbSize = sizeof(info);
    if (!GetCursorInfo(&info) || !(info.flags & CURSOR_SHOWING)) return -1;
    POINT p = {info.ptScreenPos.x - monitorRect_.left, info.ptScreenPos.y - monitorRect_.top};
    return PtInRect(&sharedRect_, p) ? p.y : -1;
}

int LegacyScreenCapturer::CaretRow() {
    HWND foreground = GetForegroundWindow();
    if (!foreground || !target_ || !target_->QueryState(foreground)) return -1;
    GUITHREADINFO info = {};
    info.cbSize = sizeof(info);
    if (!GetGUIThreadInfo(GetWindowThreadProcessId(foreground, nullptr), &info)) return -1;
    if (info.hwndActive != foreground || !info.hwndCaret || GetAncestor(info.hwndCaret, GA_ROOT) != foreground ||
        !(info.flags & GUI_CARETBLINKING) || IsRectEmpty(&info.rcCaret))
        return -1;
    RECT caret = info.rcCaret;
    MapWindowPoints(info.hwndCaret, nullptr, reinterpret_cast<POINT*>(&caret), 2);
    OffsetRect(&caret, -monitorRect_.left, -monitorRect_.top);
    RECT inside;
    if (!IntersectRect(&inside, &caret, &sharedRect_)) return -1;
    return std::min(inside.top + (inside.bottom - inside.top) / 2, sharedRect_.bottom - 1);
}

int LegacyScreenCapturer::HotRow() {
    return hotRows_.Next(sharedRect_.bottom);
}

int LegacyScreenCapturer::HintRow() {
    if (hintPoint_.y < 0 || !PtInRect(&sharedRect_, hintPoint_)) return -1;
    int row = hintPoint_.y;
    hintPoint_.y = -1;
    return row;
}

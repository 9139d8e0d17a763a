#include "capture/DxgiCapturer.h"

#include <cstring>

#include "capture/CaptureStatistics.h"
#include "capture/CaptureTarget.h"
#include "capture/DuplicationMath.h"
#include "support/FaultGuard.h"
#include "support/HostSettings.h"

namespace {
DWORD g_lastGdiCapture = 0;
bool g_gdiTimeTaken = false;

}  // namespace

DxgiCapturer::DxgiCapturer(ICaptureEventSink* owner) : GdiCapturer(owner) {}

DxgiCapturer::~DxgiCapturer() {
    DxgiCapturer::Uninit();
}

bool DxgiCapturer::Init(uint32_t mode) {
    if (!Prepare(mode)) return false;
    int w = monitorRect_.right - monitorRect_.left, h = monitorRect_.bottom - monitorRect_.top;
    if (!capture_.Create(w, h) || !sketch_.Create(w, h) || !AllocateFrameBuffer(DuplicationBufferSize(w, h)))
        return false;
    if (!(mode & 0x01)) return true;
    // Direct3D is loaded only when duplication is asked for.
    if (!duplication_) duplication_.reset(CreateSystemDuplication());
    pendingRegion_ = CreateRectRgn(0, 0, 0, 0);
    lastOverlay_ = CreateRectRgn(0, 0, 0, 0);
    firstFrameChecked_ = false;
    std::wstring device;
    target_->GetDeviceName(&device);
    int result = duplication_->Setup(device.c_str());
    if (result == kDupOk) duplicationActive_ = true;
    else duplication_->Teardown();
    return result != kDupLost;
}

bool DxgiCapturer::Uninit() {
    ScreenCapturer::Uninit();
    if (pendingRegion_) DeleteObject(pendingRegion_);
    if (lastOverlay_) DeleteObject(lastOverlay_);
    pendingRegion_ = lastOverlay_ = nullptr;
    pendingBox_ = RECT{};
    if (duplication_) duplication_->Teardown();
    duplicationActive_ = haveFullFrame_ = false;
    return true;
}

int DxgiCapturer::CaptureFullFrame() {
    int result = ScreenCapturer::CaptureFullFrame();
    if (result != 0 && GetLastError() == ERROR_GEN_FAILURE) duplicationActive_ = false;
    return result;
}

void DxgiCapturer::CursorAtMouseRate() {
    if (GetTickCount() - lastCursorTick_ < static_cast<DWORD>(GetHostSettings().GetMouseRate())) return;
    CursorUpdate(false);
    lastCursorTick_ = GetTickCount();
}

int DxgiCapturer::CaptureFrame(bool paused) {
    HeldLock lock(&lock_);
    int kind = target_ ? target_->Kind() : 0;
    bool screenTarget = kind == kTargetMonitor || kind == kTargetRect;
    bool regionNeeded = RegionNeeded();
    RECT before = sharedRect_;
    bool dupMode = (sessionFlags_ & kFlagOption4) || ((mode_ & 0x01) && !(mode_ & 0xF0));
    bool regionOk = true;
    if (!dupMode) {
        // A window being dragged or sized is not worth a frame per step:
        // the step waits for the loop to end unless dragging shows no
        // contents anyway.
        bool changed = false;
        bool moving = ForegroundMoveSize(&changed);
        if (moving) {
            if (changed) AnnounceMoveSize();
            foregroundChanged_ = true;
            if (!(sessionFlags_ & kFlagNoDragContents)) {
                CaptureStatistics::Get().AfterCapture(this, regionOk, paused, 0, 0, duplicationActive_);
                return 0;
            }
        } else if (changed) {
            AnnounceMoveSize();
        }
    }
    if (regionNeeded) regionOk = RegionUpdate();
    if (!regionOk || paused) {
        CaptureStatistics::Get().AfterCapture(this, regionOk, paused, 0, 0, duplicationActive_);
        return 0;
    }
    bool useDuplication = duplicationActive_ && (dupMode || (!regionNeeded && (mode_ & 0x01)));
    markFrames_ = screenTarget && !useDuplication && magnifierReady_;
    int dupResult = kDupOk, result = 0;
    std::vector<DuplicationMove> moves;
    std::vector<RECT> dirty;
    bool moved = false, acquiredTried = false;
    if (duplicationActive_ && (useDuplication || magnifierReady_)) {
        if (useDuplication) {
            HWND foreground = GetForegroundWindow();
            if (foreground != lastForeground_) foregroundChanged_ = true, lastForeground_ = foreground;
            moved = OnTargetMoved();
            if (moved && SendGeometry() < 0) {
                sharedRect_ = before;
                return kCaptureNothingSent;
            }
        }
        dupResult = duplication_->ReleaseFrame();
        if (dupResult == kDupOk) dupResult = duplication_->Acquire(&moves, &dirty);
        acquiredTried = true;
    }
    if (useDuplication) {
        result = DuplicationStep(moved, dupResult, moves, dirty);
        if (moved && dupResult != kDupOk) sharedRect_ = before;
        else CursorAtMouseRate();
    } else {
        int stepResult = acquiredTried ? dupResult : kDupOk;
        DWORD now = GetTickCount();
        if (stepResult != kDupOk && stepResult != kDupNoChanges && g_gdiTimeTaken && now - g_lastGdiCapture <= 1000) {
            CursorAtMouseRate();
        } else {
            result = GdiCapture(true, false, regionNeeded);
            g_lastGdiCapture = now;
            g_gdiTimeTaken = true;
        }
    }
    if (dupResult == kDupLost) {
        if (++lostCount_ >= 3) duplicationActive_ = false;
        result = kCaptureReinit;
    }
    InterlockedIncrement(&captureCounter_);
    lastResult_ = result;
    CaptureStatistics::Get().AfterCapture(this, regionOk, paused, result, dupResult, duplicationActive_);
    return result;
}

int DxgiCapturer::DuplicationStep(bool moved, int acquired, const std::vector<DuplicationMove>& moves,
                                  const std::vector<RECT>& dirty) {
    switch (acquired) {
        case kDupOk: {
            int r;
            if (moved || !haveFullFrame_) {
                // The whole shared area once, as the acquired image holds it.
                SIZE size = duplication_->DesktopSize();
                std::vector<RECT> whole(1, UnrotateRect(duplication_->Rotation(), sharedRect_, size.cx, size.cy));
                haveFullFrame_ = true;
                r = ProcessFrame(std::vector<DuplicationMove>(), whole);
            } else {
                r = ProcessFrame(moves, dirty);
            }
            if (r < 0 && r != kCaptureNothingSent) duplicationActive_ = false;
            foregroundChanged_ = false;
            return r;
        }
        case kDupNoFrame:
            if (regionFlags_ & kVisibleChanged) return 0;
            // fall through: as a frame without changes
        case kDupNoChanges: {
            RECT box;
            if (!pendingRegion_ || GetRgnBox(pendingRegion_, &box) <= NULLREGION) return 0;
            duplication_->CopyToStaging(box);
            HRGN none = CreateRectRgn(0, 0, 0, 0);
            int r = SendChanges(none, none);
            DeleteObject(none);
            return r;
        }
        case kDupLost:
        case kDupNoMemory: return 0;
        default: duplicationActive_ = false; return 0;
    }
}

// How a session turns capture, target and frame events into frame
// delivery, pauses, re-shares and client events.
#include <cstring>

#include "capture/CaptureEngine.h"
#include "capture/CaptureStatistics.h"
#include "capture/OfficeWindows.h"
#include "host/FrameSharedMemory.h"
#include "host/SharingSessionObject.h"
#include "host/WindowEventHooks.h"
#include "support/DpiHelper.h"
#include "support/HostSettings.h"
#include "support/MachineFacts.h"
#include "support/SystemUtils.h"

long SharingSession::DeliverFrame(const unsigned char* data, unsigned long length) {
    if (stopped_) return 0;
    if (recapture_) {
        InterlockedAnd(&recapture_, ~(kRecaptureForeground | kRecaptureMovedOver | kRecaptureShown | kRecaptureHidden));
        Sleep(500);
        return 0;
    }
    CaptureTarget* target = target_;
    if (target && target->Kind() == kTargetWindow && IsIconic(target->MainWindow())) return 0;
    if (!sink_) return 0;
    return sink_->SinkData(data, length);
}

unsigned char* SharingSession::MapFrameView(DWORD bytes) {
    FrameSharedMemory& section = GetFrameSharedMemory();
    if (!section.Section() || section.View() || bytes > section.SectionSize() || !section.MapView(bytes))
        return nullptr;
    return section.View();
}

void SharingSession::FlushFrameView(DWORD bytes) {
    GetFrameSharedMemory().Flush(bytes);
}

// Called only by the capturer that was given the view (the section has one
// view at a time), so another session's view is never unmapped here.
void SharingSession::UnmapFrameView() {
    GetFrameSharedMemory().UnmapView();
}

void SharingSession::OnOccludingWindows(void* information) {
    void** info = static_cast<void**>(information);
    const RECT* rects = static_cast<const RECT*>(info[0]);
    if (info[1] == reinterpret_cast<void*>(1)) {
        EnableIndicator(indicator_, !IsRectEmpty(&rects[0]));
        return;
    }
    if (IsRectEmpty(&rects[0])) {
        ClearIndicator();
        return;
    }
    CaptureTarget* target = target_;
    const HWND* listed = static_cast<const HWND*>(info[1]);
    long count = static_cast<long>(reinterpret_cast<INT_PTR>(info[2]));
    for (long i = 0; i < count && target; ++i) {
        const RECT& r = rects[i];
        for (int step = 0; step < 4; ++step) {
            POINT p = {r.left + step * (r.right - r.left) / 4, r.top + step * (r.bottom - r.top) / 4};
            HWND w = WindowFromPointForCapture(p);
            if (!w || w == target->MainWindow() || target->QueryState(w)) continue;
            if ((GetWindowLongW(w, GWL_EXSTYLE) & WS_EX_LAYERED) && target->IsListedProcess(GetWindowProcessId(w))) {
                ClearIndicator();
                continue;
            }
            for (long k = 0; listed && k < count; ++k) {
                if (listed[k] != w) continue;
                RECT wr, monitor;
                GetWindowRect(w, &wr);
                if (GetOsVersionCode() == 61 && (wr.right - wr.left < 11 || wr.bottom - wr.top < 11)) continue;
                target->GetRect(&monitor);
                PostFrameRect(indicator_, w, monitor);
                return;
            }
        }
    }
}

void SharingSession::OnWindowGone(long value) {
    CaptureTarget* target = target_;
    if (target && target->WindowClassKind() == 3 && target->MainWindow() == GetTrackedSlideShow()) {
        for (int i = 0; i < 3; ++i) {
            Sleep(300);
            HWND show = GetTrackedSlideShow();
            if (show && IsWindow(show)) {
                ShareWindow(static_cast<long>(reinterpret_cast<INT_PTR>(show)));
                return;
            }
        }
    }
    for (dvk_capture_engine* engine : engines_) SetEngineTarget(engine, nullptr);
    SetFrameRect(frame_, nullptr, RECT{});
    ClearIndicator();
    if (sink_) sink_->SinkEvent(251, value, nullptr, 0);
}

INT_PTR SharingSession::OnCaptureEvent(long code, void* information) {
    long* v = static_cast<long*>(information);
    void** p = static_cast<void**>(information);
    switch (code) {
        case 1000: OnOccludingWindows(information); return 0;
        case 1001:
            if (!sink_) return 0;
            if (v[1] > 1) {
                if (!(paused_ && Engine() && Engine()->pauseCount == 1)) {
                    ResumeWithReason(0);
                    sink_->SinkEvent(254, 10, nullptr, 0);
                }
            } else {
                int reason = v[0] ? 2 : 8;
                PauseWithReason(reason);
                sink_->SinkEvent(253, reason, nullptr, 0);
            }
            return 0;
        case 1002: OnWindowGone(static_cast<long>(reinterpret_cast<INT_PTR>(*static_cast<HWND*>(information)))); return 0;
        case 1003:
            if (sink_) sink_->SinkEvent(257, 0, nullptr, 0);
            return 0;
        case 1004: {
            long flag = v[0], area = v[1];
            if (!flag && !area) ShowSharingFrame(frame_, SW_SHOWNOACTIVATE, 1);
            else if (!flag && sink_) sink_->SinkEvent(254, 32, reinterpret_cast<unsigned char*>(&area), 4);
            else if (area && sink_) sink_->SinkEvent(253, 32, reinterpret_cast<unsigned char*>(&area), 4);
            else ShowSharingFrame(frame_, SW_HIDE, 1);
            return 0;
        }
        case 1005:
            if (v[0] && indicator_ && reinterpret_cast<HWND>(p[1]) == indicator_->Followed()) ClearIndicator();
            return 0;
        case 1006:
        case 1007: return InterlockedExchange(&changed_, 0);
        case 1008:
            if (v[0]) {
                ResumeWithReason(4);
                if (sink_) sink_->SinkEvent(254, 4, nullptr, 0);
            } else {
                PauseWithReason(4);
                if (sink_) sink_->SinkEvent(253, 4, nullptr, 0);
            }
            return 0;
        case 1009: {
            CaptureTarget* next = static_cast<CaptureTarget*>(p[0]);
            CaptureTarget* old = static_cast<CaptureTarget*>(p[1]);
            if (sink_ && next) {
                int32_t windows[2] = {static_cast<int32_t>(reinterpret_cast<INT_PTR>(next->MainWindow())),
                                      old ? static_cast<int32_t>(reinterpret_cast<INT_PTR>(old->MainWindow())) : 0};
                sink_->SinkEvent(259, windows[0], reinterpret_cast<unsigned char*>(&windows[1]), 4);
            }
            if (sink_ && (!next || next->Kind() == kTargetMonitor || next->Kind() == kTargetRect)) ResumeAll();
            return 0;
        }
        case 1010:
            if (sink_) sink_->SinkEvent(258, 0, static_cast<unsigned char*>(information), 16);
            return 0;
        case 1011: ShowSharingFrame(frame_, SW_HIDE, 3); return 0;
        case 1012: {
            unsigned char* record = static_cast<unsigned char*>(p[0]);
            unsigned long length = static_cast<unsigned long>(reinterpret_cast<INT_PTR>(p[1]));
            if (record[2] == 0 && record[3] == 0)
                CaptureStatistics::Get().SetIndicatorTitle(indicator_ ? indicator_->Followed() : nullptr);
            if (sink_) sink_->SinkEvent(260, 0, record, length);
            return 0;
        }
        case 1013: ResumeAll(); return 0;
        default: return 0;
    }
}

void SharingSession::OnTargetGeometry(CaptureTarget* target) {
    RECT monitor = {}, shared = {};
    target->GetRect(&monitor);
    target->GetSharedRect(&shared);
    OffsetRect(&shared, monitor.left, monitor.top);
    if (target->Kind() == kTargetWindow) {
        if (EqualRect(&monitor, &shared) || IsZoomed(target->MainWindow())) {
            ShowSharingFrame(frame_, SW_HIDE, 0);
        } else {
            SetFrameRect(frame_, target->MainWindow(), shared);
            ShowSharingFrame(frame_, SW_SHOWNOACTIVATE, 0);
        }
    } else if (target->Kind() == kTargetMonitor) {
        SetFrameRect(frame_, nullptr, shared);
    }
    long pixels = (shared.right - shared.left) * (shared.bottom - shared.top);
    MachineFacts* facts = GetMachineFacts();
    if (GetOsVersionCode() >= 63 && !(options_ & 0x4) && facts && facts->cores <= 2 && pixels >= 1440000) {
        for (dvk_capture_engine* engine : engines_) {
            engine->minIntervalMs = 100;
            if (engine->intervalMs < 100) PostEngineMessage(engine, WM_ENGINE_FRAME_RATE, 10);
        }
    }
}

void SharingSession::OnTargetEnded(CaptureTarget*) {
    if (sink_) sink_->SinkEvent(255, 0, nullptr, 0);
}

void SharingSession::OnFrameEvent(long code, void* information) {
    CaptureTarget* target = target_;
    bool rectShare = target && target->Kind() == kTargetRect;
    switch (code) {
        case 1: {
            const RECT* r = static_cast<const RECT*>(information);
            if (!rectShare || !r || IsRectEmpty(r)) return;
            if (target->RetargetToRect(*r)) PostToEngines(WM_ENGINE_MODE_HINT, 0);
            GetHostSettings().SaveLastShareRect(r->left, r->top, r->right - r->left, r->bottom - r->top);
            return;
        }
        case 2:
            if (rectShare) pausedByDrag_ = PauseSharing() != FALSE;
            return;
        case 3:
            if (rectShare && pausedByDrag_) {
                ResumeSharing();
                pausedByDrag_ = false;
            }
            return;
        case 4:
            if (indicator_ && indicator_->Handle()) DestroyWindow(indicator_->Handle());
            if (frameOwner_) DestroyWindow(frameOwner_);
            return;
        case 5: {
            const FrameMessage* m = static_cast<const FrameMessage*>(information);
            if (m->message == WM_DISPLAYCHANGE) OnWindowEvent(m->window, 50);
            else if (m->message == WM_DWMCOMPOSITIONCHANGED) OnWindowEvent(m->window, 51);
            return;
        }
    }
}

bool SharingSession::PreTranslateMessage(const MSG& m) {
    if (m.message == kInstallHooks) {
        if (hooks_) hooks_->Install(static_cast<DWORD>(m.wParam), static_cast<DWORD>(m.lParam));
        return true;
    }
    if (m.message == kRemoveHooks) {
        if (hooks_) hooks_->Remove();
        return true;
    }
    return false;
}

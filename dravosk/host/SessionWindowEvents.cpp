// Window events (hooks, display and composition changes) of a session.
#include "capture/CaptureEngine.h"
#include "capture/OfficeWindows.h"
#include "host/SharingSessionObject.h"
#include "support/DpiHelper.h"
#include "support/ProcessFacts.h"
#include "support/SystemUtils.h"
#include "support/WindowUtils.h"

namespace {
volatile LONG g_compositionOff = 0;

bool OverlapsShared(CaptureTarget* target, HWND window, long minimumArea) {
    RECT monitor, shared, r, meet;
    if (!target->GetSharedRect(&shared) || !GetWindowRectForCapture(&r, window)) return false;
    target->GetRect(&monitor);
    OffsetRect(&shared, monitor.left, monitor.top);
    if (!IntersectRect(&meet, &r, &shared)) return false;
    return (meet.right - meet.left) * (meet.bottom - meet.top) > minimumArea;
}

bool HasTargetRect(CaptureTarget* target, HWND window) {
    RECT monitor = {}, r;
    target->GetRect(&monitor);
    return GetWindowRectForCapture(&r, window) && EqualRect(&r, &monitor);
}

bool IsClass(HWND window, const wchar_t* name) {
    wchar_t cls[128] = {};
    GetClassNameW(window, cls, 128);
    return wcscmp(cls, name) == 0;
}

bool LiesWithin(HWND window, HWND outer) {
    RECT r, o, meet;
    return GetWindowRectForCapture(&r, window) && GetWindowRectForCapture(&o, outer) && IntersectRect(&meet, &r, &o) &&
           EqualRect(&meet, &r);
}

// Whether `window` lies above `below` in the stacking order.
bool IsAbove(HWND window, HWND below) {
    for (HWND w = GetWindow(below, GW_HWNDPREV); w; w = GetWindow(w, GW_HWNDPREV))
        if (w == window) return true;
    return false;
}
}  // namespace

void SharingSession::MarkRecapture(LONG flag) {
    InterlockedOr(&recapture_, flag);
    InterlockedExchange(&changed_, 1);
}

void SharingSession::OnWindowEvent(HWND window, int code) {
    CaptureTarget* target = target_;
    int kind = target ? target->Kind() : 0;
    bool appShare = kind == kTargetWindow || kind == kTargetProcess;
    switch (code) {
        case 50: {
            if (!target || history_.empty() || history_.back() != target) return;
            bool ok = false;
            if (kind == kTargetMonitor) {
                std::wstring name;
                target->GetDeviceName(&name);
                ok = ShareMonitor(name.c_str()) != FALSE;
                if (!ok) OnCaptureEvent(1003, nullptr);
            } else if (kind == kTargetRect && frame_) {
                RECT r = {};
                SendMessageW(frame_->Handle(), 1127, reinterpret_cast<WPARAM>(&r), 0);
                ok = ShareRect(r.left, r.top, r.right, r.bottom) != FALSE;
            } else if (appShare) {
                RECT app = {};
                target->GetAppRect(&app);
                long values[4] = {app.left, app.top, app.right, app.bottom};
                SendCommand(116, reinterpret_cast<INT_PTR>(values), 4);
                ok = ShareWindow(static_cast<long>(reinterpret_cast<INT_PTR>(target->MainWindow()))) != FALSE;
            }
            if (ok) PostToEngines(WM_ENGINE_MODE_HINT, 0);
            return;
        }
        case 51: {
            BOOL on = IsCompositionEnabled();
            GetProcessFacts().compositionAtStart = on != FALSE;
            if (GetOsVersionCode() < 62) PostToEngines(WM_ENGINE_MODE_HINT, 0x80000000u);
            else if (on) PostToEngines(WM_ENGINE_MODE_HINT, g_compositionOff == 4 ? 4 : 0);
            else InterlockedIncrement(&g_compositionOff);
            return;
        }
        case 52: {
            if (!window || (GetWindowLongW(window, GWL_STYLE) & WS_CHILD) || !IsWindowVisible(window) || !target) return;
            wchar_t cls[128] = {};
            GetClassNameW(window, cls, 128);
            if ((GetWindowLongW(window, GWL_EXSTYLE) & WS_EX_LAYERED) && target->IsListedProcess(GetWindowProcessId(window)) &&
                wcscmp(cls, L"QumoAnnotationSpotlightWndClass") != 0) {
                MarkRecapture(kRecaptureMovedOver);
            } else if (kind == kTargetWindow && !target->QueryState(window) && !IsKnownSystemWindow(window) &&
                       OverlapsShared(target, window, 0) && IsAbove(window, target->MainWindow())) {
                MarkRecapture(kRecaptureMovedOver);
            }
            return;
        }
        case 53: OnForeground(window); return;
        case 54:
            if (target && target->QueryState(window)) MarkRecapture(kRecaptureMinimizing);
            return;
        case 55: InterlockedAnd(&recapture_, ~kRecaptureMinimizing); return;
        case 58: OnWindowShown(window); return;
        case 59:
            if (kind == kTargetWindow && (options_ & 0x4) && GetOsVersionCode() >= 62 && OverlapsShared(target, window, 0))
                MarkRecapture(kRecaptureHidden);
            return;
        case 60: {
            char name[256] = {};
            bool secure = GetInputDesktopName(name, sizeof(name)) && strcmp(name, "Default") != 0;
            if (capturer_) capturer_->ChangeSessionFlags(secure ? kFlagSecureDesktop : 0, secure ? 0 : kFlagSecureDesktop);
            PostToEngines(WM_ENGINE_MODE_HINT, 0);
            return;
        }
    }
}

void SharingSession::OnForeground(HWND window) {
    CaptureTarget* target = target_;
    int kind = target ? target->Kind() : 0;
    bool appShare = kind == kTargetWindow || kind == kTargetProcess;
    int os = GetOsVersionCode();
    if (recapture_ & kRecaptureFlip3D) {
        Sleep(300);  // the task switcher's animation ends before frames go on
        InterlockedAnd(&recapture_, ~kRecaptureFlip3D);
    } else if (appShare && (os == 60 || os == 61) && IsCompositionEnabled() && IsClass(window, L"Flip3D")) {
        InterlockedOr(&recapture_, kRecaptureFlip3D);
    }
    if (!target) return;
    if (!appShare) {
        if ((GetWindowLongW(window, GWL_EXSTYLE) & WS_EX_LAYERED) && !IsWindowVisible(window) &&
            target->IsListedProcess(GetWindowProcessId(window)))
            MarkRecapture(kRecaptureShown);
        return;
    }
    if (target->QueryState(window)) {
        InterlockedOr(&recapture_, kRecaptureForeground);
        PlaceFrameBelow(frame_, true);
        return;
    }
    bool visible = IsWindowVisible(window) != FALSE;
    bool added = visible && !target->IsListedProcess(GetWindowProcessId(window)) &&
                 IsSameThreadWindow(window, target->MainWindow()) && HasTargetRect(target, window) &&
                 target->SetCompanionWindow(window);
    if (!added && visible && OverlapsShared(target, window, 2500)) MarkRecapture(kRecaptureForeground);
    PlaceFrameBelow(frame_, false);
}

void SharingSession::OnWindowShown(HWND window) {
    CaptureTarget* target = target_;
    if (!target || !window) return;
    HWND main = target->MainWindow();
    if (target->Kind() == kTargetWindow && main) {
        if (IsSameThreadWindow(window, main)) {
            if (HasTargetRect(target, window)) target->AddWindow(window);
        } else if (target->WindowClassKind() == 2) {
            if (IsClass(window, L"OneNote::OverlayWnd") && LiesWithin(window, main)) target->AddWindow(window);
        } else if (target->WindowClassKind() == 3 || target->WindowClassKind() == 4) {
            if (CompareStringNoCase(WindowImageName(window).c_str(), L"wpp.exe") && HasTargetRect(target, window))
                target->AddWindow(window);
        }
    }
    if ((target->Kind() == kTargetWindow && (options_ & 0x4) && GetOsVersionCode() >= 62 &&
         OverlapsShared(target, window, 0)) ||
        target->IsListedProcess(GetWindowProcessId(window))) {
        MarkRecapture(kRecaptureShown);
    }
}

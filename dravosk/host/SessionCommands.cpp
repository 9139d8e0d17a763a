// The client's capture commands (SendCommand).
#include "capture/CaptureEngine.h"
#include "host/SharingSessionObject.h"
#include "support/SystemUtils.h"
#include "support/WindowUtils.h"

namespace {
volatile LONG g_dragTurnedOff = 0;
}

void SharingSession::SetDragSetting(bool on) {
    SystemParametersInfoW(SPI_SETDRAGFULLWINDOWS, on ? TRUE : FALSE, nullptr, SPIF_SENDCHANGE);
    if (on) {
        dragChanged_ = false;
        InterlockedDecrement(&g_dragTurnedOff);
    } else {
        dragChanged_ = true;
        InterlockedIncrement(&g_dragTurnedOff);
    }
}

void SharingSession::RestoreDragSettings() {
    // A host that ends with a session still open must not leave the user
    // without window contents while dragging.
    if (InterlockedExchange(&g_dragTurnedOff, 0) > 0)
        SystemParametersInfoW(SPI_SETDRAGFULLWINDOWS, TRUE, nullptr, SPIF_SENDCHANGE);
}

bool SharingSession::CommandWindowList(const long* v, long count) {
    // [0] unused, [1] action and list, [2] n, then n items. `count` is what
    // arrived: n items must lie inside it, or the command is refused.
    if (!v) return true;
    if (count < 3) return false;
    long n = v[2];
    if (n < 0 || n > count - 3) return false;
    if (n > 0 && target_) target_->EditList(v[1] & 0xFFFF, (v[1] >> 16) & 0xFFFF, v + 3, n);
    return true;
}

namespace {

// Commands that act on one value. With any other count the argument is the
// client's array, whose address must never pass for a setting.
bool TakesOneValue(long command) {
    switch (command) {
        case 106: case 108: case 109: case 110: case 111: case 112: case 113: case 114: case 119: case 120: case 122:
            return true;
        default: return false;
    }
}

}  // namespace

BOOL SharingSession::SendCommand(long command, INT_PTR argument, long count) {
    if (TakesOneValue(command) && count != 1) return FALSE;
    const long* values = reinterpret_cast<const long*>(argument);
    long value = static_cast<long>(argument);
    switch (command) {
        case 106: PostToEngines(WM_ENGINE_FRAME_RATE, static_cast<WPARAM>(value)); break;
        case 107:
            if (count != 1 && !CommandWindowList(values, count)) return FALSE;
            break;
        case 108:
            if (value && capturer_)
                capturer_->SetHintPoint(static_cast<short>(value & 0xFFFF), static_cast<short>((value >> 16) & 0xFFFF));
            break;
        case 109:
            if (value) {
                BOOL full = FALSE;
                SystemParametersInfoW(SPI_GETDRAGFULLWINDOWS, 0, &full, 0);
                if (full && !dragChanged_) SetDragSetting(false);
                options_ |= 0x1;
                if (capturer_) capturer_->ChangeSessionFlags(kFlagNoDragContents, 0);
            } else {
                options_ &= ~0x1u;
                if (capturer_) capturer_->ChangeSessionFlags(0, kFlagNoDragContents);
                if (dragChanged_) SetDragSetting(true);
            }
            break;
        case 110:
            if (GetOsVersionCode() <= 61) {
                EnableComposition(value ? FALSE : TRUE);
                if ((IsCompositionEnabled() != FALSE) == (value != 0)) {
                    Sleep(1000);
                    EnableComposition(value ? FALSE : TRUE);
                }
            }
            break;
        case 111:
            frameHiddenByCommand_ = value == 0;
            ShowSharingFrame(frame_, value ? SW_SHOWNOACTIVATE : SW_HIDE, 2);
            break;
        case 112:
            if (value) options_ |= 0x4;
            else options_ &= ~0x4u;
            if (capturer_) {
                bool clear8 = value && IsCompositionEnabled();
                capturer_->ChangeSessionFlags(value ? kFlagOption4 : 0, (value ? 0 : kFlagOption4) | (clear8 ? kFlagOption8 : 0));
            }
            if (target_ && target_->Kind() == kTargetMonitor && GetOsVersionCode() >= 62) {
                PostHooks(false, nullptr);
                if (!value) PostHooks(true, nullptr);
            }
            PostToEngines(WM_ENGINE_FULL_FRAME, 0);
            break;
        case 113:
            if (capturer_) capturer_->ChangeSessionFlags(value ? kFlagOption8 : 0, value ? 0 : kFlagOption8);
            PostToEngines(WM_ENGINE_FULL_FRAME, 0);
            break;
        case 114:
            for (dvk_capture_engine* e : engines_) {
                if (e->gdiPreference == static_cast<uint32_t>(value)) continue;
                if (e->captureMethod || !PostEngineMessage(e, WM_ENGINE_GDI_PREFERENCE, static_cast<WPARAM>(value)))
                    e->gdiPreference = static_cast<uint32_t>(value);
            }
            break;
        case 116:
            if (!values || count < 4) return FALSE;  // four longs, or nothing to keep
            for (int i = 0; i < 4; ++i) pendingRect_[i] = values[i];
            break;
        case 119:
            for (dvk_capture_engine* e : engines_) {
                if (e->captureMethod == static_cast<uint32_t>(value)) continue;
                if (!PostEngineMessage(e, WM_ENGINE_CAPTURE_METHOD, static_cast<WPARAM>(value)))
                    e->captureMethod = static_cast<uint32_t>(value);
            }
            break;
        case 120:
            multiMonitorMode_ = static_cast<int>(value);
            if (value == 3) ShowSharingFrame(frame_, SW_HIDE, 7);
            if (target_ && target_->Kind() == kTargetMonitor) {
                if (value == 2) ShowSharingFrame(frame_, SW_SHOWNOACTIVATE, 6);
                else if (value == 1) ShowSharingFrame(frame_, SW_HIDE, 6);
                else if (value == 0 || value == 3) {
                    ShowSharingFrame(frame_, SW_SHOWNOACTIVATE, 6);
                    ShowSharingFrame(frame_, frameHiddenByCommand_ ? SW_HIDE : SW_SHOWNOACTIVATE, 2);
                }
            }
            break;
        case 122:
            if (!target_) break;
            if (target_->Kind() == kTargetMonitor && value) {
                if (!toastsOff_ && settings_.IsToastEnabled()) {
                    settings_.SetToastEnabled(0);
                    toastsOff_ = true;
                }
            } else if (toastsOff_) {
                settings_.SetToastEnabled(1);
                toastsOff_ = false;
            }
            break;
        default: break;
    }
    return TRUE;
}

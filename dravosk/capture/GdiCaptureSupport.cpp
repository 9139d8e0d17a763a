// The parts of the GDI path the derived capturers call: sketch copies and
// their dumps, overlays copied again without composition, and the
// foreground window's move/size check.
#include "capture/CaptureTarget.h"
#include "capture/ScreenCapturer.h"
#include "capture/SurfaceDump.h"
#include "support/HostSettings.h"

bool ScreenCapturer::SketchCopy(const RECT& block) {
    HDC dc = sketch_.Select();
    bool ok = dc && ScreenCopy(dc, block, rop_);
    sketch_.Unselect();
    if (ok) DumpSurface(sketch_, L"sketch", block);
    return ok;
}

void ScreenCapturer::DumpSurface(const DibSurface& surface, const wchar_t* kind, const RECT& block) {
    HostSettings& settings = GetHostSettings();
    if (!settings.DumpsWanted()) return;
    WriteSurfaceBmp(surface, SurfaceDumpName(settings.DumpFolder(), settings.Timestamp(), GetCurrentProcessId(), kind,
                                             captureCounter_, block));
}

bool ScreenCapturer::ForegroundMoveSize(bool* changed) {
    HWND foreground = GetForegroundWindow();
    GUITHREADINFO info = {};
    info.cbSize = sizeof(info);
    bool moving = foreground && GetGUIThreadInfo(GetWindowThreadProcessId(foreground, nullptr), &info) &&
                  (info.flags & GUI_INMOVESIZE);
    int kind = target_ ? target_->Kind() : kTargetNone;
    bool related = false;
    if (foreground && target_ && target_->QueryState(foreground)) {
        related = moving;
    } else if (kind != kTargetMonitor && kind != kTargetRect) {
        void* data[2] = {reinterpret_cast<void*>(static_cast<INT_PTR>(moving ? 1 : 0)), foreground};
        SendEvent(1005, data);
    }
    *changed = related != moveSizeFlag_;
    moveSizeFlag_ = related;
    return moving;
}

void ScreenCapturer::AnnounceMoveSize() {
    int kind = target_ ? target_->Kind() : kTargetNone;
    long data[2] = {moveSizeFlag_ ? 1 : 0, (kind == kTargetMonitor || kind == kTargetRect) ? 1 : 0};
    SendEvent(1004, data);
}

int ScreenCapturer::MaskedOverlayFrame() {
    // Without composition, layered overlays come into a copy only with
    // CAPTUREBLT: the areas they cover are copied again without it, so the
    // frame shows what lies under them.
    HDC cdc = capture_.Select();
    bool ok = cdc && ScreenCopy(cdc, sharedRect_, rop_);
    int result = kCaptureNothingSent;
    HRGN clip = CreateRectRgn(0, 0, 0, 0);
    CombineRgn(clip, regions_.overlayRegion, nullptr, RGN_COPY);
    OffsetRgn(clip, sharedRect_.left, sharedRect_.top);
    RECT box;
    HDC screen = DisplayDc();
    if (ok && GetRgnBox(clip, &box) > NULLREGION) {
        HDC kdc = compose_.Select();
        int w = sharedRect_.right - sharedRect_.left, h = sharedRect_.bottom - sharedRect_.top;
        BitBlt(kdc, sharedRect_.left, sharedRect_.top, w, h, cdc, sharedRect_.left, sharedRect_.top, SRCCOPY);
        SelectClipRgn(kdc, clip);
        if (screen) BitBlt(kdc, sharedRect_.left, sharedRect_.top, w, h, screen, sharedRect_.left, sharedRect_.top, SRCCOPY);
        SelectClipRgn(kdc, nullptr);
        result = SendFrame(&compose_, sharedRect_, true, nullptr, false);
        HDC sdc = sketch_.Select();
        BitBlt(sdc, sharedRect_.left, sharedRect_.top, w, h, kdc, sharedRect_.left, sharedRect_.top, SRCCOPY);
        sketch_.Unselect();
        compose_.Unselect();
    } else if (ok) {
        result = SendFrame(&capture_, sharedRect_, true, nullptr, false);
    }
    DeleteObject(clip);
    capture_.Unselect();
    return result;
}

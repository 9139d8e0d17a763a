#pragma once
#include <windows.h>

#include <vector>

#include "capture/CaptureTarget.h"
#include "capture/ScreenCapturer.h"
#include "control/SystemSettings.h"
#include "host/SharingSession.h"
#include "host/WindowEventHooks.h"
#include "share/SharingFrame.h"
#include "support/ThreadObject.h"

class dvk_capture_engine;

// Re-capture flags set by window events and consumed by frame delivery.
enum RecaptureFlag : LONG { kRecaptureMinimizing = 0x1, kRecaptureMoveSize = 0x2, kRecaptureForeground = 0x4,
                            kRecaptureMovedOver = 0x8, kRecaptureShown = 0x10, kRecaptureFlip3D = 0x20,
                            kRecaptureHidden = 0x40 };

// Thread messages the session posts to its capturer message thread.
const UINT kInstallHooks = WM_ENABLE;       // wParam thread id, lParam process id
const UINT kRemoveHooks = WM_SETREDRAW;

// The object behind one client session: engine and capturer, the current
// target and every target made, the sharing-frame windows and the sink.
// Its operations run on the main thread; the capture and message threads
// report back through the event interfaces.
class SharingSession : public ISharingSession,
                       public IRemoteControlOwner,
                       public ICaptureEventSink,
                       public ICaptureTargetListener,
                       public IFrameEventSink {
public:
    SharingSession();

    long AddRef() override;
    long Release() override;
    long QueryInterface(long id, void** out) override;

    BOOL Attach(ICaptureSink* sink) override;
    BOOL Detach() override;
    BOOL StartSharing() override;
    BOOL StopSharing() override;
    BOOL ShareMonitor(const wchar_t* device) override;
    BOOL ShareWindow(long window) override;
    BOOL ShareWindowEx(long pid, long window) override;
    BOOL ShareRect(long left, long top, long right, long bottom) override;
    BOOL PauseSharing() override;
    BOOL ResumeSharing() override;
    BOOL SendCommand(long command, INT_PTR argument, long count) override;
    BOOL Reserved(long, long) override { return FALSE; }
    IRemoteControl* CreateRemoteControl() override;

    BOOL IsPointShared(POINT point, BOOL leftPress) override;
    BOOL CheckInputTarget(long bringToFront) override;
    void SetRemoteControlRunning(BOOL running) override;

    long DeliverFrame(const unsigned char* data, unsigned long length) override;
    INT_PTR OnCaptureEvent(long code, void* information) override;
    // Frames go into the process's frame section when it exists and has no
    // view yet (one capturer writes into it at a time).
    unsigned char* MapFrameView(DWORD bytes) override;
    void FlushFrameView(DWORD bytes) override;
    void UnmapFrameView() override;
    void OnTargetGeometry(CaptureTarget* target) override;
    void OnTargetEnded(CaptureTarget* target) override;
    void OnFrameEvent(long code, void* information) override;
    // Thread message filter of the capturer message thread.
    bool PreTranslateMessage(const MSG& message);
    // Window events 50-60 from the hooks and the frame.
    void OnWindowEvent(HWND window, int code);
    // Window events 53 (foreground) and 58 (shown).
    void OnForeground(HWND window);
    void OnWindowShown(HWND window);
    // Sets a re-capture flag and the changed flag.
    void MarkRecapture(LONG flag);

    // Pausing and resuming every engine with a reason.
    bool PauseWithReason(int reason);
    bool ResumeWithReason(int reason);
    void ResumeAll();

    // Read by tests and the host.
    CaptureTarget* CurrentTarget() const { return target_; }
    ScreenCapturer* Capturer() const { return capturer_; }
    dvk_capture_engine* Engine() const { return engines_.empty() ? nullptr : engines_[0]; }
    SharingFrameWindow* Frame() const { return frame_; }
    UnsharingIndicatorWindow* Indicator() const { return indicator_; }
    LONG RecaptureFlags() const { return recapture_; }
    bool IsPaused() const { return paused_; }
    bool DragSettingChanged() const { return dragChanged_; }
    const long* PendingWindowRect() const { return pendingRect_; }
    int MultiMonitorMode() const { return multiMonitorMode_; }
    DWORD MessageThreadId() const { return messageThread_ ? messageThread_->GetId() : 0; }
    // The message thread's hooks (null while it does not run); used on that
    // thread only.
    WindowEventHooks* Hooks() const { return hooks_; }

    // Tests: the capturer made by Attach (null: the product's choice).
    typedef ScreenCapturer* (*CapturerFactory)(ICaptureEventSink* owner);
    static void SetCapturerFactory(CapturerFactory factory);
    // Turns the window-drag setting back on for every session that turned
    // it off (the host calls it when it ends with sessions still open).
    static void RestoreDragSettings();

private:
    ~SharingSession();
    enum ShareKind { kShareWindow, kShareMonitor, kShareApp, kShareRect };
    bool SwitchTarget(CaptureTarget* target, int kind);
    bool EnginesRunning();
    void PostToEngines(UINT message, WPARAM wParam);
    void PostHooks(bool install, HWND window);
    void ClearIndicator();
    void SetDragSetting(bool on);
    bool CommandWindowList(const long* values, long count);
    void OnOccludingWindows(void* information);
    void OnWindowGone(long value);
    static unsigned __stdcall MessageThreadProc(void* self);
    void RunMessageThread();

    volatile LONG refs_ = 0;
    std::vector<dvk_capture_engine*> engines_;
    ScreenCapturer* capturer_ = nullptr;
    CaptureTarget* volatile target_ = nullptr;
    std::vector<CaptureTarget*> history_;
    ICaptureSink* sink_ = nullptr;
    DWORD processors_ = 1;
    ThreadObjectRef messageThread_;
    HANDLE messageReady_ = nullptr;
    HWND frameOwner_ = nullptr;
    SharingFrameWindow* frame_ = nullptr;
    UnsharingIndicatorWindow* indicator_ = nullptr;
    dvk_system_settings settings_;
    bool paused_ = false;
    volatile bool stopped_ = true;
    bool frameHiddenByCommand_ = false;
    bool toastsOff_ = false;
    long pendingRect_[4] = {};
    int multiMonitorMode_ = 2;
    bool dragChanged_ = false;
    uint32_t options_ = 0;
    volatile LONG recapture_ = 0;
    volatile LONG changed_ = 0;
    bool pausedByDrag_ = false;
    wchar_t monitorName_[64] = {};
    WindowEventHooks* volatile hooks_ = nullptr;
};

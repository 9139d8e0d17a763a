#include "host/SharingSession.h"

#include <algorithm>
#include <climits>

#include "capture/CaptureEngine.h"
#include "capture/CaptureStatistics.h"
#include "capture/DxgiCapturer.h"
#include "capture/LegacyScreenCapturer.h"
#include "control/RemoteControlFactory.h"
#include "host/SharingSessionObject.h"
#include "host/WindowEventHooks.h"
#include "support/CrashReportThreads.h"
#include "support/HostSettings.h"
#include "support/SystemUtils.h"

namespace {
const COLORREF kGreen = 0x26BF8C;
const COLORREF kOrange = 0xA2FF;
SharingSession::CapturerFactory g_capturerFactory = nullptr;

ScreenCapturer* ProductCapturer(ICaptureEventSink* owner) {
    if (GetOsVersionCode() < 62) {
        if (ScreenCapturer* legacy = CreateLegacyScreenCapturer(owner)) return legacy;
    }
    return new DxgiCapturer(owner);
}
}  // namespace

ISharingSession* CreateSharingSessionObject() {
    SharingSession* session = new SharingSession;
    void* out = nullptr;
    if (session->QueryInterface(kSessionInterfaceId, &out) != 0) return nullptr;
    return static_cast<ISharingSession*>(out);
}

void SharingSession::SetCapturerFactory(CapturerFactory factory) { g_capturerFactory = factory; }

SharingSession::SharingSession() = default;

SharingSession::~SharingSession() {
    Detach();
}

long SharingSession::AddRef() { return InterlockedIncrement(&refs_); }

long SharingSession::Release() {
    long n = InterlockedDecrement(&refs_);
    if (n == 0) delete this;
    return n;
}

long SharingSession::QueryInterface(long id, void** out) {
    if (!out) return -1;
    if (id == kSessionObjectId) *out = this;
    else if (id == kSessionInterfaceId) *out = static_cast<ISharingSession*>(this);
    else if (id == kRemoteControlOwnerId) *out = static_cast<IRemoteControlOwner*>(this);
    else {
        *out = nullptr;
        if (refs_ == 0) delete this;  // a new object that cannot be handed out
        return -1;
    }
    AddRef();
    return 0;
}

BOOL SharingSession::Attach(ICaptureSink* sink) {
    capturer_ = g_capturerFactory ? g_capturerFactory(this) : ProductCapturer(this);
    dvk_capture_engine* engine = capturer_ ? new dvk_capture_engine(capturer_) : nullptr;
    if (!engine) return FALSE;
    engines_.push_back(engine);
    messageReady_ = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    messageThread_ = std::make_shared<ThreadObject>(MessageThreadProc, this);
    if (!messageThread_->Start(L"capturer message thread")) messageThread_.reset();
    else WaitForSingleObject(messageReady_, 10000);
    SYSTEM_INFO info = {};
    GetSystemInfo(&info);
    processors_ = info.dwNumberOfProcessors;
    sink_ = sink;
    return TRUE;
}

BOOL SharingSession::Detach() {
    if (frame_ && frame_->Handle()) PostMessageW(frame_->Handle(), WM_CLOSE, 0, 0);
    if (messageThread_) {
        messageThread_->Stop(120000);
        messageThread_.reset();
    }
    if (messageReady_) CloseHandle(messageReady_);
    messageReady_ = nullptr;
    for (dvk_capture_engine* engine : engines_) {
        engine->Stop();
        delete engine;
    }
    engines_.clear();
    // A remote control may outlive its session: it gets no input through.
    stopped_ = true;
    target_ = nullptr;
    for (CaptureTarget* t : history_) {
        t->Release();
        delete t;
    }
    history_.clear();
    delete capturer_;
    capturer_ = nullptr;
    if (dragChanged_) SetDragSetting(true);
    sink_ = nullptr;
    return TRUE;
}

BOOL SharingSession::StartSharing() {
    if (engines_.empty()) return FALSE;
    stopped_ = false;
    bool ok = true;
    for (dvk_capture_engine* engine : engines_) ok = engine->Start() && ok;
    SetFrameColor(frame_, kGreen);
    InterlockedExchange(&recapture_, 0);
    paused_ = false;
    GetHostSettings().RefreshTimestamp();
    return ok;
}

BOOL SharingSession::StopSharing() {
    if (engines_.empty()) return FALSE;
    stopped_ = true;
    bool ok = true;
    for (dvk_capture_engine* engine : engines_) ok = engine->Stop() && ok;
    if (target_) target_->Release();
    if (toastsOff_) {
        settings_.SetToastEnabled(1);
        toastsOff_ = false;
    }
    PostHooks(false, nullptr);
    ClearIndicator();
    return ok;
}

bool SharingSession::EnginesRunning() {
    if (engines_.empty()) return false;
    for (dvk_capture_engine* engine : engines_)
        if (!WakeEngine(engine)) return false;
    return true;
}

void SharingSession::PostToEngines(UINT message, WPARAM wParam) {
    for (dvk_capture_engine* engine : engines_) PostEngineMessage(engine, message, wParam);
}

void SharingSession::ClearIndicator() {
    if (indicator_ && indicator_->Handle()) PostFrameRect(indicator_, nullptr, RECT{});
}

void SharingSession::PostHooks(bool install, HWND window) {
    DWORD thread = MessageThreadId();
    if (!thread) return;
    if (!install) {
        PostThreadMessageW(thread, kRemoveHooks, 0, 0);
        return;
    }
    DWORD pid = 0, tid = window ? GetWindowThreadProcessId(window, &pid) : 0;
    PostThreadMessageW(thread, kInstallHooks, tid, pid);
}

bool SharingSession::SwitchTarget(CaptureTarget* target, int kind) {
    bool area = kind == kShareMonitor || kind == kShareRect;
    if (area) settings_.RestoreAeroPeek();
    else settings_.SaveAndDisableAeroPeek();
    target_ = target;
    for (dvk_capture_engine* engine : engines_) {
        SetEngineTarget(engine, target);
        WakeEngine(engine);
    }
    history_.push_back(target);
    PostHooks(false, nullptr);
    if (!(kind == kShareMonitor && GetOsVersionCode() >= 62 && (options_ & 0x4)))
        PostHooks(true, target->Kind() == kTargetWindow ? target->MainWindow() : nullptr);
    InterlockedExchange(&recapture_, 0);
    return true;
}

BOOL SharingSession::ShareMonitor(const wchar_t* device) {
    if (!device || wcslen(device) > 63) return FALSE;  // the name must fit its 64-unit buffer
    wcscpy(monitorName_, device);
    ShowSharingFrame(frame_, SW_SHOWNOACTIVATE, 0);
    if (frameHiddenByCommand_) ShowSharingFrame(frame_, SW_HIDE, 2);
    if (GetSystemMetrics(SM_CMONITORS) == 1 && multiMonitorMode_ == 0) {
        ShowSharingFrame(frame_, SW_HIDE, 4);
    } else {
        ShowSharingFrame(frame_, SW_SHOWNOACTIVATE, 4);
        if (multiMonitorMode_ == 1) ShowSharingFrame(frame_, SW_HIDE, 6);
    }
    if (frame_) frame_->frameMode = 1, frame_->SetClickThrough(true);
    if (!EnginesRunning()) return FALSE;
    CaptureTarget* target = new CaptureTarget(this);
    if (!target->SetMonitor(monitorName_)) {
        delete target;
        return FALSE;
    }
    SwitchTarget(target, kShareMonitor);
    ClearIndicator();
    return TRUE;
}

BOOL SharingSession::ShareWindow(long value) {
    HWND window = reinterpret_cast<HWND>(static_cast<INT_PTR>(value));
    if (!window) {
        std::fill(pendingRect_, pendingRect_ + 4, 0);
        for (dvk_capture_engine* engine : engines_) SetEngineTarget(engine, nullptr);
        SetFrameRect(frame_, nullptr, RECT{});
        ClearIndicator();
        return TRUE;
    }
    for (int reason : {3, 4, 6}) ShowSharingFrame(frame_, SW_SHOWNOACTIVATE, reason);
    if (frameHiddenByCommand_) ShowSharingFrame(frame_, SW_HIDE, 2);
    if (frame_) frame_->frameMode = 3, frame_->SetClickThrough(true);
    if (!EnginesRunning()) return FALSE;
    RECT appRect = {pendingRect_[0], pendingRect_[1], pendingRect_[2], pendingRect_[3]};
    std::fill(pendingRect_, pendingRect_ + 4, 0);
    CaptureTarget* target = new CaptureTarget(this);
    if (!target->SetWindow(window, appRect)) {
        delete target;
        return FALSE;
    }
    return SwitchTarget(target, kShareWindow);
}

BOOL SharingSession::ShareWindowEx(long pid, long value) {
    if (!EnginesRunning()) return FALSE;
    CaptureTarget* target = new CaptureTarget(this);
    if (!target->SetProcess(static_cast<DWORD>(pid), reinterpret_cast<HWND>(static_cast<INT_PTR>(value)))) {
        delete target;
        return FALSE;
    }
    return SwitchTarget(target, kShareApp);
}

bool IsShareableRect(const RECT& rect) {
    // The size must be positive and fit the 32-bit fields it travels in.
    LONGLONG width = static_cast<LONGLONG>(rect.right) - rect.left;
    LONGLONG height = static_cast<LONGLONG>(rect.bottom) - rect.top;
    if (width <= 0 || height <= 0 || width > LONG_MAX || height > LONG_MAX) return false;
    // Some of it must lie on a monitor, or no frame would ever come of it.
    return MonitorFromRect(&rect, MONITOR_DEFAULTTONULL) != nullptr;
}

BOOL SharingSession::ShareRect(long left, long top, long right, long bottom) {
    bool asked = left == -999999 && top == -999999 && right == -999999 && bottom == -999999;
    RECT rect = {left, top, right, bottom};
    if (asked) {
        int l = 0, t = 0, w = 0, h = 0;
        GetHostSettings().GetLastShareRect(&l, &t, &w, &h);
        if (w > 0 && h > 0) {
            rect = RECT{l, t, l + w, t + h};
        } else {
            rect = RECT{0, 0, 800, 520};
            CenterRectOnScreen(&rect);
        }
    }
    if (!IsShareableRect(rect)) return FALSE;  // refused before the current share is touched
    if (!EnginesRunning()) return FALSE;
    CaptureTarget* target = new CaptureTarget(this);
    if (!target->SetRect(&rect, rect)) {
        delete target;
        return FALSE;
    }
    SwitchTarget(target, kShareRect);
    ClearIndicator();
    if (frame_) frame_->frameMode = 2, frame_->SetClickThrough(false);
    SetFrameRect(frame_, nullptr, rect);
    if (asked) {
        for (int reason : {0, 2, 3, 4, 6, 5}) ShowSharingFrame(frame_, SW_SHOWNOACTIVATE, reason);
    } else {
        ShowSharingFrame(frame_, SW_HIDE, 5);
    }
    return TRUE;
}

bool SharingSession::PauseWithReason(int reason) {
    bool ok = true;
    for (dvk_capture_engine* engine : engines_) {
        if (InterlockedIncrement(&engine->pauseCount) == 1 && !PostEngineMessage(engine, WM_ENGINE_PAUSE, 0)) {
            InterlockedDecrement(&engine->pauseCount);
            ok = false;
        }
    }
    if (!ok || engines_.empty() || engines_[0]->pauseCount != 1) return false;
    CaptureStatistics::Get().SetPauseReason(static_cast<uint8_t>(reason));
    SetFrameColor(frame_, kOrange);
    return true;
}

bool SharingSession::ResumeWithReason(int) {
    bool ok = true;
    for (dvk_capture_engine* engine : engines_) {
        if (engine->pauseCount <= 0) {
            ok = false;
            continue;
        }
        if (InterlockedDecrement(&engine->pauseCount) == 0) PostEngineMessage(engine, WM_ENGINE_UNPAUSE, 1);
    }
    if (!ok || engines_.empty() || engines_[0]->pauseCount != 0) return false;
    CaptureStatistics::Get().SetPauseReason(0);
    SetFrameColor(frame_, kGreen);
    return true;
}

void SharingSession::ResumeAll() {
    while (!engines_.empty() && engines_[0]->pauseCount > (paused_ ? 1 : 0)) {
        if (!ResumeWithReason(0)) break;
        if (sink_) sink_->SinkEvent(254, 47, nullptr, 0);
    }
}

BOOL SharingSession::PauseSharing() {
    if (paused_) return FALSE;
    bool ok = PauseWithReason(16);
    if (sink_) sink_->SinkEvent(253, 16, nullptr, 0);
    EnableIndicator(indicator_, true);
    paused_ = ok;
    return ok;
}

BOOL SharingSession::ResumeSharing() {
    if (!paused_) return FALSE;
    bool ok = ResumeWithReason(16);
    if (sink_) sink_->SinkEvent(254, 16, nullptr, 0);
    EnableIndicator(indicator_, false);
    if (ok) paused_ = false;
    return ok;
}

IRemoteControl* SharingSession::CreateRemoteControl() {
    return CreateRemoteControlObject();
}

BOOL SharingSession::IsPointShared(POINT point, BOOL) {
    if (stopped_ || !target_) return FALSE;
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    BOOL inside = target_->CopyPublishedRegion(region) && PtInRegion(region, point.x, point.y);
    DeleteObject(region);
    return inside;
}

BOOL SharingSession::CheckInputTarget(long bringToFront) {
    if (stopped_ || paused_) return FALSE;
    if (!target_ || target_->Kind() != kTargetWindow) return TRUE;
    HWND foreground = GetForegroundWindow();
    if (target_->QueryState(foreground)) return TRUE;
    return bringToFront ? SetForegroundWindow(target_->MainWindow()) : FALSE;
}

void SharingSession::SetRemoteControlRunning(BOOL running) {
    if (capturer_) capturer_->SetRemoteControlState(running ? 1 : 0);
}

unsigned __stdcall SharingSession::MessageThreadProc(void* self) {
    static_cast<SharingSession*>(self)->RunMessageThread();
    return 0;
}

void SharingSession::RunMessageThread() {
    CrashReportThread crashReports(CrashReportThread::kCaptureThread);
    MSG msg;
    PeekMessageW(&msg, nullptr, WM_USER, WM_USER, PM_NOREMOVE);
    frameOwner_ = CreateFrameOwnerWindow();
    frame_ = new SharingFrameWindow(this);
    indicator_ = new UnsharingIndicatorWindow;
    bool ok = frameOwner_ && frame_->Create(frameOwner_);
    if (ok) {
        ShowWindow(frame_->Handle(), SW_SHOWNOACTIVATE);
        if (capturer_) capturer_->SetFrameWindow(frame_->Handle());
        ok = indicator_->Create();
    }
    // The session's window-event hooks belong to this thread: set, served
    // and removed here, and gone with it.
    WindowEventHooks hooks(this);
    hooks_ = &hooks;
    SetEvent(messageReady_);
    while (ok && GetMessageW(&msg, nullptr, 0, 0) > 0) {
        if (!msg.hwnd && PreTranslateMessage(msg)) continue;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    hooks_ = nullptr;
    hooks.Remove();
    if (indicator_->Handle()) DestroyWindow(indicator_->Handle());
    if (frame_->Handle() && IsWindow(frame_->Handle())) DestroyWindow(frame_->Handle());
    if (frameOwner_ && IsWindow(frameOwner_)) DestroyWindow(frameOwner_);
    if (capturer_) capturer_->SetFrameWindow(nullptr);
    SharingFrameWindow* frame = frame_;
    UnsharingIndicatorWindow* indicator = indicator_;
    frame_ = nullptr;
    indicator_ = nullptr;
    delete frame;
    delete indicator;
}

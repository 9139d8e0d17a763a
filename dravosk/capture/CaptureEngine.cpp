#include "capture/CaptureEngine.h"

#include <algorithm>
#include <cstring>

#include "capture/CaptureStatistics.h"
#include "capture/CaptureTarget.h"
#include "capture/DisplayTopology.h"
#include "capture/ScreenCapturer.h"
#include "support/CrashReportThreads.h"
#include "support/MachineFacts.h"

dvk_capture_engine::~dvk_capture_engine() {
    Stop();
}

namespace {
struct StartArgs {
    dvk_capture_engine* self;
    HANDLE ready;
};
}  // namespace

unsigned __stdcall dvk_capture_engine::CaptureEngineLoop(void* argument) {
    StartArgs* a = static_cast<StartArgs*>(argument);
    dvk_capture_engine* self = a->self;
    HANDLE ready = a->ready;
    delete a;
    self->Run(ready);
    return 0;
}

bool dvk_capture_engine::Start() {
    if (thread) return false;
    stopEvent = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    HANDLE ready = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    if (!stopEvent || !ready) {
        if (stopEvent) CloseHandle(stopEvent);
        if (ready) CloseHandle(ready);
        stopEvent = nullptr;
        return false;
    }
    stopping = false;
    waitMs = 10;
    modeHint = 0;
    needInit = needFullFrame = true;
    paused = false;
    StartArgs* args = new StartArgs{this, ready};
    thread = std::make_shared<ThreadObject>(CaptureEngineLoop, args);
    if (!thread->Start(L"capturer main thread")) {
        delete args;
        thread.reset();
        CloseHandle(ready);
        CloseHandle(stopEvent);
        stopEvent = nullptr;
        return false;
    }
    WaitForSingleObject(ready, 10000);
    CloseHandle(ready);
    return true;
}

bool dvk_capture_engine::Stop() {
    if (!thread) return false;
    SetEvent(stopEvent);
    stopping = true;
    thread->Stop(120000);
    thread.reset();
    CloseHandle(stopEvent);
    stopEvent = nullptr;
    if (capturer) {
        capturer->Uninit();
        capturer->SetTarget(nullptr);
    }
    if (desktop) CloseDesktop(desktop);
    desktop = nullptr;
    target = nullptr;
    InterlockedExchange(&pauseCount, 0);
    return true;
}

void dvk_capture_engine::Run(HANDLE ready) {
    CrashReportThread crashReports(CrashReportThread::kCaptureThread);
    MSG msg;
    PeekMessageW(&msg, nullptr, WM_USER, WM_USER, PM_NOREMOVE);
    intervalMs = minIntervalMs = waitMs = 10;
    SetEvent(ready);
    DWORD flags = MWMO_INPUTAVAILABLE;
    for (;;) {
        DWORD r = MsgWaitForMultipleObjectsEx(1, &stopEvent, waitMs < 0 ? INFINITE : static_cast<DWORD>(waitMs),
                                              QS_POSTMESSAGE, flags);
        if (r == WAIT_FAILED || r == WAIT_OBJECT_0) break;
        if (stopping) {
            if (r == WAIT_OBJECT_0 + 1) PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE);
            flags = 0;
            continue;
        }
        if (r == WAIT_OBJECT_0 + 1) {
            int handled = HandleEngineMessage();
            if (handled != 0 || waitMs == -1) continue;
        } else if (r != WAIT_TIMEOUT) {
            continue;
        }
        CaptureStep();
    }
}

void dvk_capture_engine::OnSetTarget(CaptureTarget* next) {
    if (next && target) {
        if (next->IsSameMonitor(target)) needFullFrame = true;
        else needInit = true;
    } else if (next) {
        waitMs = intervalMs;
        needInit = true;
    }
    if (capturer) capturer->SetTarget(next);
    // The previous target stays alive in the session's history; the
    // engine only lets go of it here.
    target = next;
}

int dvk_capture_engine::HandleEngineMessage() {
    MSG msg;
    if (!PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) return -1;
    switch (msg.message) {
        case WM_ENGINE_MODE_HINT: modeHint = static_cast<uint32_t>(msg.wParam); needInit = true; return 0;
        case WM_ENGINE_FRAME_RATE: {
            int rate = static_cast<int>(msg.wParam);
            if (rate == 0) intervalMs = 10;
            else if (rate <= 50) intervalMs = 1000 / rate;
            intervalMs = std::max<int32_t>(intervalMs, static_cast<int32_t>(minIntervalMs));
            waitMs = intervalMs;
            return 0;
        }
        case WM_ENGINE_SET_TARGET: OnSetTarget(reinterpret_cast<CaptureTarget*>(msg.wParam)); return 0;
        case WM_ENGINE_IDLE: waitMs = -1; return 1;
        case WM_ENGINE_WAKE_TIMER:
            if (waitMs == -1) {
                waitMs = intervalMs;
                if (msg.wParam == 1) needFullFrame = true;
            }
            return 0;
        case WM_ENGINE_PAUSE: paused = true; return 1;
        case WM_ENGINE_UNPAUSE: paused = false; return 0;
        case WM_ENGINE_FULL_FRAME: needFullFrame = true; return 0;
        case WM_ENGINE_GDI_PREFERENCE: gdiPreference = static_cast<uint32_t>(msg.wParam); needInit = true; return 0;
        case WM_ENGINE_CAPTURE_METHOD: captureMethod = static_cast<uint32_t>(msg.wParam); needInit = true; return 0;
        default: return -1;
    }
}

void dvk_capture_engine::CaptureStep() {
    InterlockedIncrement(&steps);
    if (!capturer || !capturer->HasTarget()) {
        waitMs = -1;
        return;
    }
    if (needInit) {
        int kind = 0;
        if (!FollowInputDesktop(&kind)) return;
        capturer->Uninit();
        DisplayTopology::Get().Refresh();
        uint32_t mode = ChooseCaptureMethods(static_cast<int>(captureMethod), static_cast<int32_t>(modeHint));
        if (captureMethod == 0 && gdiPreference == 1) mode = 20;
        if (!capturer->Init(mode)) return;
        needInit = false;
        modeHint = 0;
        needFullFrame = true;
    }
    if (needFullFrame) {
        if (waitMs == -1) return;
        int r = capturer->CaptureFullFrame();
        if (r == kCaptureReinit) needInit = true;
        else if (r == 0) needFullFrame = false;
        return;
    }
    CaptureStatistics::Get().SetFrameInterval(waitMs);
    if (capturer->CaptureFrame(paused) == kCaptureReinit) needInit = true;
}

bool dvk_capture_engine::FollowInputDesktop(int* kind) {
    HDESK input = OpenInputDesktop(0, FALSE, 0);
    if (!input) return false;
    wchar_t name[128] = {}, current[128] = {};
    DWORD needed = 0;
    GetUserObjectInformationW(input, UOI_NAME, name, sizeof(name), &needed);
    *kind = CompareStringW(LOCALE_INVARIANT, NORM_IGNORECASE, name, -1, L"Default", -1) == CSTR_EQUAL    ? 1
            : CompareStringW(LOCALE_INVARIANT, NORM_IGNORECASE, name, -1, L"WinLogon", -1) == CSTR_EQUAL ? 2
                                                                                                        : 0;
    GetUserObjectInformationW(GetThreadDesktop(GetCurrentThreadId()), UOI_NAME, current, sizeof(current), &needed);
    if (wcscmp(name, current) == 0) {
        CloseDesktop(input);
        return true;
    }
    if (!SetThreadDesktop(input)) {
        CloseDesktop(input);
        return false;
    }
    if (desktop) CloseDesktop(desktop);
    desktop = input;
    return true;
}

bool PostEngineMessage(dvk_capture_engine* engine, UINT message, WPARAM wParam) {
    if (!engine || !engine->thread || !engine->thread->GetId()) return false;
    return PostThreadMessageW(engine->thread->GetId(), message, wParam, 0) != FALSE;
}

bool SetEngineModeHint(dvk_capture_engine* engine, uint32_t hint) {
    return PostEngineMessage(engine, WM_ENGINE_MODE_HINT, hint);
}

bool SetEngineTarget(dvk_capture_engine* engine, CaptureTarget* target) {
    return PostEngineMessage(engine, WM_ENGINE_SET_TARGET, reinterpret_cast<WPARAM>(target));
}

bool WakeEngine(dvk_capture_engine* engine) {
    return PostEngineMessage(engine, WM_NULL, 0);
}

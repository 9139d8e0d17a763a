#pragma once
#include <windows.h>

#include <cstdint>

#include "support/ThreadObject.h"

class ScreenCapturer;
class CaptureTarget;

// Thread messages of the capture engine.
enum CaptureThreadMessage : UINT {
    WM_ENGINE_MODE_HINT = 901,
    WM_ENGINE_FRAME_RATE = 902,
    WM_ENGINE_SET_TARGET = 903,
    WM_ENGINE_IDLE = 904,
    WM_ENGINE_WAKE_TIMER = 905,
    WM_ENGINE_PAUSE = 906,
    WM_ENGINE_UNPAUSE = 907,
    WM_ENGINE_FULL_FRAME = 908,
    WM_ENGINE_GDI_PREFERENCE = 909,
    WM_ENGINE_CAPTURE_METHOD = 910,
};

// The "capturer main thread" of one session: paces the frames, initialises
// the capturer again when the target, method or desktop changes, and
// follows the input desktop. Driven only by posted thread messages.
class dvk_capture_engine {
public:
    explicit dvk_capture_engine(ScreenCapturer* capturer) : capturer(capturer) {}
    ~dvk_capture_engine();
    dvk_capture_engine(const dvk_capture_engine&) = delete;
    dvk_capture_engine& operator=(const dvk_capture_engine&) = delete;

    // Starts the thread and waits up to 10 s for it; false when it runs already.
    bool Start();
    // Ends and joins the thread, uninitialises the capturer.
    bool Stop();
    bool IsRunning() const { return thread != nullptr; }

    // Handles one queued message: 1, 0 or -1 (none or unknown).
    int HandleEngineMessage();
    // One capture step.
    void CaptureStep();
    // Switches the thread to the input desktop when it changed; `kind` 1
    // "Default", 2 "WinLogon", else 0.
    bool FollowInputDesktop(int* kind);

    ThreadObjectRef thread;
    HANDLE stopEvent = nullptr;
    int32_t waitMs = 10;
    uint32_t modeHint = 0;
    bool needInit = true;
    bool needFullFrame = true;
    bool paused = false;
    ScreenCapturer* capturer;
    CaptureTarget* target = nullptr;
    volatile bool stopping = false;
    HDESK desktop = nullptr;
    int32_t intervalMs = 10;
    volatile int32_t minIntervalMs = 10;
    volatile LONG pauseCount = 0;
    volatile uint32_t gdiPreference = 0;
    volatile uint32_t captureMethod = 0;
    // Counts of capture steps (tests and the benchmark read them).
    volatile LONG steps = 0;

private:
    static unsigned __stdcall CaptureEngineLoop(void* argument);
    void Run(HANDLE ready);
    void OnSetTarget(CaptureTarget* next);
};

// Posting to an engine's thread; false without a thread or when posting fails.
bool PostEngineMessage(dvk_capture_engine* engine, UINT message, WPARAM wParam);
bool SetEngineModeHint(dvk_capture_engine* engine, uint32_t hint);
bool SetEngineTarget(dvk_capture_engine* engine, CaptureTarget* target);
// WM_NULL: tells whether the thread takes messages.
bool WakeEngine(dvk_capture_engine* engine);

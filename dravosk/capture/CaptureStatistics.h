#pragma once
#include <windows.h>

#include <cstdint>

class ScreenCapturer;
class CaptureTarget;

// The 500-byte statistics record sent to the client with event 1012: a
// start record per new target, periodic records while capturing. One per
// process; fields are written whole without a lock.
class CaptureStatistics {
public:
    static const int kSize = 500;
    typedef DWORD (*Clock)();

    static CaptureStatistics& Get();
    // Tests: a controllable millisecond clock (null restores GetTickCount).
    void SetClock(Clock clock);
    void ResetTimers();

    void SetSessionFlags(uint8_t flags) { record_[358] = flags; }
    void SetCaptureMode(uint8_t mode) { record_[359] = mode; }
    void SetPauseReason(uint8_t reason) { record_[360] = reason; }
    void SetFrameInterval(int32_t ms) { Put(400, static_cast<uint32_t>(ms)); }
    // Title of the window the unsharing indicator follows (ANSI, 31 bytes at most).
    void SetIndicatorTitle(HWND window);
    bool HasIndicatorTitle() const { return record_[2] == 0 && record_[3] == 0; }

    // Fills and sends the start record through the capturer (event 1012).
    void SendStartRecord(ScreenCapturer* capturer, CaptureTarget* target);
    // After each incremental capture: counts frames, sends a periodic
    // record when the pause state changed or its time has come.
    void AfterCapture(ScreenCapturer* capturer, bool regionOk, bool paused, int result, int duplicationResult,
                      bool duplicationActive);

    const unsigned char* Data() const { return record_; }

private:
    CaptureStatistics();
    void Put(int offset, uint32_t value);
    void FillPeriodic(ScreenCapturer* capturer, bool regionOk, bool paused, int result, int dupResult, bool dupActive);
    void Send(ScreenCapturer* capturer);
    DWORD Now() const { return clock_ ? clock_() : GetTickCount(); }

    unsigned char record_[kSize] = {};
    Clock clock_ = nullptr;
    bool pausedKnown_ = false, lastPaused_ = false;
    DWORD lastPeriodic_ = 0, lastFrame_ = 0;
    bool anyFrame_ = false;
    uint32_t frames_ = 0;
};

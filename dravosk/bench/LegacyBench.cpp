// Figures of the legacy capturer beside the GDI path on the primary
// monitor: full frames per second of each, capture steps per second on an
// unchanged screen, and the cost of a step that sends a small changed
// block against a full frame. The legacy capturer runs as on a system
// without desktop composition, where its change search is used.
#include <windows.h>

#include <cstdio>

#include "capture/CaptureTarget.h"
#include "capture/GdiCapturer.h"
#include "capture/LegacyScreenCapturer.h"
#include "support/Stopwatch.h"
#include "support/SystemUtils.h"

namespace {

class CountingSink : public ICaptureEventSink {
public:
    long DeliverFrame(const unsigned char* data, unsigned long length) override {
        if (length >= 8 && reinterpret_cast<const uint32_t*>(data)[1] == 201) {
            ++frames;
            bytes += length;
        }
        return 1;
    }
    INT_PTR OnCaptureEvent(long, void*) override { return 0; }
    long frames = 0;
    unsigned long long bytes = 0;
};

class UncomposedLegacy : public LegacyScreenCapturer {
public:
    explicit UncomposedLegacy(ICaptureEventSink* owner) : LegacyScreenCapturer(owner) {}

protected:
    bool CompositionOn() override { return false; }
};

// Milliseconds per call of `step` over `rounds` calls.
template <class Step>
double MsPerCall(int rounds, Step step) {
    Stopwatch watch;
    for (int i = 0; i < rounds; ++i) step(i);
    return watch.ElapsedMs() / rounds;
}

HWND ChangingWindow() {
    HWND w = CreateWindowExW(WS_EX_TOPMOST, L"STATIC", L"", WS_POPUP | WS_VISIBLE, 300, 200, 200, 150, nullptr,
                             nullptr, nullptr, nullptr);
    MSG m;
    for (int i = 0; i < 20; ++i) {
        while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&m);
        Sleep(10);
    }
    return w;
}

// A 32 x 24 block of the window painted in a new colour.
void PaintChange(HWND window, int i) {
    HDC dc = GetDC(window);
    HBRUSH brush = CreateSolidBrush(RGB(i * 37 % 256, 255 - i * 11 % 256, i * 5 % 256));
    RECT r = {60, 50, 92, 74};
    FillRect(dc, &r, brush);
    DeleteObject(brush);
    ReleaseDC(window, dc);
    GdiFlush();
    // The display takes a window's drawing when its thread looks for messages.
    MSG m;
    DWORD start = GetTickCount();
    do {
        while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&m);
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
    } while (GetTickCount() - start < 60);
}

}  // namespace

void BenchLegacyCapture() {
    MONITORINFOEXW info = {};
    info.cbSize = sizeof(info);
    GetMonitorInfoW(MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY), &info);
    CaptureTarget target;
    if (!target.SetMonitor(info.szDevice)) return;
    int w = info.rcMonitor.right - info.rcMonitor.left, h = info.rcMonitor.bottom - info.rcMonitor.top;
    SetOsVersionCodeForTests(61);
    CountingSink gdiSink, legacySink;
    GdiCapturer gdi(&gdiSink);
    UncomposedLegacy legacy(&legacySink);
    gdi.SetTarget(&target);
    legacy.SetTarget(&target);
    if (!gdi.Init(0) || !legacy.Init(0)) {
        printf("legacy: the capturers cannot initialise\n");
        SetOsVersionCodeForTests(0);
        return;
    }
    HWND window = ChangingWindow();
    const int rounds = 40;
    gdi.CaptureFullFrame();
    legacy.CaptureFullFrame();
    // Interleaved, so that both meet the same load of the shared machine.
    double gdiFull = 0, legacyFull = 0;
    for (int i = 0; i < rounds; ++i) {
        gdiFull += MsPerCall(1, [&](int) { gdi.CaptureFullFrame(); }) / rounds;
        legacyFull += MsPerCall(1, [&](int) { legacy.CaptureFullFrame(); }) / rounds;
    }
    printf("legacy: %dx%d full frames: GDI path %.2f ms (%.1f/s), legacy capturer %.2f ms (%.1f/s)\n", w, h, gdiFull,
           1000.0 / gdiFull, legacyFull, 1000.0 / legacyFull);

    double gdiStep = MsPerCall(rounds, [&](int) { gdi.CaptureFrame(false); });
    legacySink.frames = 0;
    double idleStep = MsPerCall(rounds * 5, [&](int) { legacy.CaptureFrame(false); });
    printf("legacy: capture steps on an unchanged screen: GDI path %.2f ms (%.1f frames/s), legacy capturer %.3f ms "
           "(%.0f steps/s, %ld frames sent)\n",
           gdiStep, 1000.0 / gdiStep, idleStep, 1000.0 / idleStep, legacySink.frames);

    // One small change before each step, under the pointer (whose row every
    // step examines, as when the user works in that spot).
    SetCursorPos(300 + 76, 200 + 62);
    legacySink.frames = 0;
    legacySink.bytes = 0;
    PaintChange(window, 999);
    for (int i = 0; i < h && legacySink.frames == 0; ++i) legacy.CaptureFrame(false);
    legacySink.frames = 0;
    legacySink.bytes = 0;
    Stopwatch watch;
    double stepMs = 0;
    for (int i = 0; i < rounds; ++i) {
        PaintChange(window, i);
        watch.Start();
        legacy.CaptureFrame(false);
        stepMs += watch.ElapsedMs();
    }
    stepMs /= rounds;
    printf("legacy: a 32x24 change per step: %.2f ms per step (%.1f/s), %ld of %d steps sent a block of %.0f bytes on "
           "average; a full frame costs %.2f ms (%.1fx the changed-block step)\n",
           stepMs, 1000.0 / stepMs, legacySink.frames, rounds,
           legacySink.frames ? static_cast<double>(legacySink.bytes) / legacySink.frames : 0.0, legacyFull,
           legacyFull / stepMs);
    DestroyWindow(window);
    gdi.Uninit();
    legacy.Uninit();
    SetOsVersionCodeForTests(0);
}

// Prints the capture host's figures: RPC round trips from the meeting
// client, writing a 1920x1080x32 frame into the shared frame section
// against a bare memcpy of the same bytes (the limit), the GDI full frame
// against a bare BitBlt plus copy, and the engine's paced frame rate.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "MeetingClient.h"
#include "capture/CaptureTarget.h"
#include "capture/DibSurface.h"
#include "capture/GdiCapturer.h"
#include "host/FrameSharedMemory.h"
#include "support/Stopwatch.h"

namespace {

const DWORD kFrameBytes = 1920 * 1080 * 4;

void BenchRpc() {
    if (MeetingClient::ServeSink() != RPC_S_OK) {
        printf("rpc: cannot serve the sink endpoint\n");
        return;
    }
    MeetingClient client;
    MeetingClient::Options o;
    o.hostExe = MeetingClient::DefaultHostExe();
    if (!client.StartHost(o) || client.Bind() != RPC_S_OK) {
        printf("rpc: the capture host did not start\n");
        return;
    }
    DVK_SESSION session = nullptr;
    unsigned long status = client.OpenSession(1, &session);
    long values[4] = {0, 1, 2, 3};
    boolean result = 0;
    const int calls = 2000;
    Stopwatch watch;
    unsigned long last = 0;
    for (int i = 0; i < calls; ++i) last = client.SendCommand(session, 106, 1, values, &result);
    double ms = watch.ElapsedMs();
    printf("rpc: SendCommand %s: %.0f calls/s (%.1f us each, status %lu, result %d)\n",
           session ? "round trips" : "with the null context of a seam session (refused by the run time)",
           calls * 1000.0 / ms, ms * 1000.0 / calls, last, result);

    // The host's full path for a call: admission, main-window hop, the
    // callback into this client's sink and the section announcement.
    const int opens = 100;
    watch.Start();
    for (int i = 0; i < opens && status == 0; ++i) {
        boolean closed = 0;
        status = client.OpenSession(2 + i, &session);
        if (status == 0 && session) status = client.CloseSession(&session, &closed);
    }
    ms = watch.ElapsedMs();
    printf("rpc: OpenSession + CloseSession round trips (event-1000 callback, session threads and frame windows): "
           "%.0f pairs/s (%.1f us each, status %lu)\n",
           opens * 1000.0 / ms, ms * 1000.0 / opens, status);
}

void BenchSection() {
    std::vector<unsigned char> frame(kFrameBytes);
    for (DWORD i = 0; i < kFrameBytes; ++i) frame[i] = static_cast<unsigned char>(i * 31);
    std::vector<unsigned char> privateBuffer(kFrameBytes);
    FrameSharedMemory memory;
    std::wstring name = L"dravoskfm_bench_" + std::to_wstring(GetCurrentProcessId());
    Stopwatch watch;
    bool created = memory.Create(name.c_str());
    double createMs = watch.ElapsedMs();
    bool mapped = created && memory.MapView(kFrameBytes);
    double mapMs = watch.ElapsedMs();
    if (!mapped) {
        printf("section: cannot create or map the 64 MiB section\n");
        return;
    }
    printf("section: create 64 MiB %.2f ms, map a frame view %.2f ms\n", createMs, mapMs);
    const int rounds = 200;
    memcpy(privateBuffer.data(), frame.data(), kFrameBytes);  // warm both targets
    memcpy(memory.View(), frame.data(), kFrameBytes);
    watch.Start();
    for (int i = 0; i < rounds; ++i) memcpy(privateBuffer.data(), frame.data(), kFrameBytes);
    double bare = watch.ElapsedMs();
    for (int i = 0; i < rounds; ++i) {
        memcpy(memory.View(), frame.data(), kFrameBytes);
        memory.Flush(kFrameBytes);
    }
    double shared = watch.ElapsedMs();
    printf("section: frame of %lu bytes: bare memcpy %.3f ms, into the section with flush %.3f ms, ratio %.2f\n",
           kFrameBytes, bare / rounds, shared / rounds, shared / bare);
    watch.Start();
    for (int i = 0; i < rounds; ++i) memcpy(memory.View(), frame.data(), kFrameBytes);
    double noFlush = watch.ElapsedMs();
    printf("section: into the section without flush %.3f ms, ratio %.2f\n", noFlush / rounds, noFlush / bare);
}

// Takes every record and keeps nothing.
class NullSink : public ICaptureEventSink {
public:
    long DeliverFrame(const unsigned char*, unsigned long) override { return ++frames, 1; }
    INT_PTR OnCaptureEvent(long, void*) override { return 0; }
    long frames = 0;
};

std::wstring PrimaryDevice() {
    MONITORINFOEXW info = {};
    info.cbSize = sizeof(info);
    GetMonitorInfoW(MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY), &info);
    return info.szDevice;
}

// Median of a batch of timings.
double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// The GDI full frame of the capturer against the bare copy it cannot beat:
// BitBlt of the same screen area into a DIB section and one memcpy out.
// The two alternate frame by frame, so both meet the same load of the
// display server, and the medians are compared.
void BenchCapture() {
    int w = GetSystemMetrics(SM_CXSCREEN), h = GetSystemMetrics(SM_CYSCREEN);
    printf("capture: virtual display %dx%d%s\n", w, h, (w == 1920 && h == 1080) ? "" : " (figures are asked at 1920x1080)");
    const int rounds = 60;
    DibSurface surface;
    surface.Create(w, h);
    std::vector<unsigned char> out(static_cast<size_t>(surface.stride) * h);
    HDC screen = GetDC(nullptr);

    CaptureTarget target;
    NullSink sink;
    GdiCapturer capturer(&sink);
    if (!target.SetMonitor(PrimaryDevice().c_str())) return;
    capturer.SetTarget(&target);
    if (!capturer.Init(0)) {
        printf("capture: the capturer cannot initialise\n");
        return;
    }
    auto bareFrame = [&] {
        HDC dc = surface.Select();
        BitBlt(dc, 0, 0, w, h, screen, 0, 0, SRCCOPY);
        GdiFlush();
        surface.Unselect();
        memcpy(out.data(), surface.firstRow, out.size());
    };
    bareFrame();
    capturer.CaptureFullFrame();
    std::vector<double> bare, full, step;
    Stopwatch watch;
    for (int i = 0; i < rounds; ++i) {
        watch.Start();
        bareFrame();
        bare.push_back(watch.ElapsedMs());
        watch.Start();
        capturer.CaptureFullFrame();
        full.push_back(watch.ElapsedMs());
        watch.Start();
        capturer.CaptureFrame(false);
        step.push_back(watch.ElapsedMs());
    }
    ReleaseDC(nullptr, screen);
    double bareMs = Median(bare), fullMs = Median(full), stepMs = Median(step);
    printf("capture: medians of %d alternating frames: bare BitBlt + copy %.2f ms (%.1f/s), CaptureFullFrame %.2f ms "
           "(%.1f/s), %.0f%% of the bare rate (goal >= 90%%)\n",
           rounds, bareMs, 1000.0 / bareMs, fullMs, 1000.0 / fullMs, 100.0 * bareMs / fullMs);
    // A full frame also reads and sends the cursor's shape; the engine's
    // steps between full frames send it only when it changes.
    printf("capture: the engine's GDI step (CaptureFrame) %.2f ms (%.1f/s), %.0f%% of the bare rate\n", stepMs,
           1000.0 / stepMs, 100.0 * bareMs / stepMs);
    capturer.Uninit();
}

// Frames per second the host's engine delivers for a monitor share at the
// frame rate the client asks for.
void BenchEngine() {
    if (MeetingClient::ServeSink() != RPC_S_OK) return;
    MeetingClient client;
    MeetingClient::Options o;
    o.hostExe = MeetingClient::DefaultHostExe();
    DVK_SESSION session = nullptr;
    boolean r = 0;
    if (!client.StartHost(o) || client.Bind() != RPC_S_OK || client.OpenSession(900, &session) || !session) {
        printf("engine: the capture host did not start\n");
        return;
    }
    client.StartSharing(session, &r);
    std::wstring device = PrimaryDevice();
    client.ShareMonitor(session, device.c_str(), &r);
    for (long fps : {0L, 30L, 10L}) {
        client.SendCommand(session, 106, 1, &fps, &r);
        Sleep(1000);
        size_t start = MeetingClient::DataCount(900, 201);
        Stopwatch watch;
        Sleep(3000);
        size_t frames = MeetingClient::DataCount(900, 201) - start;
        printf("engine: asked %s: %.1f frames/s delivered\n", fps ? (fps == 30 ? "30 fps" : "10 fps") : "0 (10 ms interval)",
               frames * 1000.0 / watch.ElapsedMs());
    }
    client.CloseSession(&session, &r);
}

}  // namespace

void BenchLegacyCapture();
void BenchRemoteControl();  // RemoteBench.cpp

// With arguments, only the parts named (section, capture, legacy, rpc,
// engine, remote) run.
int wmain(int argc, wchar_t** argv) {
    auto wanted = [&](const wchar_t* part) {
        if (argc < 2) return true;
        for (int i = 1; i < argc; ++i)
            if (!wcscmp(argv[i], part)) return true;
        return false;
    };
    // The screen figures come first, on a display no earlier part has
    // flooded with input or windows.
    if (wanted(L"section")) BenchSection();
    if (wanted(L"capture")) BenchCapture();
    if (wanted(L"legacy")) BenchLegacyCapture();
    if (wanted(L"rpc")) BenchRpc();
    if (wanted(L"engine")) BenchEngine();
    if (wanted(L"remote")) BenchRemoteControl();
    return 0;
}

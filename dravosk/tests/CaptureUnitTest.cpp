// The capture components in this process: display topology, targets,
// wire records, region tracking, the engine's pacing, the frame windows
// and the statistics schedule.
#include <gtest/gtest.h>

#include <cstring>

#include "HostTestHelpers.h"
#include "PatternWindow.h"
#include "TestWaits.h"
#include "WindowThread.h"
#include "capture/CaptureEngine.h"
#include "capture/CaptureStatistics.h"
#include "capture/CaptureTarget.h"
#include "capture/CrashReportProperties.h"
#include "capture/DisplayTopology.h"
#include "capture/GdiCapturer.h"
#include "capture/ShareRegionTracker.h"
#include "capture/SurfaceDump.h"
#include "share/SharingFrame.h"
#include "support/SystemUtils.h"

namespace {

using dvktest::PatternWindow;

bool SameRect(const RECT& a, const RECT& b) {
    return EqualRect(&a, &b) != FALSE;
}

RECT PrimaryRect() {
    MONITORINFO info = {};
    info.cbSize = sizeof(info);
    GetMonitorInfoW(MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY), &info);
    return info.rcMonitor;
}

std::wstring PrimaryName() {
    MONITORINFOEXW info = {};
    info.cbSize = sizeof(info);
    GetMonitorInfoW(MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY), &info);
    return info.szDevice;
}

// A valid EDID block with a monitor-name descriptor at offset 72.
std::vector<unsigned char> Edid(const char* name, size_t length) {
    std::vector<unsigned char> e(128, 0);
    const unsigned char header[8] = {0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0};
    memcpy(e.data(), header, 8);
    e[8] = 0x30;
    e[9] = 0xAE;
    e[72 + 3] = 0xFC;
    memcpy(&e[72 + 5], name, length);
    unsigned sum = 0;
    for (int i = 0; i < 127; ++i) sum += e[i];
    e[127] = static_cast<unsigned char>(256 - sum % 256);
    return e;
}

TEST(DisplayTopologyTest, EdidNamesManufacturersAndTheDisplays) {
    std::wstring name;
    std::vector<unsigned char> e = Edid("ThinkVision\n ", 13);
    ASSERT_TRUE(DisplayTopology::ParseEdidName(e.data(), e.size(), &name));
    EXPECT_EQ(name, L"ThinkVision");
    e = Edid("ABCDEFGHIJKLM", 13);
    ASSERT_TRUE(DisplayTopology::ParseEdidName(e.data(), e.size(), &name));
    EXPECT_EQ(name, L"ABCDEFGHIJKLM");
    e[127] ^= 1;  // checksum broken
    EXPECT_FALSE(DisplayTopology::ParseEdidName(e.data(), e.size(), &name));
    EXPECT_EQ(DisplayTopology::ManufacturerCode(0xAE30), "len");
    EXPECT_STREQ(DisplayTopology::VendorFor(0xAE30), L"LENOVO");
    EXPECT_STREQ(DisplayTopology::VendorFor(0x1234), L"");

    ASSERT_GE(DisplayTopology::Get().Refresh(), 1);
    DisplayRecord record;
    ASSERT_TRUE(DisplayTopology::Get().FindDisplay(DisplayTopology::Get().PrimaryName(), &record));
    EXPECT_EQ(record.size, 888);
    EXPECT_EQ(record.flags & 1, 1);
    EXPECT_TRUE(SameRect(record.rect, PrimaryRect()));
}

class RecordingListener : public ICaptureTargetListener {
public:
    void OnTargetGeometry(CaptureTarget*) override { ++geometry; }
    void OnTargetEnded(CaptureTarget*) override { SetEvent(ended); }
    int geometry = 0;
    HANDLE ended = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    ~RecordingListener() { CloseHandle(ended); }
};

TEST(CaptureTargetTest, MonitorRectangleWindowAndProcessTargets) {
    RecordingListener listener;
    CaptureTarget t(&listener);
    RECT none = {-50000, -50000, -49000, -49000};
    EXPECT_FALSE(t.SetMonitor(L"\\\\.\\NOSUCHDISPLAY"));
    EXPECT_EQ(t.Kind(), kTargetNone);
    ASSERT_TRUE(t.SetMonitor(PrimaryName().c_str(), &none));  // the rectangle matches nothing: the name wins
    EXPECT_EQ(t.Kind(), kTargetMonitor);
    RECT monitor;
    ASSERT_TRUE(t.GetRect(&monitor));
    EXPECT_TRUE(SameRect(monitor, PrimaryRect()));

    RECT empty = {10, 10, 10, 50};
    EXPECT_FALSE(t.SetRect(&empty, RECT{0, 0, 100, 100}));
    RECT off = {-40000, -40000, -39000, -39000}, fallback = {100, 100, 500, 400};
    ASSERT_TRUE(t.SetRect(&off, fallback));
    EXPECT_TRUE(EqualRect(&off, &fallback));  // written back to the caller
    EXPECT_EQ(t.Kind(), kTargetRect);

    // Shared region changes reach the listener only when the box changes.
    HRGN region = CreateRectRgn(10, 10, 110, 60);
    t.SetSharedRegion(region);
    t.SetSharedRegion(region);
    EXPECT_EQ(listener.geometry, 1);
    RECT shared;
    ASSERT_TRUE(t.GetSharedRect(&shared));
    EXPECT_EQ(shared.right, 110);
    DeleteObject(region);

    HWND gone = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    DestroyWindow(gone);
    EXPECT_FALSE(t.SetWindow(gone, RECT{}));
    PatternWindow w(50, 50, 100, 80);
    ASSERT_TRUE(t.SetWindow(w.Handle(), RECT{}));
    EXPECT_EQ(t.Kind(), kTargetWindow);
    EXPECT_TRUE(t.QueryState(w.Handle()));
    EXPECT_FALSE(t.QueryState(GetDesktopWindow()));

    EXPECT_FALSE(t.SetProcess(0, nullptr));
    dvktest::ForeignProcess process;
    ASSERT_TRUE(t.SetProcess(process.Pid(), nullptr));
    EXPECT_EQ(t.Kind(), kTargetProcess);
    process.End();
    ASSERT_EQ(WaitForSingleObject(listener.ended, 5000), WAIT_OBJECT_0);
    EXPECT_EQ(t.Kind(), kTargetNone);  // the engine goes idle on it
    t.Release();
}

TEST(CaptureTargetTest, ClientListsAreEditedOnlyForAreaTargets) {
    CaptureTarget::ClearLists();
    CaptureTarget t;
    const long fives[2] = {5, 5};
    EXPECT_FALSE(t.EditList(2, 2, fives, 2));  // no target
    ASSERT_TRUE(t.SetMonitor(PrimaryName().c_str()));
    ASSERT_TRUE(t.EditList(2, 2, fives, 2));
    EXPECT_EQ(CaptureTarget::ProcessList(), (std::vector<DWORD>{5, 5}));
    ASSERT_TRUE(t.EditList(2, 2, fives, 1));
    EXPECT_EQ(CaptureTarget::ProcessList().size(), 2u);
    ASSERT_TRUE(t.EditList(1, 2, fives, 1));
    EXPECT_EQ(CaptureTarget::ProcessList(), (std::vector<DWORD>{5}));
    EXPECT_TRUE(t.IsListedProcess(5));
    EXPECT_FALSE(t.EditList(3, 2, fives, 1));
    EXPECT_FALSE(t.EditList(2, 2, fives, 0));
    const long window = 0x1234;
    ASSERT_TRUE(t.EditList(2, 1, &window, 1));
    EXPECT_TRUE(t.IsListedWindow(reinterpret_cast<HWND>(0x1234)));
    CaptureTarget::ClearLists();
}

TEST(FrameRecordTest, HeaderLengthsOffsetsAndSmallRecords) {
    unsigned char header[kFrameHeaderBytes];
    uint32_t parts[4] = {0, 0, 0, 0};
    RECT monitor = {0, 0, 1920, 1080}, shared = {0, 0, 1920, 1080};
    uint32_t total = ScreenCapturer::WriteFrameHeader(header, monitor, shared, shared, parts, 7);
    EXPECT_EQ(total, 109u + 1920u * 1080u * 4u);
    EXPECT_EQ(1920u * 4u * 1080u + kFrameBufferSlack, 8306905u);
    const uint32_t* w = reinterpret_cast<const uint32_t*>(header);
    EXPECT_EQ(w[1], 201u);
    EXPECT_EQ(w[8], 40u);
    EXPECT_EQ(static_cast<int32_t>(w[10]), -1080);
    EXPECT_EQ(w[11], 1u | (32u << 16));
    EXPECT_EQ(w[23], 7u);
    RECT farBlock = {70000, 65540, 70010, 65550}, origin = {0, 0, 100000, 100000};
    ScreenCapturer::WriteFrameHeader(header, monitor, origin, farBlock, parts, 0);
    EXPECT_EQ(w[6], 70000u & 0xFFFF);
    EXPECT_EQ(w[7], 4u);

    unsigned char geometry[60];
    ScreenCapturer::WriteGeometry(geometry, 0.5f, monitor, RECT{10, 20, 110, 220});
    const int32_t* g = reinterpret_cast<const int32_t*>(geometry);
    float scale;
    memcpy(&scale, geometry + 8, 4);
    EXPECT_EQ(g[0], 60);
    EXPECT_EQ(g[1], 200);
    EXPECT_FLOAT_EQ(scale, 0.5f);
    EXPECT_EQ(g[13], 100);
    EXPECT_EQ(g[14], 200);
    unsigned char position[20];
    ScreenCapturer::WriteCursorPosition(position, -32000, -32000);
    const int32_t* p = reinterpret_cast<const int32_t*>(position);
    EXPECT_EQ(p[0], 20);
    EXPECT_EQ(p[1], 203);
    EXPECT_EQ(p[2], -32000);
    EXPECT_EQ(p[4], 12345678);
}

// A window on a thread of its own, so it is not part of a window share.
class ForeignWindow {
public:
    ForeignWindow(int x, int y, int w, int h)
        : thread_([this, x, y, w, h] {
              window_ = CreateWindowExW(WS_EX_TOPMOST, L"STATIC", L"cover", WS_POPUP | WS_VISIBLE, x, y, w, h,
                                        nullptr, nullptr, nullptr, nullptr);
          }) {}
    HWND Handle() const { return window_; }
    void MoveTo(int x, int y) {
        SetWindowPos(window_, HWND_TOPMOST, x, y, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
        Sleep(100);
    }

private:
    HWND window_ = nullptr;
    dvktest::WindowThread thread_;
};

TEST(ShareRegionTrackerTest, ACoveringWindowOfAnotherProgramIsCoveredThenUncovered) {
    PatternWindow shared(100, 100, 300, 200, false);
    ForeignWindow cover(200, 150, 120, 90);
    CaptureTarget target;
    ASSERT_TRUE(target.SetWindow(shared.Handle(), RECT{}));
    ShareRegionTracker tracker;
    tracker.SetTarget(&target);
    int change = tracker.Compute(false, true, false);
    ASSERT_NE(change, -1);
    EXPECT_TRUE(change & kCoveredChanged);
    EXPECT_TRUE(change & kCoveredFirst);
    EXPECT_FALSE(change & kCoveredEmptied);
    RECT covered = {};
    ASSERT_GT(GetRgnBox(tracker.coveredRegion, &covered), NULLREGION);
    EXPECT_TRUE(SameRect(covered, RECT{100, 50, 220, 140}));  // relative to the capture box
    EXPECT_TRUE(SameRect(tracker.captureBox, RECT{100, 100, 400, 300}));
    RECT box;
    ASSERT_TRUE(target.GetSharedRect(&box));
    EXPECT_EQ(box.right - box.left, 300);

    cover.MoveTo(700, 600);
    change = tracker.Compute(false, true, false);
    EXPECT_TRUE(change & kCoveredChanged);
    EXPECT_TRUE(change & kCoveredEmptied);
    EXPECT_EQ(GetRgnBox(tracker.coveredRegion, &covered), NULLREGION);
    EXPECT_GT(GetRgnBox(tracker.uncoveredRegion, &covered), NULLREGION);

    shared.Close();
    EXPECT_EQ(tracker.Compute(false, true, false), -1);
}

TEST(ShareRegionTrackerTest, AMonitorShareWithoutListsWalksNothing) {
    CaptureTarget::ClearLists();
    CaptureTarget target;
    ASSERT_TRUE(target.SetMonitor(PrimaryName().c_str()));
    ShareRegionTracker tracker;
    tracker.SetTarget(&target);
    int change = tracker.Compute(false, false, false);
    EXPECT_TRUE(change & kOverlayChanged || change == 0);
    RECT visible, primary = PrimaryRect();
    ASSERT_EQ(GetRgnBox(tracker.visibleRegion, &visible), SIMPLEREGION);
    OffsetRect(&primary, -primary.left, -primary.top);
    EXPECT_TRUE(EqualRect(&visible, &primary));
    EXPECT_EQ(GetRgnBox(tracker.coveredRegion, &visible), NULLREGION);
}

// A capturer that only counts what the engine asks of it.
class CountingCapturer : public ScreenCapturer {
public:
    CountingCapturer() : ScreenCapturer(nullptr) {}
    bool Init(uint32_t) override { return ++inits, true; }
    bool Uninit() override { return true; }
    bool HasTarget() override { return hasTarget; }
    int CaptureFullFrame() override { return ++full, 0; }
    int CaptureFrame(bool) override { return ++frames, 1; }
    volatile LONG inits = 0, full = 0, frames = 0;
    volatile bool hasTarget = true;
};

TEST(CaptureEngineTest, FrameRatesIdleAndTargets) {
    CountingCapturer capturer;
    dvk_capture_engine engine(&capturer);
    ASSERT_TRUE(engine.Start());
    EXPECT_FALSE(engine.Start());
    struct Case { int rate; int minimum; int expected; } cases[] = {{0, 10, 10}, {50, 10, 20}, {30, 100, 100}};
    for (const Case& c : cases) {
        engine.minIntervalMs = c.minimum;
        engine.intervalMs = -1;  // marks the message as not yet handled
        ASSERT_TRUE(PostEngineMessage(&engine, WM_ENGINE_FRAME_RATE, static_cast<WPARAM>(c.rate)));
        vqtest::WaitUntil([&] { return engine.intervalMs != -1; });
        EXPECT_EQ(engine.intervalMs, c.expected) << c.rate;
    }
    EXPECT_TRUE(vqtest::WaitUntil([&] { return capturer.inits >= 1 && capturer.full >= 1 && capturer.frames > 0; }));
    // Idle: no capture step until the timer is woken.
    ASSERT_TRUE(PostEngineMessage(&engine, WM_ENGINE_IDLE, 0));
    Sleep(100);
    LONG steps = engine.steps;
    ASSERT_TRUE(PostEngineMessage(&engine, WM_ENGINE_FULL_FRAME, 0));
    Sleep(200);
    EXPECT_LE(engine.steps, steps + 1);
    ASSERT_TRUE(PostEngineMessage(&engine, WM_ENGINE_WAKE_TIMER, 1));
    EXPECT_TRUE(vqtest::WaitUntil([&] { return engine.steps > steps + 2; }));
    // Without a target the engine idles by itself.
    capturer.hasTarget = false;
    Sleep(200);
    steps = engine.steps;
    Sleep(200);
    EXPECT_EQ(engine.steps, steps);
    EXPECT_TRUE(engine.Stop());
    EXPECT_FALSE(engine.Stop());
    EXPECT_FALSE(WakeEngine(&engine));
}

TEST(SharingFrameTest, HideReasonsSizingAndTheCentredDefault) {
    ASSERT_TRUE(RegisterFrameClasses());
    HWND owner = CreateFrameOwnerWindow();
    ASSERT_NE(owner, nullptr);
    SharingFrameWindow frame(nullptr);
    ASSERT_TRUE(frame.Create(owner));
    ShowWindow(frame.Handle(), SW_SHOWNOACTIVATE);
    frame.Show(SW_HIDE, 3);
    frame.Show(SW_HIDE, 5);
    frame.Show(SW_SHOWNOACTIVATE, 3);
    PatternWindow::Pump(50);
    EXPECT_FALSE(IsWindowVisible(frame.Handle()));
    frame.Show(SW_SHOWNOACTIVATE, 1);  // not active: nothing
    EXPECT_EQ(frame.HiddenReasons(), 1);
    frame.Show(SW_SHOWNOACTIVATE, 5);
    PatternWindow::Pump(50);
    EXPECT_TRUE(IsWindowVisible(frame.Handle()));

    frame.frameMode = 2;
    RECT inner, outer;
    ASSERT_TRUE(frame.ComputeFrameRects(nullptr, RECT{100, 100, 300, 200}, &inner, &outer));
    EXPECT_TRUE(SameRect(outer, RECT{95, 95 - 19, 305, 205}));
    RECT sizing = {0, 0, 20, 20};
    SendMessageW(frame.Handle(), WM_SIZING, WMSZ_TOPLEFT, reinterpret_cast<LPARAM>(&sizing));
    EXPECT_EQ(sizing.right - sizing.left, 90);
    EXPECT_EQ(sizing.left, -70);  // the dragged edge moves
    frame.frameMode = 3;
    EXPECT_FALSE(frame.ComputeFrameRects(nullptr, RECT{0, 0, 10, 10}, &inner, &outer));

    RECT centred = {0, 0, 800, 520};
    CenterRectOnScreen(&centred);
    EXPECT_EQ(centred.left, (GetSystemMetrics(SM_CXSCREEN) - 800) / 2);
    EXPECT_EQ(centred.top, (GetSystemMetrics(SM_CYSCREEN) - 520) / 2);
    DestroyWindow(owner);
}

// Collects the statistics records a capturer hands on.
class StatsSink : public ICaptureEventSink {
public:
    long DeliverFrame(const unsigned char*, unsigned long) override { return 1; }
    INT_PTR OnCaptureEvent(long code, void* info) override {
        if (code == 1012) kinds.push_back(static_cast<unsigned char*>(static_cast<void**>(info)[0])[2]);
        return 0;
    }
    std::vector<int> kinds;
};

DWORD g_now = 0;
DWORD FakeClock() { return g_now; }

TEST(CaptureStatisticsTest, StartAndPeriodicRecordsFollowTheirSchedule) {
    StatsSink sink;
    GdiCapturer capturer(&sink);
    CaptureStatistics& stats = CaptureStatistics::Get();
    stats.SetClock(FakeClock);
    g_now = 1000;
    stats.ResetTimers();
    CaptureTarget target;
    ASSERT_TRUE(target.SetMonitor(PrimaryName().c_str()));
    stats.SendStartRecord(&capturer, &target);
    ASSERT_EQ(sink.kinds, std::vector<int>{1});
    char name[64] = {};
    WideCharToMultiByte(CP_UTF8, 0, PrimaryName().c_str(), -1, name, 64, nullptr, nullptr);
    EXPECT_STREQ(reinterpret_cast<const char*>(stats.Data() + 404), name);
    EXPECT_EQ(stats.Data()[356], kTargetMonitor);
    stats.AfterCapture(&capturer, true, false, 1, 0, false);
    g_now += 31000;
    stats.AfterCapture(&capturer, true, false, 0, 0, false);  // 31 s without a frame: not yet
    EXPECT_EQ(sink.kinds.size(), 1u);
    g_now += 1500;
    stats.AfterCapture(&capturer, true, false, 0, 0, false);  // above 32 s: due anyway
    EXPECT_EQ(sink.kinds, (std::vector<int>{1, 0}));
    g_now += 100;
    stats.AfterCapture(&capturer, true, true, 0, 0, false);  // pausing
    stats.AfterCapture(&capturer, true, true, 0, 0, false);
    stats.AfterCapture(&capturer, true, false, 1, 0, false);  // resuming
    EXPECT_EQ(sink.kinds, (std::vector<int>{1, 0, 0, 0}));
    EXPECT_EQ(stats.Data()[340], 0);
    stats.SetClock(nullptr);
}

// Keeps the last frame record.
class LastFrameSink : public ICaptureEventSink {
public:
    long DeliverFrame(const unsigned char* data, unsigned long length) override {
        if (length >= 8 && reinterpret_cast<const uint32_t*>(data)[1] == 201) last.assign(data, data + length), ++frames;
        return 1;
    }
    INT_PTR OnCaptureEvent(long, void*) override { return 0; }
    std::vector<unsigned char> last;
    int frames = 0;
};

TEST(GdiPathTest, WithoutCompositionOverlaysAreCopiedAgainIntoTheSentFrame) {
    SetOsVersionCodeForTests(61);
    CaptureTarget::ClearLists();
    // Under the virtual display no desktop window is shared content: a
    // plain window stands in for it.
    RECT primaryRect = PrimaryRect();
    HWND desktop = CreateWindowExW(0, L"STATIC", L"", WS_POPUP | WS_VISIBLE | SS_GRAYRECT, primaryRect.left,
                                   primaryRect.top, primaryRect.right - primaryRect.left,
                                   primaryRect.bottom - primaryRect.top, nullptr, nullptr, nullptr, nullptr);
    HWND overlay = CreateWindowExW(WS_EX_LAYERED | WS_EX_TOPMOST, L"STATIC", L"", WS_POPUP | WS_VISIBLE | SS_BLACKRECT,
                                   400, 300, 120, 80, nullptr, nullptr, nullptr, nullptr);
    SetLayeredWindowAttributes(overlay, 0, 255, LWA_ALPHA);
    PatternWindow::Pump(100);
    CaptureTarget target;
    ASSERT_TRUE(target.SetMonitor(PrimaryName().c_str()));
    const long listed = static_cast<long>(reinterpret_cast<INT_PTR>(overlay));
    ASSERT_TRUE(target.EditList(2, 1, &listed, 1));  // the client leaves it out
    LastFrameSink sink;
    GdiCapturer capturer(&sink);
    capturer.SetTarget(&target);
    ASSERT_TRUE(capturer.Init(0));
    capturer.ChangeSessionFlags(0, kFlagComposition);
    EXPECT_EQ(capturer.CaptureFullFrame(), 0);
    RECT box;
    ASSERT_GT(GetRgnBox(capturer.Regions().overlayRegion, &box), NULLREGION);
    EXPECT_EQ(box.left, 400);
    ASSERT_EQ(sink.frames, 1);
    dvktest::FrameView frame(sink.last.data());
    EXPECT_EQ(frame.width, primaryRect.right - primaryRect.left);
    // The frame holds the screen as it is over and beside the overlay.
    HDC screen = GetDC(nullptr);
    for (POINT p : {POINT{410, 310}, POINT{395, 295}, POINT{600, 500}}) {
        COLORREF shown = GetPixel(screen, p.x, p.y);
        EXPECT_EQ(PatternWindow::PixelAt(frame.pixels, frame.stride, p.x, p.y), shown) << p.x;
    }
    ReleaseDC(nullptr, screen);
    capturer.Uninit();
    CaptureTarget::ClearLists();
    DestroyWindow(overlay);
    DestroyWindow(desktop);
    SetOsVersionCodeForTests(0);
}

// Hands the capturer a view to write frames into, as the session hands it
// the frame section's, and records what comes back through it.
class ViewSink : public ICaptureEventSink {
public:
    long DeliverFrame(const unsigned char* data, unsigned long length) override {
        if (data == view.data() && length == 4) {
            // What the reader finds in the view when the length arrives
            // (the cursor's record may be written over it afterwards).
            ++lengthOnly;
            header.assign(view.begin(), view.begin() + kFrameHeaderBytes);
            flushedBefore = flushed.empty() ? 0 : flushed.back();
        } else if (length >= 8 && reinterpret_cast<const uint32_t*>(data)[1] == 201) ++wholeFrames;
        return 1;
    }
    INT_PTR OnCaptureEvent(long, void*) override { return 0; }
    unsigned char* MapFrameView(DWORD bytes) override {
        ++maps;
        if (!offer) return nullptr;
        view.assign(bytes, 0);
        return view.data();
    }
    void FlushFrameView(DWORD bytes) override { flushed.push_back(bytes); }
    void UnmapFrameView() override { ++unmaps; }

    bool offer = true;
    std::vector<unsigned char> view;
    std::vector<DWORD> flushed;
    std::vector<unsigned char> header;
    DWORD flushedBefore = 0;
    int maps = 0, unmaps = 0, lengthOnly = 0, wholeFrames = 0;
};

TEST(GdiPathTest, FramesGoIntoTheSinksViewAndOnlyTheirLengthIsDelivered) {
    RECT primary = PrimaryRect();
    const int w = primary.right - primary.left, h = primary.bottom - primary.top;
    for (bool offer : {true, false}) {
        CaptureTarget target;
        ASSERT_TRUE(target.SetMonitor(PrimaryName().c_str()));
        ViewSink sink;
        sink.offer = offer;
        {
            GdiCapturer capturer(&sink);
            capturer.SetTarget(&target);
            ASSERT_TRUE(capturer.Init(0));
            EXPECT_EQ(sink.maps, 1);
            EXPECT_EQ(capturer.InSharedMemory(), offer);
            if (offer) {
                EXPECT_EQ(capturer.FrameBuffer(), sink.view.data());
                EXPECT_EQ(sink.view.size(), static_cast<size_t>(DibSurface::StrideFor(w)) * h + kFrameBufferSlack);
            }
            EXPECT_EQ(capturer.CaptureFullFrame(), 0);
            if (offer) {
                // The record stays in the view, made visible up to its length
                // before that length alone is delivered.
                EXPECT_EQ(sink.lengthOnly, 1);
                EXPECT_EQ(sink.wholeFrames, 0);
                ASSERT_EQ(sink.header.size(), kFrameHeaderBytes);
                dvktest::FrameView frame(sink.header.data());
                EXPECT_EQ(frame.kind, 201u);
                EXPECT_EQ(frame.width, w);
                EXPECT_EQ(frame.height, h);
                EXPECT_EQ(sink.flushedBefore, frame.total);
            } else {
                // Without a view the capturer keeps its own buffer and
                // delivers each record whole.
                EXPECT_EQ(sink.lengthOnly, 0);
                EXPECT_EQ(sink.wholeFrames, 1);
                EXPECT_TRUE(sink.flushed.empty());
            }
            capturer.Uninit();
            EXPECT_EQ(sink.unmaps, offer ? 1 : 0);
        }
        // The capturer's end gives back nothing more.
        EXPECT_EQ(sink.unmaps, offer ? 1 : 0);
    }
}

std::vector<std::wstring> g_properties;
int g_errorReports = 0;
int WINAPI KeepProperty(const wchar_t* name, const wchar_t* value) {
    g_properties.push_back(std::wstring(name) + L"=" + value);
    return 0;
}
void RecordErrorReport() {
    ++g_errorReports;
}

TEST(GdiPathTest, SurfaceDumpsAndCrashReportProperties) {
    RECT block = {10, 20, 110, 220};
    EXPECT_EQ(SurfaceDumpName(L"C:\\dumps", L"[20260101-101010]", 42, L"sketch", 7, block),
              L"C:\\dumps\\dvk-[20260101-101010]-42-sketch-7-(10, 20, 110, 220).bmp");
    DibSurface surface;
    ASSERT_TRUE(surface.Create(3, 2));
    reinterpret_cast<uint32_t*>(surface.firstRow)[4] = 0x00123456;  // row 1, column 1
    std::wstring path = dvktest::TempDir(L"dump") + L"surface.bmp";
    ASSERT_TRUE(WriteSurfaceBmp(surface, path));
    HANDLE f = CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(f, INVALID_HANDLE_VALUE);
    unsigned char bytes[54 + 24] = {};
    DWORD read = 0;
    ReadFile(f, bytes, sizeof(bytes), &read, nullptr);
    CloseHandle(f);
    ASSERT_EQ(read, sizeof(bytes));
    EXPECT_EQ(bytes[0], 'B');
    EXPECT_EQ(*reinterpret_cast<int32_t*>(bytes + 22), -2);  // top-down
    EXPECT_EQ(*reinterpret_cast<uint32_t*>(bytes + 54 + 16), 0x00123456u);

    ReportCrashProperty(L"mirror v", L"0, 5, 0");  // nothing installed: goes nowhere
    SetCrashReportFunctions(KeepProperty, RecordErrorReport);
    ReportCrashProperty(L"create scan list", L"0");
    SetCrashReportFunctions(nullptr, nullptr);
    EXPECT_EQ(g_properties, std::vector<std::wstring>{L"create scan list=0"});
    EXPECT_EQ(g_errorReports, 1);
}

}  // namespace

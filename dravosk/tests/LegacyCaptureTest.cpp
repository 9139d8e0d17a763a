// The legacy capturer: scan order, hot rows and the row chooser as tables,
// then the capturer on the virtual display against the GDI path.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "PatternWindow.h"
#include "capture/CaptureTarget.h"
#include "capture/GdiCapturer.h"
#include "capture/LegacyScreenCapturer.h"
#include "capture/ScanRows.h"
#include "host/SharingSessionObject.h"
#include "support/SystemUtils.h"

namespace {

using dvktest::FrameView;
using dvktest::PatternWindow;

TEST(LegacyScanListTest, SubdivisionOrdersAndTheTableLimit) {
    struct Case {
        int top, bottom;
        std::vector<int> order;
    } cases[] = {
        {0, 10, {4, 1, 7, 0, 8, 5, 2, 9, 6, 3}},
        {0, 16, {7, 3, 11, 1, 13, 9, 5, 0, 14, 4, 10, 8, 6, 12, 2, 15}},
        {100, 110, {104, 101, 107, 100, 108, 105, 102, 109, 106, 103}},
        {5, 6, {5}},
    };
    ScanList list;
    for (const Case& c : cases) {
        ASSERT_TRUE(list.Build(c.top, c.bottom)) << c.bottom;
        EXPECT_EQ(list.Rows(), c.order) << c.bottom;
    }
    for (int height = 1; height <= 4096; ++height) {
        ASSERT_TRUE(list.Build(0, height)) << height;
        ASSERT_LT(list.HighestSlot(), ScanList::kSlots) << height;
        std::vector<int> rows = list.Rows();
        std::sort(rows.begin(), rows.end());
        ASSERT_EQ(rows.front(), 0);
        ASSERT_EQ(rows.back(), height - 1);
        ASSERT_TRUE(std::adjacent_find(rows.begin(), rows.end()) == rows.end()) << height;
    }
    // Taller areas would need slots past the table: no list, nothing written.
    for (int height : {4097, 5000, 8192}) {
        EXPECT_FALSE(list.Build(0, height)) << height;
        EXPECT_TRUE(list.Empty());
    }
    EXPECT_FALSE(list.Build(10, 10));
}

TEST(LegacyHotRowsTest, NearRowsAddNothingFarRowsReplaceTheOldest) {
    HotRows hot;
    hot.Add(100, 1000);
    hot.Add(300, 900);  // the oldest
    hot.Add(500, 1100);
    hot.Add(105, 2000);
    ASSERT_EQ(hot.Entries().size(), 3u);
    EXPECT_EQ(hot.Entries()[0].row, 100);
    EXPECT_EQ(hot.Entries()[0].time, 1000u);
    hot.Add(200, 2000);
    std::vector<int> rows;
    for (const HotRows::Entry& e : hot.Entries()) rows.push_back(e.row);
    EXPECT_EQ(rows, (std::vector<int>{100, 500, 200}));
    hot.Add(100, 3000);  // a known row moves to the end with its new time
    EXPECT_EQ(hot.Entries()[2].row, 100);
    EXPECT_EQ(hot.Entries()[2].time, 3000u);

    // Three rows per walk, then a restart that gives none.
    EXPECT_EQ(hot.Next(1080), 500);
    EXPECT_EQ(hot.Next(1080), 200);
    EXPECT_EQ(hot.Next(1080), 100);
    EXPECT_EQ(hot.Next(1080), -1);
    EXPECT_EQ(hot.Next(1080), 500);
    // A row below the area is dropped and the walk starts again.
    EXPECT_EQ(hot.Next(150), -1);
    EXPECT_EQ(hot.Entries().size(), 2u);
    EXPECT_EQ(hot.Cursor(), 0u);
}

class ScriptedRows : public IRowSource {
public:
    int ScanRow() override { return log.push_back(10), scan; }
    int CursorRow() override { return log.push_back(12), cursor; }
    int HotRow() override {
        log.push_back(13);
        return next < hot.size() ? hot[next++] : -1;
    }
    int CaretRow() override { return log.push_back(11), caret; }
    int HintRow() override { return log.push_back(14), hint; }
    int scan = -1, cursor = -1, caret = -1, hint = -1;
    std::vector<int> hot;
    size_t next = 0;
    std::vector<int> log;
};

std::vector<int> AllRows(ScriptedRows* source) {
    RowChooser chooser;
    std::vector<int> rows;
    for (int r = chooser.Next(source); r >= 0; r = chooser.Next(source)) rows.push_back(r);
    EXPECT_EQ(chooser.CurrentState(), RowChooser::kDone);
    return rows;
}

TEST(LegacyRowChooserTest, PriorityOrderSkipsRowsGivenTwice) {
    ScriptedRows all;
    all.scan = 5, all.cursor = 7, all.hot = {9, 11, 13}, all.caret = 3, all.hint = 2;
    EXPECT_EQ(AllRows(&all), (std::vector<int>{5, 7, 9, 11, 13, 3, 2}));
    EXPECT_EQ(all.log, (std::vector<int>{10, 12, 13, 13, 13, 13, 11, 14}));

    ScriptedRows repeats;
    repeats.scan = 5, repeats.cursor = 5, repeats.hot = {5, 8}, repeats.caret = 8, repeats.hint = 9;
    EXPECT_EQ(AllRows(&repeats), (std::vector<int>{5, 8, 9}));

    // An area too tall for a scan list: the other sources still run.
    ScriptedRows tall;
    tall.cursor = 3000, tall.hot = {4200}, tall.hint = 4500;
    EXPECT_EQ(AllRows(&tall), (std::vector<int>{3000, 4200, 4500}));
}

TEST(LegacyMoveTest, TallAreasReportAMoveAtEveryStep) {
    struct Case {
        RECT before, now;
        bool moved;
    } cases[] = {
        {{0, 0, 1920, 2161}, {0, 0, 1920, 2161}, true},
        {{0, 0, 3840, 4500}, {0, 0, 3840, 4500}, true},
        {{0, 0, 1920, 2160}, {0, 0, 1920, 2160}, false},
        {{0, 0, 100, 100}, {10, 0, 110, 100}, true},
        {{0, 0, 100, 100}, {}, false},
        {{}, {}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(LegacyScreenCapturer::ReportsMove(c.before, c.now), c.moved);
}

// Records frames and events; answers event 1007 with `cancel`.
class LegacySink : public ICaptureEventSink {
public:
    long DeliverFrame(const unsigned char* data, unsigned long length) override {
        if (length >= 8 && reinterpret_cast<const uint32_t*>(data)[1] == 201) {
            last.assign(data, data + length);
            ++frames;
        }
        return 1;
    }
    INT_PTR OnCaptureEvent(long code, void* info) override {
        events.push_back(code);
        if (code == 1005) foregroundInfo = static_cast<void**>(info)[1];
        return code == 1007 ? cancel : 0;
    }
    int Count(long code) const { return static_cast<int>(std::count(events.begin(), events.end(), code)); }
    std::vector<unsigned char> last;
    int frames = 0;
    std::vector<long> events;
    INT_PTR cancel = 0;
    void* foregroundInfo = nullptr;
};

// The capturer as on a Windows 7 system, composition off unless switched on.
class UncomposedLegacy : public LegacyScreenCapturer {
public:
    explicit UncomposedLegacy(ICaptureEventSink* owner) : LegacyScreenCapturer(owner) {}
    bool composed = false;

protected:
    bool CompositionOn() override { return composed; }
};

bool SamePixels(const FrameView& a, int ax, int ay, const FrameView& b, int bx, int by, int w, int h) {
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (PatternWindow::PixelAt(a.pixels, a.stride, ax + x, ay + y) !=
                PatternWindow::PixelAt(b.pixels, b.stride, bx + x, by + y))
                return false;
    return true;
}

void Paint(HWND window, const RECT& client, COLORREF colour) {
    HDC dc = GetDC(window);
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(dc, &client, brush);
    DeleteObject(brush);
    ReleaseDC(window, dc);
    GdiFlush();
    PatternWindow::Pump(50);
}

class LegacyCapture : public ::testing::Test {
protected:
    // The windows live for the whole suite: closing a window under Wine
    // waits about two seconds for the display.
    static void SetUpTestSuite() {
        window_ = new PatternWindow(200, 150, 320, 240);
        other_ = new PatternWindow(700, 600, 100, 100);
    }
    static void TearDownTestSuite() {
        delete other_;
        delete window_;
    }
    void SetUp() override {
        InvalidateRect(window_->Handle(), nullptr, TRUE);
        UpdateWindow(window_->Handle());
        PatternWindow::Pump(30);
        SetOsVersionCodeForTests(61);
        MONITORINFOEXW info = {};
        info.cbSize = sizeof(info);
        GetMonitorInfoW(MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY), &info);
        ASSERT_TRUE(target_.SetMonitor(info.szDevice));
        ASSERT_TRUE(target_.GetRect(&area_));
        width_ = area_.right - area_.left;
        height_ = area_.bottom - area_.top;
        legacy_.SetTarget(&target_);
        ASSERT_TRUE(legacy_.Init(0));
        EXPECT_EQ(legacy_.SessionFlags() & kFlagComposition, 0u);
        ASSERT_EQ(legacy_.CaptureFullFrame(), 0);
        ASSERT_EQ(sink_.frames, 1);
        sink_.frames = 0;
    }
    void TearDown() override {
        legacy_.Uninit();
        SetOsVersionCodeForTests(0);
    }
    // Steps until a frame is sent; the number of steps, or -1.
    int StepsToFrame(int limit) {
        for (int i = 1; i <= limit; ++i) {
            EXPECT_EQ(legacy_.CaptureFrame(false), 0);
            if (sink_.frames) return i;
        }
        return -1;
    }

    static PatternWindow* window_;
    static PatternWindow* other_;
    RECT area_ = {};
    int width_ = 0, height_ = 0;
    CaptureTarget target_;
    LegacySink sink_;
    UncomposedLegacy legacy_{&sink_};
};

PatternWindow* LegacyCapture::window_ = nullptr;
PatternWindow* LegacyCapture::other_ = nullptr;

TEST_F(LegacyCapture, FramesMatchTheGdiPathAndASmallChangeIsSentAsOneBlock) {
    FrameView first(sink_.last.data());
    ASSERT_EQ(first.width, width_);
    ASSERT_EQ(first.height, height_);
    LegacySink gdiSink;
    GdiCapturer gdi(&gdiSink);
    gdi.SetTarget(&target_);
    ASSERT_TRUE(gdi.Init(0));
    ASSERT_EQ(gdi.CaptureFullFrame(), 0);
    FrameView full(gdiSink.last.data());
    ASSERT_EQ(full.width, width_);
    EXPECT_TRUE(SamePixels(first, 0, 0, full, 0, 0, width_, height_));
    EXPECT_EQ(PatternWindow::PixelAt(first.pixels, first.stride, 210, 160), RGB(255, 0, 0));

    // Nothing changed: steps send nothing.
    EXPECT_EQ(StepsToFrame(30), -1);
    EXPECT_EQ(sink_.Count(1006), 30);

    // 24 x 16 black at screen (300, 210).
    Paint(window_->Handle(), RECT{100, 60, 124, 76}, RGB(0, 0, 0));
    sink_.cancel = 1;  // a window event came in: the block is dropped and found again
    for (int i = 0; i < 100 && sink_.Count(1007) == 0; ++i) legacy_.CaptureFrame(false);
    EXPECT_EQ(sink_.Count(1007), 1);
    EXPECT_EQ(sink_.frames, 0);
    sink_.cancel = 0;
    int steps = StepsToFrame(100);
    ASSERT_GT(steps, 0);
    EXPECT_LE(steps, 12);  // a hot row now

    FrameView block(sink_.last.data());
    EXPECT_EQ(block.kind, 201u);
    RECT sent = {static_cast<LONG>(block.blockX), static_cast<LONG>(block.blockY),
                 static_cast<LONG>(block.blockX) + block.width, static_cast<LONG>(block.blockY) + block.height};
    RECT change = {300, 210, 324, 226}, both;
    IntersectRect(&both, &sent, &change);
    EXPECT_TRUE(EqualRect(&both, &change)) << sent.left << "," << sent.top << "," << sent.right << "," << sent.bottom;
    EXPECT_LT(block.width * block.height, width_ * height_ / 4);
    EXPECT_EQ(block.total, 109u + block.parts[0] + block.parts[1] + block.parts[2] + block.parts[3] +
                               static_cast<uint32_t>(block.width * block.height * 4));
    EXPECT_EQ(PatternWindow::PixelAt(block.pixels, block.stride, 310 - sent.left, 218 - sent.top), RGB(0, 0, 0));

    // The block is what the GDI path sees there now.
    ASSERT_EQ(gdi.CaptureFullFrame(), 0);
    FrameView now(gdiSink.last.data());
    EXPECT_TRUE(SamePixels(block, 0, 0, now, sent.left, sent.top, block.width, block.height));

    // The image last sent was brought up to date: no further block.
    sink_.frames = 0;
    EXPECT_EQ(StepsToFrame(30), -1);
    gdi.Uninit();
}

TEST_F(LegacyCapture, TheHintRowIsExaminedOnceAndPointsOutsideStaySet) {
    legacy_.SetHintPoint(20, height_ + 30);  // below the area
    EXPECT_EQ(StepsToFrame(3), -1);
    EXPECT_EQ(legacy_.HintPoint().x, 20);
    EXPECT_EQ(legacy_.HintPoint().y, height_ + 30);

    // A change far from every scan row yet examined, told by the hint.
    Paint(window_->Handle(), RECT{250, 200, 260, 204}, RGB(0, 0, 0));
    legacy_.SetHintPoint(455, 352);
    EXPECT_EQ(StepsToFrame(1), 1);
    EXPECT_EQ(legacy_.HintPoint().y, -1);
    FrameView block(sink_.last.data());
    EXPECT_LE(static_cast<int>(block.blockY), 350);
    EXPECT_GE(static_cast<int>(block.blockY) + block.height, 354);
}

TEST_F(LegacyCapture, WithCompositionEveryStepSendsTheWholeArea) {
    legacy_.composed = true;
    EXPECT_EQ(StepsToFrame(1), 1);
    EXPECT_EQ(StepsToFrame(1), 1);
    EXPECT_EQ(sink_.frames, 2);
    EXPECT_NE(legacy_.SessionFlags() & kFlagComposition, 0u);
    FrameView frame(sink_.last.data());
    EXPECT_EQ(frame.width, width_);
    EXPECT_EQ(frame.height, height_);
    // Paused: nothing is captured.
    sink_.frames = 0;
    EXPECT_EQ(legacy_.CaptureFrame(true), 0);
    EXPECT_EQ(sink_.frames, 0);
}

TEST_F(LegacyCapture, AWindowTargetHearsOfTheForegroundWindow) {
    SetForegroundWindow(other_->Handle());
    PatternWindow::Pump(50);
    CaptureTarget windowTarget;
    ASSERT_TRUE(windowTarget.SetWindow(window_->Handle(), RECT{}));
    legacy_.SetTarget(&windowTarget);
    legacy_.CaptureFrame(false);
    HWND foreground = GetForegroundWindow();
    if (foreground && foreground != window_->Handle()) {
        EXPECT_EQ(sink_.Count(1005), 1);
        EXPECT_EQ(sink_.foregroundInfo, foreground);
    }
    EXPECT_EQ(sink_.Count(1004), 0);  // no move or size loop
    legacy_.SetTarget(&target_);
    sink_.events.clear();
    legacy_.CaptureFrame(false);
    EXPECT_EQ(sink_.Count(1005), 0);  // an area target never asks
}

// A legacy capturer that captures nothing, for the session's side.
class QuietLegacy : public LegacyScreenCapturer {
public:
    explicit QuietLegacy(ICaptureEventSink* owner) : LegacyScreenCapturer(owner) { made = this; }
    bool Init(uint32_t) override { return true; }
    int CaptureFullFrame() override { return 0; }
    int CaptureFrame(bool) override { return 0; }
    static QuietLegacy* made;
};
QuietLegacy* QuietLegacy::made = nullptr;

ScreenCapturer* MakeQuietLegacy(ICaptureEventSink* owner) {
    return new QuietLegacy(owner);
}

class NullClientSink : public ICaptureSink {
public:
    long SinkData(const unsigned char*, unsigned long) override { return 0; }
    long SinkEvent(long, long, const unsigned char*, unsigned long) override { return 0; }
};

TEST(LegacySessionTest, CommandHintPointReachesTheCapturerWithSignedHalves) {
    SharingSession::SetCapturerFactory(MakeQuietLegacy);
    NullClientSink sink;
    ISharingSession* session = CreateSharingSessionObject();
    ASSERT_NE(session, nullptr);
    ASSERT_TRUE(session->Attach(&sink));
    ASSERT_NE(QuietLegacy::made, nullptr);
    session->SendCommand(108, static_cast<INT_PTR>((300 << 16) | 0xFFFB), 1);  // x -5, y 300
    EXPECT_EQ(QuietLegacy::made->HintPoint().x, -5);
    EXPECT_EQ(QuietLegacy::made->HintPoint().y, 300);
    session->SendCommand(108, static_cast<INT_PTR>(static_cast<uint32_t>(0xFFFF0010)), 1);  // x 16, y -1
    EXPECT_EQ(QuietLegacy::made->HintPoint().x, 16);
    EXPECT_EQ(QuietLegacy::made->HintPoint().y, -1);
    session->SendCommand(108, 0, 1);  // 0: nothing passed on
    EXPECT_EQ(QuietLegacy::made->HintPoint().x, 16);
    session->Detach();
    EXPECT_EQ(session->Release(), 0);
    SharingSession::SetCapturerFactory(nullptr);
    QuietLegacy::made = nullptr;
}

}  // namespace

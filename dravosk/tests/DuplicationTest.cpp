// The desktop-duplication capturer with a scripted duplication layer (the
// system's is not offered under Wine), and its rectangle arithmetic.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <memory>
#include <vector>

#include "FakeMagnifier.h"
#include "PatternWindow.h"
#include "capture/CaptureTarget.h"
#include "capture/DuplicationMath.h"
#include "capture/DuplicationOutput.h"
#include "capture/DxgiCapturer.h"
#include "support/SystemUtils.h"

namespace {

using dvktest::PatternWindow;

bool Same(const RECT& a, const RECT& b) {
    return EqualRect(&a, &b) != FALSE;
}

TEST(DuplicationMathTest, BufferSizesAndRotations) {
    EXPECT_EQ(DuplicationBufferSize(1920, 1080), 8341465u);
    EXPECT_EQ(DuplicationMaxPitch(1920), 7712);
    EXPECT_TRUE(Same(RotateDirty(2, RECT{0, 0, 10, 20}, 1920, 1080), RECT{1060, 0, 1080, 10}));
    RECT src, moved;
    ASSERT_TRUE(RotateMove(3, POINT{10, 20}, RECT{100, 100, 150, 130}, 1920, 1080, &src, &moved));
    EXPECT_TRUE(Same(src, RECT{1860, 1030, 1910, 1060}));
    EXPECT_TRUE(Same(moved, RECT{1770, 950, 1820, 980}));
    EXPECT_FALSE(RotateMove(9, POINT{0, 0}, RECT{0, 0, 1, 1}, 10, 10, &src, &moved));
    EXPECT_TRUE(IsRectEmpty(&src) && IsRectEmpty(&moved));
    // Unrotating gives back the image area that lands on a monitor area.
    for (int rotation = 1; rotation <= 4; ++rotation) {
        RECT monitorArea = {30, 40, 130, 90};
        EXPECT_TRUE(Same(RotateDirty(rotation, UnrotateRect(rotation, monitorArea, 1920, 1080), 1920, 1080),
                         monitorArea)) << rotation;
    }
}

TEST(DuplicationMathTest, VerticesPlaceTheImageForEachRotation) {
    // Dirty (0, 0, 10, 20) of a 1920 x 1080 image; the monitor is 1920 x 1080
    // for 0 and 180 degrees, 1080 x 1920 for 90 and 270.
    struct Case {
        int rotation;
        RECT destination;
        POINT tex1, tex2, tex3, tex6;  // texture corners of vertices 1, 2, 3 and 6
    } cases[] = {
        {1, {0, 0, 10, 20}, {0, 20}, {0, 0}, {10, 20}, {10, 0}},
        {2, {1060, 0, 1080, 10}, {10, 20}, {0, 20}, {10, 0}, {0, 0}},
        {3, {1910, 1060, 1920, 1080}, {10, 0}, {10, 20}, {0, 0}, {0, 20}},
        {4, {0, 1910, 20, 1920}, {0, 0}, {10, 0}, {0, 20}, {10, 20}},
    };
    for (const Case& c : cases) {
        bool portrait = c.rotation == 2 || c.rotation == 4;
        int mw = portrait ? 1080 : 1920, mh = portrait ? 1920 : 1080;
        DuplicationVertex v[6];
        DirtyVertices(c.rotation, RECT{0, 0, 10, 20}, 1920, 1080, mw, mh, v);
        const RECT& d = c.destination;
        auto x = [&](LONG px) { return static_cast<float>(px - mw / 2) / (mw / 2); };
        auto y = [&](LONG py) { return static_cast<float>(mh / 2 - py) / (mh / 2); };
        // (left, bottom), (left, top), (right, bottom) twice, (left, top), (right, top)
        const float px[6] = {x(d.left), x(d.left), x(d.right), x(d.right), x(d.left), x(d.right)};
        const float py[6] = {y(d.bottom), y(d.top), y(d.bottom), y(d.bottom), y(d.top), y(d.top)};
        const POINT tex[6] = {c.tex1, c.tex2, c.tex3, c.tex3, c.tex2, c.tex6};
        for (int i = 0; i < 6; ++i) {
            EXPECT_FLOAT_EQ(v[i].x, px[i]) << c.rotation << " vertex " << i;
            EXPECT_FLOAT_EQ(v[i].y, py[i]) << c.rotation << " vertex " << i;
            EXPECT_FLOAT_EQ(v[i].z, 0.0f);
            EXPECT_FLOAT_EQ(v[i].u, tex[i].x / 1920.0f) << c.rotation << " vertex " << i;
            EXPECT_FLOAT_EQ(v[i].v, tex[i].y / 1080.0f) << c.rotation << " vertex " << i;
        }
    }
}

TEST(DuplicationMathTest, TheOutputOnTheRecordedAdapterIsDuplicated) {
    // The topology records "DISPLAY1" on "Adapter B".
    RecordedAdapterFn recorded = [](const std::wstring& device, std::wstring* adapter) {
        if (device != L"DISPLAY1") return false;
        *adapter = L"Adapter B";
        return true;
    };
    struct Case {
        std::vector<DuplicationOutputFacts> outputs;
        int result;
        size_t chosen;
    } cases[] = {
        // The same name on two adapters: the recorded one wins, in either order.
        {{{0, L"Adapter A", L"DISPLAY1", true}, {1, L"adapter b", L"DISPLAY1", true}}, kDupOk, 1},
        {{{0, L"Adapter B", L"DISPLAY1", true}, {1, L"Adapter A", L"DISPLAY1", true}}, kDupOk, 0},
        // Only on another adapter; a wrong adapter is left at once.
        {{{0, L"Adapter A", L"DISPLAY1", true}, {0, L"Adapter A", L"DISPLAY1", true}}, kDupWrongAdapter, 99},
        // Detached, or another name: nothing to duplicate.
        {{{0, L"Adapter B", L"DISPLAY1", false}, {0, L"Adapter B", L"DISPLAY2", true}}, kDupFailed, 99},
    };
    for (size_t i = 0; i < sizeof(cases) / sizeof(cases[0]); ++i) {
        size_t chosen = 99;
        EXPECT_EQ(ChooseDuplicationOutput(cases[i].outputs, L"display1", recorded, &chosen), cases[i].result) << i;
        EXPECT_EQ(chosen, cases[i].chosen) << i;
    }
}

// A duplication layer that plays back scripted acquisitions over a grey
// desktop (or a black one) and records what it is asked to move, draw and copy.
class ScriptedDuplication : public IDesktopDuplication {
public:
    struct Frame {
        int result;
        std::vector<DuplicationMove> moves;
        std::vector<RECT> dirty;
    };
    ScriptedDuplication(int w, int h, unsigned char shade) : w_(w), h_(h), pixels_(static_cast<size_t>(w) * h * 4, shade) {}
    int Setup(const wchar_t*) override { return setupResult; }
    void Teardown() override {}
    int ReleaseFrame() override { return kDupOk; }
    int Acquire(std::vector<DuplicationMove>* moves, std::vector<RECT>* dirty) override {
        if (script.empty()) return kDupNoFrame;
        Frame f = script.front();
        script.pop_front();
        if (f.result == kDupOk) *moves = f.moves, *dirty = f.dirty;
        return f.result;
    }
    // Frames of results only; a successful one has the dirty rectangle (0, 0, 16, 16).
    void Play(std::initializer_list<int> results) {
        for (int r : results) script.push_back(Frame{r, {}, {RECT{0, 0, 16, 16}}});
    }
    SIZE DesktopSize() const override {
        bool portrait = rotation == 2 || rotation == 4;
        return portrait ? SIZE{h_, w_} : SIZE{w_, h_};
    }
    int Rotation() const override { return rotation; }
    int PrepareSurfaces(int, int) override { return kDupOk; }
    int MoveArea(const RECT& source, const RECT& destination) override {
        moved.push_back({source, destination});
        return kDupOk;
    }
    int DrawDirty(const DuplicationVertex* v, size_t count, int width, int height) override {
        drawn.push_back(std::vector<DuplicationVertex>(v, v + count));
        viewport = SIZE{width, height};
        return kDupOk;
    }
    int CopyToStaging(const RECT& box) override {
        staged.push_back(box);
        return kDupOk;
    }
    int Map(bool write, unsigned char** p, int* pitch) override {
        mappedForWriting = write;
        *p = pixels_.data();
        *pitch = w_ * 4;
        return kDupOk;
    }
    void Unmap() override {}

    int setupResult = kDupOk, rotation = 1;
    std::deque<Frame> script;
    std::vector<std::pair<RECT, RECT>> moved;
    std::vector<std::vector<DuplicationVertex>> drawn;
    std::vector<RECT> staged;
    SIZE viewport = {};
    bool mappedForWriting = false;

private:
    int w_, h_;
    std::vector<unsigned char> pixels_;
};

class CountingSink : public ICaptureEventSink {
public:
    long DeliverFrame(const unsigned char* data, unsigned long length) override {
        if (length >= 8 && reinterpret_cast<const uint32_t*>(data)[1] == 201) {
            ++frames;
            last.assign(data, data + length);
        }
        return result;
    }
    INT_PTR OnCaptureEvent(long code, void*) override {
        events.push_back(code);
        return 0;
    }
    int Count(long code) const { return static_cast<int>(std::count(events.begin(), events.end(), code)); }
    int frames = 0;
    std::vector<long> events;
    long result = 1;
    std::vector<unsigned char> last;
};

class Duplication : public ::testing::Test {
protected:
    void Start(unsigned char shade, int setupResult = kDupOk, int rotation = 1) {
        MONITORINFOEXW info = {};
        info.cbSize = sizeof(info);
        GetMonitorInfoW(MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY), &info);
        ASSERT_TRUE(target_.SetMonitor(info.szDevice));
        Begin(shade, setupResult, rotation, 0x01);
    }
    void Begin(unsigned char shade, int setupResult, int rotation, uint32_t mode) {
        MONITORINFO info = {sizeof(info)};
        GetMonitorInfoW(MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY), &info);
        w_ = info.rcMonitor.right - info.rcMonitor.left, h_ = info.rcMonitor.bottom - info.rcMonitor.top;
        layer_ = new ScriptedDuplication(w_, h_, shade);
        layer_->setupResult = setupResult;
        layer_->rotation = rotation;
        capturer_.SetDuplication(layer_);
        capturer_.SetTarget(&target_);
        ASSERT_EQ(capturer_.Init(mode), setupResult != kDupLost);
        // The engine starts every initialisation with a GDI full frame.
        ASSERT_EQ(capturer_.CaptureFullFrame(), 0);
        sink_.frames = 0;
    }
    void TearDown() override { capturer_.Uninit(); }

    CaptureTarget target_;
    CountingSink sink_;
    DxgiCapturer capturer_{&sink_};
    ScriptedDuplication* layer_ = nullptr;
    int w_ = 0, h_ = 0;
};

TEST_F(Duplication, TheFirstFrameIsWholeThenOnlyChangesAndPendingAreasAreSent) {
    Start(0x80);
    ASSERT_TRUE(capturer_.DuplicationActive());
    layer_->Play({kDupOk, kDupOk});
    EXPECT_GT(capturer_.CaptureFrame(false), 0);
    ASSERT_EQ(sink_.frames, 1);
    {
        dvktest::FrameView frame(sink_.last.data());
        RECT shared = capturer_.SharedRect();
        EXPECT_EQ(frame.width, shared.right - shared.left);  // the whole shared area once
        EXPECT_GT(frame.parts[3], 0u);                        // with the changed region
    }
    EXPECT_GT(capturer_.CaptureFrame(false), 0);
    dvktest::FrameView frame(sink_.last.data());
    EXPECT_EQ(frame.width, 16);  // then only the dirty rectangle's box
    EXPECT_EQ(frame.height, 16);

    // A send the client refuses stays pending; a frame without metadata
    // sends the pending area again, and only that.
    sink_.result = 0;
    layer_->Play({kDupOk});
    EXPECT_EQ(capturer_.CaptureFrame(false), kCaptureNothingSent);
    EXPECT_TRUE(capturer_.HasPending());
    sink_.result = 1;
    layer_->Play({kDupNoChanges});
    int frames = sink_.frames;
    size_t staged = layer_->staged.size();
    EXPECT_GT(capturer_.CaptureFrame(false), 0);
    EXPECT_EQ(sink_.frames, frames + 1);
    ASSERT_EQ(layer_->staged.size(), staged + 1);
    EXPECT_TRUE(Same(layer_->staged.back(), RECT{0, 0, 16, 16}));
    EXPECT_FALSE(capturer_.HasPending());
    layer_->Play({kDupNoChanges});
    EXPECT_EQ(capturer_.CaptureFrame(false), 0);  // nothing pending: nothing sent
    EXPECT_EQ(sink_.frames, frames + 1);
}

TEST_F(Duplication, ARotatedOutputIsDrawnTheRightWayUp) {
    Start(0x80, kDupOk, 2);  // 90 degrees
    ASSERT_TRUE(capturer_.DuplicationActive());
    layer_->Play({kDupOk});
    layer_->script.push_back({kDupOk, {}, {RECT{0, 0, 10, 20}}});
    EXPECT_GT(capturer_.CaptureFrame(false), 0);
    // The first frame draws the whole image over the whole viewport.
    ASSERT_EQ(layer_->drawn.size(), 1u);
    ASSERT_EQ(layer_->drawn[0].size(), 6u);
    EXPECT_FLOAT_EQ(layer_->drawn[0][0].x, -1.0f);
    EXPECT_FLOAT_EQ(layer_->drawn[0][0].y, -1.0f);
    EXPECT_FLOAT_EQ(layer_->drawn[0][5].x, 1.0f);
    EXPECT_FLOAT_EQ(layer_->drawn[0][5].y, 1.0f);
    EXPECT_EQ(layer_->viewport.cx, w_);
    EXPECT_EQ(layer_->viewport.cy, h_);
    EXPECT_GT(capturer_.CaptureFrame(false), 0);
    // Image rectangle (0, 0, 10, 20) lands at the monitor's top right.
    RECT expected = {w_ - 20, 0, w_, 10};
    ASSERT_EQ(layer_->drawn.size(), 2u);
    EXPECT_FLOAT_EQ(layer_->drawn[1][0].u, 10.0f / h_);  // texture width is the monitor's height
    EXPECT_TRUE(Same(layer_->staged.back(), expected));
    dvktest::FrameView frame(sink_.last.data());
    EXPECT_EQ(static_cast<LONG>(frame.blockX), expected.left);
    EXPECT_EQ(frame.blockY, 0u);
    EXPECT_EQ(frame.width, 20);
    EXPECT_EQ(frame.height, 10);
}

TEST_F(Duplication, MovesAreRotatedAppliedAndSentWithTheDirtyArea) {
    Start(0x80, kDupOk, 3);  // 180 degrees
    layer_->Play({kDupOk});
    layer_->script.push_back({kDupOk, {{POINT{10, 20}, RECT{100, 100, 150, 130}}}, {}});
    capturer_.CaptureFrame(false);
    EXPECT_GT(capturer_.CaptureFrame(false), 0);
    ASSERT_EQ(layer_->moved.size(), 1u);
    EXPECT_TRUE(Same(layer_->moved[0].first, RECT{w_ - 60, h_ - 50, w_ - 10, h_ - 20}));
    EXPECT_TRUE(Same(layer_->moved[0].second, RECT{w_ - 150, h_ - 130, w_ - 100, h_ - 100}));
    EXPECT_EQ(layer_->drawn.size(), 1u);  // only the first, whole frame was drawn
    dvktest::FrameView frame(sink_.last.data());
    EXPECT_EQ(static_cast<LONG>(frame.blockX), w_ - 150);
    EXPECT_EQ(frame.width, 50);
    EXPECT_EQ(frame.height, 30);
}

TEST_F(Duplication, ABlackFirstFrameTurnsDuplicationOff) {
    Start(0x01);
    layer_->Play({kDupOk});
    capturer_.CaptureFrame(false);
    EXPECT_FALSE(capturer_.DuplicationActive());
    EXPECT_EQ(sink_.frames, 0);
}

TEST_F(Duplication, LostAccessAsksForReinitialisationAndTheThirdTurnsItOff) {
    Start(0x80);
    for (int i = 1; i <= 3; ++i) {
        layer_->Play({kDupLost});
        EXPECT_EQ(capturer_.CaptureFrame(false), kCaptureReinit);
        EXPECT_EQ(capturer_.LostCount(), i);
    }
    EXPECT_FALSE(capturer_.DuplicationActive());
}

TEST_F(Duplication, SetupOutcomesDecideInit) {
    Start(0x80, kDupFailed);  // duplication off, Init still succeeds (GDI path)
    EXPECT_FALSE(capturer_.DuplicationActive());
    EXPECT_GE(capturer_.CaptureFrame(false), kCaptureNothingSent);
    EXPECT_GE(sink_.frames, 1);  // through GDI
}

TEST_F(Duplication, WithoutSystemDuplicationTheCapturerRunsOnGdi) {
    // Wine has Direct3D 11 but no output duplication: the system's layer
    // refuses set-up and Init still succeeds, capturing with GDI.
    std::unique_ptr<IDesktopDuplication> system(CreateSystemDuplication());
    MONITORINFOEXW info = {};
    info.cbSize = sizeof(info);
    GetMonitorInfoW(MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY), &info);
    int result = system->Setup(info.szDevice);
    EXPECT_TRUE(result == kDupFailed || result == kDupWrongAdapter) << result;
    system->Teardown();
    ASSERT_TRUE(target_.SetMonitor(info.szDevice));
    capturer_.SetTarget(&target_);
    ASSERT_TRUE(capturer_.Init(0x01));
    EXPECT_FALSE(capturer_.DuplicationActive());
    EXPECT_EQ(capturer_.CaptureFullFrame(), 0);
    EXPECT_GE(sink_.frames, 1);
}

// Off the duplication mode a window share asks which window is in front
// (and whether it is being dragged) before each step; in it, it does not.
TEST_F(Duplication, OnlyOffTheDuplicationModeTheForegroundWindowIsChecked) {
    PatternWindow shared(100, 100, 120, 90, false);
    PatternWindow other(300, 200, 120, 90);
    ASSERT_TRUE(target_.SetWindow(shared.Handle(), RECT{}));
    for (uint32_t mode : {0x00u, 0x01u}) {
        DxgiCapturer capturer(&sink_);
        capturer.SetDuplication(new ScriptedDuplication(64, 64, 0x40));
        capturer.SetTarget(&target_);
        ASSERT_TRUE(capturer.Init(mode));
        SetForegroundWindow(other.Handle());
        PatternWindow::Pump(50);
        sink_.events.clear();
        capturer.CaptureFrame(false);
        ASSERT_EQ(GetForegroundWindow(), other.Handle());
        EXPECT_EQ(sink_.Count(1005), mode == 0 ? 1 : 0) << mode;
        EXPECT_EQ(sink_.Count(1004), 0) << mode;  // nothing is in a move or size loop
        capturer.Uninit();
    }
}

// A window share: only what touches the shared window is drawn or moved,
// and a covering window's area is painted in by the magnifier.
class WindowDuplication : public Duplication {
protected:
    // One shared window for the suite: closing a window costs seconds under Wine.
    static void SetUpTestSuite() { shared_ = new PatternWindow(100, 100, 200, 160, false); }
    static void TearDownTestSuite() {
        delete shared_;
        shared_ = nullptr;
    }
    void SetUp() override {
        SetOsVersionCodeForTests(100);
        ASSERT_TRUE(target_.SetWindow(shared_->Handle(), RECT{}));
    }
    void TearDown() override {
        Duplication::TearDown();
        SetOsVersionCodeForTests(0);
    }
    static PatternWindow* shared_;
};
PatternWindow* WindowDuplication::shared_ = nullptr;

TEST_F(WindowDuplication, OnlyTheSharedWindowsChangesAreDrawnAndMoved) {
    Begin(0x80, kDupOk, 1, 0x01);
    layer_->Play({kDupOk});
    layer_->script.push_back({kDupOk,
                              {{POINT{0, 0}, RECT{110, 110, 120, 120}}, {POINT{0, 0}, RECT{700, 500, 710, 510}}},
                              {RECT{120, 120, 130, 130}, RECT{600, 500, 610, 510}}});
    capturer_.CaptureFrame(false);
    size_t staged = layer_->staged.size();
    EXPECT_GT(capturer_.CaptureFrame(false), 0);
    ASSERT_EQ(layer_->moved.size(), 1u);
    EXPECT_TRUE(Same(layer_->moved[0].second, RECT{110, 110, 120, 120}));
    ASSERT_EQ(layer_->drawn.size(), 2u);
    EXPECT_EQ(layer_->drawn[1].size(), 6u);  // one rectangle of two
    ASSERT_EQ(layer_->staged.size(), staged + 1);
    EXPECT_TRUE(Same(layer_->staged.back(), RECT{120, 120, 130, 130}));
}

TEST_F(WindowDuplication, TheMagnifierPaintsWhatACoveringWindowHides) {
    dvktest::ForeignCover cover(RECT{250, 200, 350, 300}, true);
    dvktest::FakeMagnifier* magnifier = new dvktest::FakeMagnifier;
    capturer_.SetMagnifier(magnifier);
    Begin(0x80, kDupOk, 1, 0x03);
    ASSERT_TRUE(capturer_.MagnifierReady());
    ASSERT_TRUE(capturer_.DuplicationActive());
    layer_->Play({kDupOk, kDupOk});
    int captures = magnifier->captures;
    EXPECT_GT(capturer_.CaptureFrame(false), 0);
    EXPECT_GT(magnifier->captures, captures);
    EXPECT_TRUE(layer_->mappedForWriting);
    ASSERT_EQ(magnifier->excluded.size(), 1u);
    EXPECT_EQ(magnifier->excluded[0], cover.Handle());
    dvktest::FrameView frame(sink_.last.data());
    // Shared-window point (160, 110) lies under the cover: what is beneath
    // it; (20, 20) comes from the duplicated desktop (grey).
    int x0 = static_cast<int>(frame.blockX), y0 = static_cast<int>(frame.blockY);
    EXPECT_EQ(PatternWindow::PixelAt(frame.pixels, frame.stride, 160 - x0, 110 - y0), RGB(255, 0, 255));
    EXPECT_EQ(PatternWindow::PixelAt(frame.pixels, frame.stride, 20 - x0, 20 - y0), RGB(0x80, 0x80, 0x80));
    // The same overlay again, with nothing else changed, is not sent again.
    layer_->script.push_back({kDupOk, {}, {}});
    int frames = sink_.frames;
    EXPECT_EQ(capturer_.CaptureFrame(false), 0);
    EXPECT_EQ(sink_.frames, frames);
}

}  // namespace

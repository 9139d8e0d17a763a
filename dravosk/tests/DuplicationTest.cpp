// The desktop-duplication capturer with a scripted duplication layer (the
// system's is not offered under Wine), and its rectangle arithmetic.
#include <gtest/gtest.h>

#include <deque>
#include <vector>

#include "capture/CaptureTarget.h"
#include "capture/DuplicationMath.h"
#include "capture/DxgiCapturer.h"

namespace {

TEST(DuplicationMathTest, BufferSizesAndRotations) {
    EXPECT_EQ(DuplicationBufferSize(1920, 1080), 8341465u);
    EXPECT_EQ(DuplicationMaxPitch(1920), 7712);
    RECT dst = RotateDirty(2, RECT{0, 0, 10, 20}, 1920, 1080);
    EXPECT_TRUE(EqualRect(&dst, &(const RECT&)RECT{1060, 0, 1080, 10}));
    RECT src, moved;
    ASSERT_TRUE(RotateMove(3, POINT{10, 20}, RECT{100, 100, 150, 130}, 1920, 1080, &src, &moved));
    EXPECT_TRUE(EqualRect(&src, &(const RECT&)RECT{1860, 1030, 1910, 1060}));
    EXPECT_TRUE(EqualRect(&moved, &(const RECT&)RECT{1770, 950, 1820, 980}));
    EXPECT_FALSE(RotateMove(9, POINT{0, 0}, RECT{0, 0, 1, 1}, 10, 10, &src, &moved));
    EXPECT_TRUE(IsRectEmpty(&src) && IsRectEmpty(&moved));
    DuplicationVertex v[6];
    DirtyVertices(1, RECT{0, 0, 960, 540}, 1920, 1080, 1920, 1080, v);
    EXPECT_FLOAT_EQ(v[0].x, -1.0f);  // left, bottom
    EXPECT_FLOAT_EQ(v[0].y, 0.0f);
    EXPECT_FLOAT_EQ(v[5].x, 0.0f);   // right, top
    EXPECT_FLOAT_EQ(v[5].y, 1.0f);
    EXPECT_FLOAT_EQ(v[5].u, 0.5f);
    EXPECT_FLOAT_EQ(v[0].v, 0.5f);
}

// A duplication layer that plays back scripted acquisitions over a grey
// desktop (or a black one).
class ScriptedDuplication : public IDesktopDuplication {
public:
    ScriptedDuplication(int w, int h, unsigned char shade) : w_(w), h_(h), pixels_(static_cast<size_t>(w) * h * 4, shade) {}
    int Setup(const wchar_t*) override { return setupResult; }
    void Teardown() override {}
    int ReleaseFrame() override { return kDupOk; }
    int Acquire(std::vector<DuplicationMove>*, std::vector<RECT>* dirty) override {
        if (script.empty()) return kDupNoFrame;
        int r = script.front();
        script.pop_front();
        if (r == kDupOk) dirty->push_back(RECT{0, 0, 16, 16});
        return r;
    }
    int Apply(const std::vector<DuplicationMove>&, const std::vector<RECT>& dirty) override {
        applied += static_cast<int>(dirty.size());
        return kDupOk;
    }
    int CopyToStaging(const RECT&) override { return ++restaged, kDupOk; }
    int Map(const unsigned char** p, int* pitch) override {
        *p = pixels_.data();
        *pitch = w_ * 4;
        return kDupOk;
    }
    void Unmap() override {}
    int Rotation() const override { return 1; }

    int setupResult = kDupOk;
    std::deque<int> script;
    int applied = 0, restaged = 0;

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
    INT_PTR OnCaptureEvent(long, void*) override { return 0; }
    int frames = 0;
    long result = 1;
    std::vector<unsigned char> last;
};

class Duplication : public ::testing::Test {
protected:
    void Start(unsigned char shade, int setupResult = kDupOk) {
        MONITORINFOEXW info = {};
        info.cbSize = sizeof(info);
        GetMonitorInfoW(MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY), &info);
        ASSERT_TRUE(target_.SetMonitor(info.szDevice));
        int w = info.rcMonitor.right - info.rcMonitor.left, h = info.rcMonitor.bottom - info.rcMonitor.top;
        layer_ = new ScriptedDuplication(w, h, shade);
        layer_->setupResult = setupResult;
        capturer_.SetDuplication(layer_);
        capturer_.SetTarget(&target_);
        ASSERT_EQ(capturer_.Init(0x01), setupResult != kDupLost);
        // The engine starts every initialisation with a GDI full frame.
        ASSERT_EQ(capturer_.CaptureFullFrame(), 0);
        sink_.frames = 0;
    }
    void TearDown() override { capturer_.Uninit(); }

    CaptureTarget target_;
    CountingSink sink_;
    DxgiCapturer capturer_{&sink_};
    ScriptedDuplication* layer_ = nullptr;
};

TEST_F(Duplication, TheFirstFrameIsWholeThenOnlyChangesAndPendingAreasAreSent) {
    Start(0x80);
    ASSERT_TRUE(capturer_.DuplicationActive());
    layer_->script = {kDupOk, kDupOk};
    EXPECT_GT(capturer_.CaptureFrame(false), 0);
    ASSERT_EQ(sink_.frames, 1);
    {
        const uint32_t* w = reinterpret_cast<const uint32_t*>(sink_.last.data());
        RECT shared = capturer_.SharedRect();
        EXPECT_EQ(static_cast<LONG>(w[9]), shared.right - shared.left);  // the whole shared area once
        EXPECT_GT(w[22], 0u);                                           // with the changed region
    }
    EXPECT_GT(capturer_.CaptureFrame(false), 0);
    const uint32_t* w = reinterpret_cast<const uint32_t*>(sink_.last.data());
    EXPECT_EQ(w[9], 16u);  // then only the dirty rectangle's box
    EXPECT_EQ(static_cast<int32_t>(w[10]), -16);

    // A send the client refuses stays pending; a frame without metadata
    // sends the pending area again, and only that.
    sink_.result = 0;
    layer_->script = {kDupOk};
    EXPECT_EQ(capturer_.CaptureFrame(false), kCaptureNothingSent);
    EXPECT_TRUE(capturer_.HasPending());
    sink_.result = 1;
    layer_->script = {kDupNoChanges};
    int frames = sink_.frames;
    EXPECT_GT(capturer_.CaptureFrame(false), 0);
    EXPECT_EQ(sink_.frames, frames + 1);
    EXPECT_EQ(layer_->restaged, 1);
    EXPECT_FALSE(capturer_.HasPending());
    layer_->script = {kDupNoChanges};
    EXPECT_EQ(capturer_.CaptureFrame(false), 0);  // nothing pending: nothing sent
    EXPECT_EQ(sink_.frames, frames + 1);
}

TEST_F(Duplication, ABlackFirstFrameTurnsDuplicationOff) {
    Start(0x01);
    layer_->script = {kDupOk};
    capturer_.CaptureFrame(false);
    EXPECT_FALSE(capturer_.DuplicationActive());
    EXPECT_EQ(sink_.frames, 0);
}

TEST_F(Duplication, LostAccessAsksForReinitialisationAndTheThirdTurnsItOff) {
    Start(0x80);
    for (int i = 1; i <= 3; ++i) {
        layer_->script = {kDupLost};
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

}  // namespace

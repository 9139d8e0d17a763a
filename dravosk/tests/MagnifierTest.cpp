// The magnifier path: the real magnifier thread and control driven by a
// scripted Magnification API, and a capturer whose magnifier leaves the
// excluded windows out of the picture.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "FakeMagnifier.h"
#include "PatternWindow.h"
#include "capture/CaptureTarget.h"
#include "capture/GdiCapturer.h"
#include "capture/Magnifier.h"
#include "host/SystemUtils.h"

namespace {

using dvktest::FakeMagnifier;
using dvktest::ForeignCover;
using dvktest::PatternWindow;

// A scripted Magnification API: rendering hands a synthetic image of the
// source rectangle (grey, 8 bytes of extra stride) to the scaling callback.
struct ScriptedApi {
    static MagnificationApi::ScalingCallback callback;
    static std::vector<HWND> filter;
    static BOOL WINAPI Init() {
        WNDCLASSW wc = {};
        wc.lpfnWndProc = DefWindowProcW;
        wc.lpszClassName = L"Magnifier";
        RegisterClassW(&wc);
        return TRUE;
    }
    static BOOL WINAPI Uninit() { return TRUE; }
    static BOOL WINAPI Source(HWND control, RECT r) {
        UINT w = r.right - r.left, h = r.bottom - r.top, stride = w * 4 + 8;
        std::vector<unsigned char> image(stride * h, 0x40);
        MagImageHeader header = {w, h, GUID{}, stride, 0, image.size()};
        callback(control, image.data(), &header, nullptr, nullptr, RECT{}, RECT{}, nullptr);
        return TRUE;
    }
    static BOOL WINAPI Transform(HWND, void*) { return TRUE; }
    static BOOL WINAPI Filter(HWND, DWORD, int count, HWND* list) {
        filter.assign(list, list + count);
        return TRUE;
    }
    static BOOL WINAPI Callback(HWND, MagnificationApi::ScalingCallback cb) {
        callback = cb;
        return TRUE;
    }
    static MagnificationApi Make() {
        MagnificationApi api;
        api.MagInitialize = Init;
        api.MagUninitialize = Uninit;
        api.MagSetWindowSource = Source;
        api.MagSetWindowTransform = Transform;
        api.MagSetWindowFilterList = Filter;
        api.MagSetImageScalingCallback = Callback;
        return api;
    }
};
MagnificationApi::ScalingCallback ScriptedApi::callback = nullptr;
std::vector<HWND> ScriptedApi::filter;

TEST(MagnifierTest, WithoutTheApiStartFailsAndStoppingIsHarmless) {
    dvk_magnifier magnifier;
    EXPECT_TRUE(magnifier.Stop());  // never started
    EXPECT_FALSE(magnifier.Start(RECT{0, 0, 100, 100}, false));  // Wine has no Magnification API
    unsigned char pixels[16];
    EXPECT_EQ(magnifier.Capture(RECT{0, 0, 2, 2}, pixels, 8), dvk_magnifier::kNotStarted);
}

TEST(MagnifierTest, RendersThroughTheCallbackRowByRowAndRefusesOversizedAreas) {
    MagnificationApi api = ScriptedApi::Make();
    dvk_magnifier::SetApiForTests(&api);
    dvk_magnifier magnifier;
    ASSERT_TRUE(magnifier.Start(RECT{0, 0, 200, 100}, false));
    ASSERT_TRUE(magnifier.Start(RECT{0, 0, 200, 100}, false));  // already running
    HWND control = magnifier.Control();
    std::vector<unsigned char> buffer(20 * 10 * 4, 0);
    ASSERT_EQ(magnifier.Capture(RECT{5, 5, 25, 15}, buffer.data(), 0), 0);
    EXPECT_EQ(buffer.front(), 0x40);
    EXPECT_EQ(buffer.back(), 0x40);
    RECT wide = {0, 0, GetSystemMetrics(SM_CXSCREEN) + 1, 10};
    EXPECT_EQ(magnifier.Capture(wide, buffer.data(), 0), dvk_magnifier::kTooLarge);
    EXPECT_FALSE(magnifier.SetExcludedWindows({}));
    EXPECT_TRUE(magnifier.SetExcludedWindows({control}));
    EXPECT_EQ(ScriptedApi::filter, std::vector<HWND>{control});
    EXPECT_TRUE(magnifier.Stop());
    EXPECT_FALSE(IsWindow(control));
    dvk_magnifier::SetApiForTests(nullptr);
}

class FrameSink : public ICaptureEventSink {
public:
    long DeliverFrame(const unsigned char* data, unsigned long length) override {
        if (length >= 8 && reinterpret_cast<const uint32_t*>(data)[1] == 201) last.assign(data, data + length);
        return 1;
    }
    INT_PTR OnCaptureEvent(long, void*) override { return 0; }
    std::vector<unsigned char> last;
};

TEST(MagnifierTest, AWindowShareLeavesTheCoveringWindowOutOfThePixels) {
    SetOsVersionCodeForTests(100);  // a composited system, where the magnifier path runs
    PatternWindow shared(100, 100, 200, 160, false);
    ForeignCover cover(RECT{250, 200, 350, 300});
    CaptureTarget target;
    ASSERT_TRUE(target.SetWindow(shared.Handle(), RECT{}));
    FrameSink sink;
    GdiCapturer capturer(&sink);
    FakeMagnifier* magnifier = new FakeMagnifier;
    capturer.SetMagnifier(magnifier);
    capturer.SetTarget(&target);
    ASSERT_TRUE(capturer.Init(2));
    ASSERT_TRUE(capturer.MagnifierReady());
    EXPECT_EQ(capturer.CaptureFullFrame(), 0);
    ASSERT_FALSE(sink.last.empty());
    EXPECT_GE(magnifier->captures, 1);
    ASSERT_EQ(magnifier->excluded.size(), 1u);
    EXPECT_EQ(magnifier->excluded[0], cover.Handle());
    dvktest::FrameView frame(sink.last.data());
    ASSERT_EQ(frame.width, 200);
    // Under the cover (shared-window coordinates 160, 110): what lies beneath.
    EXPECT_EQ(PatternWindow::PixelAt(frame.pixels, frame.stride, 160, 110), RGB(255, 0, 255));
    EXPECT_EQ(PatternWindow::PixelAt(frame.pixels, frame.stride, 20, 20), RGB(255, 128, 255));
    capturer.Uninit();
    SetOsVersionCodeForTests(0);
}

}  // namespace

// The magnifier path: the real magnifier thread and control driven by a
// scripted Magnification API, and a capturer whose magnifier leaves the
// excluded windows out of the picture.
#include <d3d9.h>
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "FakeMagnifier.h"
#include "PatternWindow.h"
#include "capture/CaptureTarget.h"
#include "capture/GdiCapturer.h"
#include "capture/Magnifier.h"
#include "capture/MagnifierHooks.h"
#include "support/SystemUtils.h"

namespace {

using dvktest::FakeMagnifier;
using dvktest::ForeignCover;
using dvktest::PatternWindow;

// A scripted Magnification API. Rendering hands a synthetic image of the
// source rectangle (grey, 8 bytes of extra stride) to the scaling callback
// when one is set; without one (hook mode) it draws like the real control,
// with Direct3D 9: a render target filled with kHookColour, stretched onto
// the back buffer.
struct ScriptedApi {
    static const UINT kFault = WM_APP + 7;  // makes the control's procedure fault
    static const D3DCOLOR kHookColour = D3DCOLOR_XRGB(0x10, 0x20, 0x30);
    static MagnificationApi::ScalingCallback callback;
    static std::vector<HWND> filter;
    static float effect[5][5];
    static IDirect3DDevice9* device;
    static LRESULT CALLBACK ControlProc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
        if (m == kFault) *reinterpret_cast<volatile int*>(lp) = 1;
        return DefWindowProcW(w, m, wp, lp);
    }
    static BOOL WINAPI Init() {
        WNDCLASSW wc = {};
        wc.style = CS_GLOBALCLASS;
        wc.lpfnWndProc = ControlProc;
        wc.lpszClassName = L"Magnifier";
        RegisterClassW(&wc);
        return TRUE;
    }
    static BOOL WINAPI Uninit() {
        if (device) device->Release();
        device = nullptr;
        return TRUE;
    }
    static BOOL WINAPI Source(HWND control, RECT r) {
        UINT w = r.right - r.left, h = r.bottom - r.top, stride = w * 4 + 8;
        if (!callback) return Draw(control, w, h);
        std::vector<unsigned char> image(stride * h, 0x40);
        MagImageHeader header = {w, h, GUID{}, stride, 0, image.size()};
        callback(control, image.data(), &header, nullptr, nullptr, RECT{}, RECT{}, nullptr);
        return TRUE;
    }
    static BOOL Draw(HWND control, UINT w, UINT h) {
        if (!device) {
            typedef IDirect3D9*(WINAPI * CreateFn)(UINT);
            CreateFn create = reinterpret_cast<CreateFn>(GetProcAddress(LoadLibraryW(L"d3d9.dll"), "Direct3DCreate9"));
            IDirect3D9* d3d = create ? create(D3D_SDK_VERSION) : nullptr;
            D3DPRESENT_PARAMETERS present = {};
            present.Windowed = TRUE;
            present.SwapEffect = D3DSWAPEFFECT_COPY;
            present.hDeviceWindow = control;
            if (d3d) d3d->CreateDevice(0, D3DDEVTYPE_HAL, control, D3DCREATE_SOFTWARE_VERTEXPROCESSING, &present, &device);
            if (d3d) d3d->Release();
            if (!device) return FALSE;
        }
        IDirect3DSurface9 *image = nullptr, *back = nullptr;
        HRESULT hr = device->CreateRenderTarget(w, h, D3DFMT_X8R8G8B8, D3DMULTISAMPLE_NONE, 0, FALSE, &image, nullptr);
        if (SUCCEEDED(hr)) hr = device->ColorFill(image, nullptr, kHookColour);
        if (SUCCEEDED(hr)) hr = device->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &back);
        if (SUCCEEDED(hr)) device->StretchRect(image, nullptr, back, nullptr, D3DTEXF_NONE);
        if (back) back->Release();
        if (image) image->Release();
        return SUCCEEDED(hr);
    }
    static BOOL WINAPI ColorEffect(HWND, void* e) {
        memcpy(effect, e, sizeof(effect));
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
        callback = nullptr;
        memset(effect, 0, sizeof(effect));
        api.MagInitialize = Init;
        api.MagSetColorEffect = ColorEffect;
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
float ScriptedApi::effect[5][5];
IDirect3DDevice9* ScriptedApi::device = nullptr;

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

TEST(MagnifierTest, HookModeTakesTheImageTheControlDrawsWithDirect3D) {
    SetOsVersionCodeForTests(100);
    MagnificationApi api = ScriptedApi::Make();
    dvk_magnifier::SetApiForTests(&api);
    {
        dvk_magnifier magnifier;
        ASSERT_TRUE(magnifier.Start(RECT{0, 0, 200, 100}, true));
        EXPECT_EQ(ScriptedApi::callback, nullptr);  // no scaling callback in hook mode
        EXPECT_FLOAT_EQ(ScriptedApi::effect[4][0], 0.004f);
        EXPECT_FLOAT_EQ(ScriptedApi::effect[0][0], 1.0f);
        ASSERT_EQ(MagnifierHooks::Get().Owner(), &magnifier);
        ASSERT_TRUE(MagnifierHooks::Get().StretchRectHooked());
        std::vector<unsigned char> buffer(30 * 20 * 4, 0);
        ASSERT_EQ(magnifier.Capture(RECT{5, 5, 35, 25}, buffer.data(), 0), 0);
        EXPECT_EQ(PatternWindow::PixelAt(buffer.data(), 30 * 4, 0, 0), RGB(0x10, 0x20, 0x30));
        EXPECT_EQ(PatternWindow::PixelAt(buffer.data(), 30 * 4, 29, 19), RGB(0x10, 0x20, 0x30));
        // With the hook in place an area wider than the screen is served too.
        int wide = GetSystemMetrics(SM_CXSCREEN) + 1;
        std::vector<unsigned char> row(static_cast<size_t>(wide) * 4 * 2);
        EXPECT_EQ(magnifier.Capture(RECT{0, 0, wide, 2}, row.data(), 0), 0);
        EXPECT_TRUE(magnifier.Stop());
    }
    EXPECT_EQ(MagnifierHooks::Get().Owner(), nullptr);
    EXPECT_FALSE(MagnifierHooks::Get().StretchRectHooked());
    dvk_magnifier::SetApiForTests(nullptr);
    SetOsVersionCodeForTests(0);
}

TEST(MagnifierTest, OnWindows81AFaultInTheControlsProcedureIsAFailedCall) {
    SetOsVersionCodeForTests(63);
    MagnificationApi api = ScriptedApi::Make();
    dvk_magnifier::SetApiForTests(&api);
    dvk_magnifier magnifier;
    ASSERT_TRUE(magnifier.Start(RECT{0, 0, 200, 100}, false));
    WNDCLASSW info = {};
    ASSERT_TRUE(GetClassInfoW(nullptr, L"Magnifier", &info));
    EXPECT_EQ(*reinterpret_cast<const unsigned char*>(info.lpfnWndProc), 0xE9);  // hooked
    EXPECT_EQ(SendMessageW(magnifier.Control(), ScriptedApi::kFault, 0, 0), 0);  // null write, caught
    EXPECT_TRUE(IsWindow(magnifier.Control()));
    std::vector<unsigned char> buffer(20 * 10 * 4, 0);
    EXPECT_EQ(magnifier.Capture(RECT{0, 0, 20, 10}, buffer.data(), 0), 0);
    EXPECT_TRUE(magnifier.Stop());
    EXPECT_NE(*reinterpret_cast<const unsigned char*>(info.lpfnWndProc), 0xE9);  // restored
    dvk_magnifier::SetApiForTests(nullptr);
    SetOsVersionCodeForTests(0);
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

#pragma once
#include <windows.h>

#include <cstdint>
#include <cstring>

namespace dvktest {

// A topmost popup painted in four known quadrants: red, green, blue, white.
class PatternWindow {
public:
    static const COLORREF kQuadrants[4];

    PatternWindow(int x, int y, int w, int h, bool topmost = true) {
        WNDCLASSW wc = {};
        wc.lpfnWndProc = Proc;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = L"dvk test pattern";
        RegisterClassW(&wc);
        window_ = CreateWindowExW(topmost ? WS_EX_TOPMOST : 0, wc.lpszClassName, L"dvk pattern", WS_POPUP | WS_VISIBLE,
                                  x, y, w, h, nullptr, nullptr, wc.hInstance, nullptr);
        Pump(200);
    }
    ~PatternWindow() {
        if (window_) DestroyWindow(window_);
        Pump(50);
    }
    HWND Handle() const { return window_; }
    RECT Rect() const {
        RECT r = {};
        GetWindowRect(window_, &r);
        return r;
    }
    void Close() {
        DestroyWindow(window_);
        window_ = nullptr;
        Pump(50);
    }

    // Handles this thread's messages for `ms` milliseconds.
    static void Pump(DWORD ms) {
        DWORD start = GetTickCount();
        do {
            MSG m;
            while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&m);
            Sleep(5);
        } while (GetTickCount() - start < ms);
    }

    // The colour of a pixel as the frame record carries it (B, G, R, x).
    static COLORREF PixelAt(const unsigned char* pixels, int stride, int x, int y) {
        const unsigned char* p = pixels + y * stride + x * 4;
        return RGB(p[2], p[1], p[0]);
    }

private:
    static LRESULT CALLBACK Proc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
        if (m != WM_PAINT) return DefWindowProcW(w, m, wp, lp);
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(w, &ps);
        RECT c;
        GetClientRect(w, &c);
        int mx = c.right / 2, my = c.bottom / 2;
        RECT parts[4] = {{0, 0, mx, my}, {mx, 0, c.right, my}, {0, my, mx, c.bottom}, {mx, my, c.right, c.bottom}};
        for (int i = 0; i < 4; ++i) {
            HBRUSH b = CreateSolidBrush(kQuadrants[i]);
            FillRect(dc, &parts[i], b);
            DeleteObject(b);
        }
        EndPaint(w, &ps);
        return 0;
    }

    HWND window_ = nullptr;
};

inline const COLORREF PatternWindow::kQuadrants[4] = {RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255),
                                                      RGB(255, 255, 255)};

// The fields of a frame record a test reads.
struct FrameView {
    uint32_t total = 0, kind = 0;
    int32_t monitor[4] = {};
    uint32_t blockX = 0, blockY = 0;
    int32_t width = 0, height = 0;
    uint32_t parts[4] = {};
    const unsigned char* pixels = nullptr;
    int stride = 0;

    explicit FrameView(const unsigned char* record) {
        const uint32_t* w = reinterpret_cast<const uint32_t*>(record);
        total = w[0];
        kind = w[1];
        memcpy(monitor, record + 8, 16);
        blockX = w[6];
        blockY = w[7];
        width = static_cast<int32_t>(w[9]);
        height = -static_cast<int32_t>(w[10]);
        for (int i = 0; i < 4; ++i) parts[i] = w[19 + i];
        stride = ((width * 32 + 31) / 32) * 4;
        pixels = record + 108 + parts[0] + parts[1] + parts[2] + parts[3];
    }
};

}  // namespace dvktest

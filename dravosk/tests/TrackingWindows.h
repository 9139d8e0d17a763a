#pragma once
#include <windows.h>

#include <vector>

#include "WindowThread.h"
#include "support/DwmThemeApi.h"
#include "support/SystemUtils.h"

namespace dvktest {

// A plain popup of its own class and title on this thread, shown without
// taking activation (so closing it hands activation to nobody).
class TitledWindow {
public:
    TitledWindow(const wchar_t* cls, const wchar_t* title, const RECT& r) {
        WNDCLASSW wc = {};
        wc.lpfnWndProc = DefWindowProcW;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH));
        wc.lpszClassName = cls;
        RegisterClassW(&wc);
        window_ = CreateWindowExW(WS_EX_NOACTIVATE, cls, title, WS_POPUP, r.left, r.top, r.right - r.left,
                                  r.bottom - r.top, nullptr, nullptr, wc.hInstance, nullptr);
        ShowWindow(window_, SW_SHOWNOACTIVATE);
    }
    ~TitledWindow() { DestroyWindow(window_); }
    TitledWindow(const TitledWindow&) = delete;
    TitledWindow& operator=(const TitledWindow&) = delete;
    HWND Handle() const { return window_; }
    long Value() const { return static_cast<long>(reinterpret_cast<INT_PTR>(window_)); }

private:
    HWND window_;
};

// Small topmost windows on a thread of their own (so they belong to no
// window share), in a row of 60 x 60 squares from (x, y), 65 pixels apart:
// large enough that an uncovered one is not ignored.
class WindowRow {
public:
    WindowRow(int count, int x, int y, DWORD exStyle)
        : thread_([count, x, y, exStyle] {
              for (int i = 0; i < count; ++i) {
                  HWND w = CreateWindowExW(WS_EX_TOPMOST | WS_EX_NOACTIVATE | exStyle, L"STATIC", L"row", WS_POPUP,
                                           x + i * 65, y, 60, 60, nullptr, nullptr, nullptr, nullptr);
                  if (exStyle & WS_EX_LAYERED) SetLayeredWindowAttributes(w, 0, 200, LWA_ALPHA);
                  ShowWindow(w, SW_SHOWNOACTIVATE);
              }
          }) {}

private:
    dvktest::WindowThread thread_;
};

inline HRESULT WINAPI CompositionOn(BOOL* enabled) {
    *enabled = TRUE;
    return S_OK;
}

// Acts as a Windows 7 for the scope, with desktop composition on (the
// system's own answer is replaced) or off.
class AsWindows7 {
public:
    explicit AsWindows7(bool composition)
        : api_(const_cast<DwmThemeApi&>(GetDwmThemeApi())), saved_(api_.DwmIsCompositionEnabled) {
        api_.DwmIsCompositionEnabled = composition ? CompositionOn : nullptr;
        SetOsVersionCodeForTests(61);
    }
    ~AsWindows7() {
        api_.DwmIsCompositionEnabled = saved_;
        SetOsVersionCodeForTests(0);
    }
    AsWindows7(const AsWindows7&) = delete;
    AsWindows7& operator=(const AsWindows7&) = delete;

private:
    DwmThemeApi& api_;
    HRESULT(WINAPI* saved_)(BOOL*);
};

}  // namespace dvktest

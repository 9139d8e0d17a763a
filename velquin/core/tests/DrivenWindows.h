#pragma once
// Driving the module's real windows in tests: pumping messages, clicking
// controls and pressing keys with real window messages, typing, laying a
// window out, and finding a window's object and controls.
#include <gtest/gtest.h>
#include <windows.h>

#include <functional>

#include "TestWaits.h"
#include "StartedModule.h"
#include "UIlib.h"
#include "container/CHVWndContainer.h"
#include "mainframe/main/CMainFrameController.h"
#include "mainframe/main/CMainFrameWindow.h"
#include "registry/PTUIAccessors.h"

namespace drivenwnd {

using vqtest::Pump;
using vqtest::PumpFor;

// Clicks a control of a DuiLib window at its centre with mouse messages.
inline void Click(HWND window, DuiLib::CControlUI* control) {
    ASSERT_NE(control, nullptr);
    const RECT r = control->GetPos();
    const LPARAM at = MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    ::SendMessageW(window, WM_MOUSEMOVE, 0, at);
    ::SendMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, at);
    ::SendMessageW(window, WM_LBUTTONUP, 0, at);
}

inline void Key(HWND window, UINT vk) {
    ::SendMessageW(window, WM_KEYDOWN, vk, 1);
    ::SendMessageW(window, WM_KEYUP, vk, 0xC0000001);
}

inline void Type(HWND window, const wchar_t* text) {
    for (const wchar_t* p = text; *p; ++p) ::SendMessageW(window, WM_CHAR, *p, 1);
}

// Paints the window's client area as it stands into an off-screen bitmap
// and lets `inspect` (when given) read its pixels.
inline void PaintClient(HWND window, DuiLib::CPaintManagerUI* pm, const std::function<void(HDC)>& inspect = nullptr) {
    RECT client = {};
    ::GetClientRect(window, &client);
    HDC dc = ::CreateCompatibleDC(pm->GetPaintDC());
    HBITMAP bitmap = ::CreateCompatibleBitmap(pm->GetPaintDC(), client.right, client.bottom);
    HGDIOBJ old = ::SelectObject(dc, bitmap);
    pm->PaintTo(dc, client);
    if (inspect) inspect(dc);
    ::SelectObject(dc, old);
    ::DeleteObject(bitmap);
    ::DeleteDC(dc);
}

// Lays the window's controls out and paints once (links get their places).
inline void LayOut(HWND window, DuiLib::CPaintManagerUI* pm) {
    ASSERT_NE(pm, nullptr);
    pm->UpdateLayout();
    PaintClient(window, pm);
}

template <class T>
T* Named(DuiLib::CPaintManagerUI* pm, const wchar_t* name) {
    return pm ? dynamic_cast<T*>(pm->FindControl(name)) : nullptr;
}

// The window object of a window of `className`, as the framework keeps it
// with its window; null when there is none.
template <class T>
T* WindowObject(const wchar_t* className) {
    return dynamic_cast<T*>(DuiLib::CWindowWnd::FromHandle(::FindWindowW(className, nullptr)));
}

// The started module with a shown main frame; the container's windows are
// torn down and the scale reset after each test.
class ModuleWindows : public StartedModule {
protected:
    void SetUp() override {
        StartedModule::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(frame.Create(nullptr, L"main", WS_OVERLAPPEDWINDOW, 0, 100, 100, 640, 480));
        frame.ShowWindowCmd(SW_SHOWNOACTIVATE);
        GetMainFrameController()->SetMainFrameWindow(&frame);
        env.Log().Clear();
    }
    void TearDown() override {
        container.Uninit();
        DuiLib::CHighDpi::SetInitalDpiForTest(0);
        if (CMainFrameController* controller = GetMainFrameController()) controller->SetMainFrameWindow(nullptr);
        frame.DestroyWindow();
        StartedModule::TearDown();
    }
    // The module's windows are made at this scale from now on.
    void Scale(UINT percent) { DuiLib::CHighDpi::SetInitalDpiForTest(MulDiv(96, static_cast<int>(percent), 100)); }
    // The container started again with its windows made at this scale (its
    // window objects keep the scale they were made at).
    void RestartContainerAt(UINT percent) {
        container.Uninit();
        container.Init();
        Scale(percent);
    }
    int Calls(const char* name) { return env.Log().Count(name); }

    CHVWndContainer& container = CHVWndContainer::GetInstance();
    CMainFrameWindow frame;
};

}  // namespace drivenwnd

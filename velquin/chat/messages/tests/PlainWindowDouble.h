#pragma once

#include <windows.h>

#include "UIlib.h"

namespace chattest {

// A window class of a later subsystem as a test double: a plain native
// window (no layout) whose object the test keeps, so what the window
// container shows in it can be read back.
template <class Window>
class PlainWindowDouble : public Window {
public:
    using Window::Create;
    HWND Create(HWND parent, LPCTSTR caption, DWORD style, DWORD exStyle, int x, int y, int cx, int cy,
                HMENU menu = nullptr, int dpi = -1, DuiLib::CHighDpiWnd* dpiParent = nullptr,
                bool follow = false) override {
        return DuiLib::CWindowWnd::Create(parent, caption, style, exStyle, x, y, cx ? cx : 200, cy ? cy : 100, menu,
                                          dpi, dpiParent, follow);
    }

protected:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
        return ::DefWindowProcW(this->GetHWND(), message, wParam, lParam);
    }
    void OnFinalMessage(HWND) override {}
};

}  // namespace chattest

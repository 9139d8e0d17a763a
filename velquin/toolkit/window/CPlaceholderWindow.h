#pragma once

#include "window/CQUIWindowBaseImpl.h"

// The base of a window whose own subsystem has not built its content yet.
// It keeps the object's place wherever the module holds one (the window
// container's slots) and creates no window: Create answers null, so every
// caller takes its "the window could not be created" path. A window class
// built for real derives from CQUIWindowBaseImpl instead.
class CPlaceholderWindow : public CQUIWindowBaseImpl {
public:
    using CQUIWindowBaseImpl::Create;
    HWND Create(HWND, LPCTSTR, DWORD, DWORD, int, int, int, int, HMENU = nullptr, int = -1,
                DuiLib::CHighDpiWnd* = nullptr, bool = false) override {
        return nullptr;
    }
    HWND CreateDuiWindow(HWND, LPCTSTR, DWORD = 0, DWORD = 0) override { return nullptr; }
    UINT GetSkinResId() override { return 0; }

protected:
    LPCTSTR GetWindowClassName() const override { return L"QPPlaceholderWndClass"; }
};

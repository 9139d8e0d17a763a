#pragma once

#include <windows.h>

#include "utils/UIWindowUtils.h"
#include "window/CQUIWindowBaseImpl.h"

// How the window container creates, places and shows its windows.
namespace containerwnd {

constexpr DWORD kPopupDialog = WS_POPUP | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_CAPTION | WS_SYSMENU;
constexpr DWORD kCaptioned = WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_CAPTION | WS_SYSMENU;
constexpr DWORD kSizable = kCaptioned | WS_THICKFRAME;
constexpr DWORD kBarePopup = WS_POPUP | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
// Tips with a shadow, and the popups of a compose box (never activated).
constexpr DWORD kShadowTipEx = WS_EX_TOPMOST | WS_EX_TOOLWINDOW;
constexpr DWORD kInputPopupEx = WS_EX_NOACTIVATE | WS_EX_WINDOWEDGE | WS_EX_TOOLWINDOW;

// The parent a window is created under: null when it is not a window.
inline HWND CheckedParent(HWND parent) {
    return parent && ::IsWindow(parent) ? parent : nullptr;
}

// The object has a live window.
inline bool HasWindow(const DuiLib::CWindowWnd* window) {
    return window && window->GetHWND() && ::IsWindow(window->GetHWND());
}

inline bool IsShown(const DuiLib::CWindowWnd* window) {
    return HasWindow(window) && ::IsWindowVisible(window->GetHWND());
}

// Creates the window with the layout's size; true when it has a window.
inline bool CreateIn(CQUIWindowBaseImpl& window, HWND parent, const wchar_t* caption, DWORD style, DWORD exStyle) {
    window.Create(CheckedParent(parent), caption, style, exStyle, 0, 0, 0, 0);
    return HasWindow(&window);
}

inline void MakeTopmost(CQUIWindowBaseImpl& window) {
    window.SetWindowPosEx(HWND_TOPMOST, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_SHOWWINDOW, nullptr);
}

// Centred on `parent` (on the screen for null), shown, and brought to the
// foreground (with input attached when asked). A window that worked out its
// size while hidden gets it in the same move (`size`, logical; empty: its own).
inline void CentreShowFront(CQUIWindowBaseImpl& window, HWND parent, bool attachInput, int show = SW_SHOW,
                            SIZE size = SIZE{0, 0}) {
    if (size.cx > 0 && size.cy > 0)
        window.CenterWindowWithSize(CheckedParent(parent), size);
    else
        window.CenterWindowFromParent(CheckedParent(parent));
    window.ShowWindowCmd(show);
    ForceForegroundWindow(window.GetHWND(), attachInput);
}

}  // namespace containerwnd

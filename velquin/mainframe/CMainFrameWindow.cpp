#include "mainframe/CMainFrameWindow.h"

#include "mainframe/MainFrameOpenFile.h"
#include "menus/CAcceleratorAcion.h"
#include "menus/CMainMenuWnd.h"
#include "utils/WindowsVersion.h"

namespace {

constexpr UINT kPopupHostMessage = 0x8013;
constexpr UINT kEnableWindowMessage = 0x8014;
constexpr UINT kPopupRequestMessage = 0x801F;

// Only a window of this process is enabled or disabled on request: the
// handle comes in a message any program can post.
bool IsOwnWindow(HWND window) {
    DWORD process = 0;
    return window && ::IsWindow(window) && ::GetWindowThreadProcessId(window, &process) &&
           process == ::GetCurrentProcessId();
}

}  // namespace

CMainFrameWindow::CMainFrameWindow() : CPTUIViewBase(1), taskbarMessage_(::RegisterWindowMessageW(L"TaskbarButtonCreated")) {}

bool CMainFrameWindow::FilterForMenu(UINT message, WPARAM wParam, LPARAM lParam) {
    CMainMenuWnd* menu = shownMenu_;
    const bool visible = menu && menu->IsWindow() && menu->IsWindowVisible();
    auto close = [menu]() { menu->ShowWindowCmd(SW_HIDE); };
    switch (message) {
    case WM_MOVE:
    case WM_SIZE:
    case WM_SYSCOMMAND:
        if (visible) close();
        return false;
    case WM_ACTIVATE:
        if (LOWORD(wParam) == WA_INACTIVE && visible && !menu->stayOpen) close();
        return false;
    case WM_KEYDOWN:
        if (wParam == VK_ESCAPE && visible) {
            close();
            return true;
        }
        if (menu && menu->IsWindow()) menu->SendMessage(message, wParam, lParam);
        return false;
    case WM_LBUTTONDOWN:
        if (menu && menu->IsWindow()) menu->SendMessage(message, wParam, lParam);
        return false;
    default: return false;
    }
}

LRESULT CMainFrameWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    if (ProcessWindowMessage(m_hWnd, message, wParam, lParam, result, 0)) return result;
    if (RouteKeyboardNavigation(message, wParam, lParam, result)) return result;
    if (FilterForMenu(message, wParam, lParam)) return 0;
    if (RoutePopupNavigation(message, wParam, lParam, result)) return result;
    if (messageHandler_ && messageHandler_->HandleMessage(message, wParam, lParam, result)) return result;
    bool handled = false;
    if (message == taskbarMessage_ && taskbarMessage_ != 0) {
        return IsWindows7OrGreater() ? OnTaskbarButtonCreated() : 0;
    }
    switch (message) {
    case WM_DESTROY: OnDestroyMessage(); break;
    case WM_MOVE:
        if (popupHost_) popupHost_->Reposition();
        break;
    case WM_SIZE:
        if (LOWORD(lParam) != 0) OnResize(LOWORD(lParam), HIWORD(lParam));
        break;
    case WM_ACTIVATE: OnActivate(wParam, lParam, handled); break;
    case WM_KEYDOWN: OnKeyDown(wParam, handled); break;
    case WM_COMMAND: OnCommand(wParam, lParam, handled); break;
    case WM_SYSCOMMAND: OnSysCommand(wParam, lParam, handled); break;
    case WM_SYSKEYDOWN:
        if (wParam == VK_F10 && (::GetKeyState(VK_SHIFT) & 0x8000)) return 0;
        break;
    case WM_HOTKEY:
        GetAcceleratorAction().OnGlobalHotKey(wParam);
        return 0;
    case kPopupHostMessage:
        if (popupHost_) popupHost_->OnPopupMessage(wParam, lParam);
        break;
    case kEnableWindowMessage: {
        const HWND target = reinterpret_cast<HWND>(wParam);
        if (IsOwnWindow(target) && (lParam == 0 || lParam == 1)) ::EnableWindow(target, lParam == 1 ? TRUE : FALSE);
        break;
    }
    case kPopupRequestMessage:
        // Records this module queued are run here; any other value is only
        // passed on, never read.
        if (MainFrameOpenFileRecord* record = TakeOpenFileRequest(wParam)) {
            RunOpenFileRequest(record, static_cast<int>(lParam));
        } else if (wParam) {
            OnPopupRequest(wParam, lParam);
        }
        break;
    default: break;
    }
    if (handled) return 0;
    return CQUIWindowBaseImpl::HandleMessage(message, wParam, lParam);
}

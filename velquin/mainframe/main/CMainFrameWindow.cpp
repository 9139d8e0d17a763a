#include "mainframe/main/CMainFrameWindow.h"

#include "CTabBarUI.h"
#include "controls/CNewAvatarUI.h"
#include "mainframe/main/CMainFrameController.h"
#include "mainframe/main/MainFrameOpenFile.h"
#include "mainframe/main/MainFramePages.h"
#include "menus/CAcceleratorMgr.h"
#include "menus/CMainMenuWnd.h"
#include "utils/WindowsVersion.h"

namespace {

constexpr UINT kPopupHostMessage = 0x8013;
constexpr UINT kEnableWindowMessage = 0x8014;
constexpr UINT kPopupRequestMessage = kOpenFileRequestMessage;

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
    if (DuiLib::CHighDpiWnd::ProcessWindowMessage(m_hWnd, message, wParam, lParam, result, 0)) return result;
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
        if (handler_) handler_->RelayoutFloatingWindows();
        break;
    case WM_SIZE:
        if (LOWORD(lParam) != 0) OnResize(LOWORD(lParam), HIWORD(lParam));
        break;
    case WM_ACTIVATE: OnActivate(wParam, lParam, handled); break;
    case WM_KEYDOWN: OnKeyDown(wParam, handled); break;
    case WM_COMMAND: OnCommand(wParam, lParam, handled); break;
    case WM_SYSCOMMAND: OnSysCommand(wParam, lParam, handled); break;
    case WM_SYSKEYDOWN:
        // Shift+F10 is the focused control's context-menu key: it goes to the
        // controls and never opens the window's system menu.
        if (wParam == VK_F10 && (::GetKeyState(VK_SHIFT) & 0x8000)) {
            LRESULT ignored = 0;
            if (DuiLib::CPaintManagerUI* pm = GetPaintManager()) pm->MessageHandler(message, wParam, lParam, ignored);
            contextKeyDown_ = true;
            return 0;
        }
        break;
    case WM_SYSKEYUP:
        // The key-up of that F10 (Shift may be up by then) stays away from
        // the default handling too, which would enter the menu mode.
        if (wParam == VK_F10 && contextKeyDown_) {
            contextKeyDown_ = false;
            return 0;
        }
        break;
    case WM_HOTKEY:
        GetAcceleratorMgr().OnHotKey(wParam);
        return 0;
    case kPopupHostMessage:
        if (popupHost_) popupHost_->OnPopupMessage(wParam, lParam);
        if (handler_) handler_->OpenMeetingsPageItem(static_cast<INT_PTR>(wParam), static_cast<INT_PTR>(lParam));
        break;
    case kEnableWindowMessage: {
        const HWND target = reinterpret_cast<HWND>(wParam);
        if (IsOwnWindow(target) && (lParam == 0 || lParam == 1)) ::EnableWindow(target, lParam == 1 ? TRUE : FALSE);
        break;
    }
    case kPopupRequestMessage:
        // Records this module queued are run here; any other value is only
        // passed on, never read.
        if (!RunQueuedOpenFileRequest(wParam, lParam) && wParam) OnPopupRequest(wParam, lParam);
        break;
    default: break;
    }
    if (handled) return 0;
    return CQUIWindowBaseImpl::HandleMessage(message, wParam, lParam);
}

// ---- Keyboard navigation ------------------------------------------------------

bool CMainFrameWindow::RouteKeyboardNavigation(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    if (message == WM_ACTIVATE) {
        // The focus memory of the container; the window's own activation
        // handling runs all the same.
        LRESULT ignored = 0;
        CConfTabTopContainerNavigateMap::ProcessWindowMessage(m_hWnd, message, wParam, lParam, ignored, 0);
        return false;
    }
    if (message < 0xC000 || !IsNavigationActive()) return false;
    return CConfTabTopContainerNavigateMap::ProcessWindowMessage(m_hWnd, message, wParam, lParam, result, 0) != FALSE;
}

bool CMainFrameWindow::RoutePopupNavigation(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    return CConfPopupWndNavigateMap<CMainFrameWindow>::ProcessWindowMessage(m_hWnd, message, wParam, lParam, result,
                                                                           0) != FALSE;
}

HWND CMainFrameWindow::GetPageChildWindow() {
    if (!IsWindow()) return nullptr;
    for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        RECT r = {};
        if (::IsWindowVisible(child) && ::GetWindowRect(child, &r) && !::IsRectEmpty(&r)) return child;
    }
    return nullptr;
}

bool CMainFrameWindow::IsNavigationActive() {
    return IsWindow() && GetMainFrameModelCurrentPage() == MainFramePage::Phone && GetPageChildWindow() != nullptr;
}

DuiLib::CControlUI* CMainFrameWindow::FirstNavigationControl() {
    const bool wide = source_ ? source_->GetLayoutMode() != 0 : true;
    if (!wide) return searchBox_;
    if (!tabBar_) return nullptr;
    // The tab bar takes the focus on its selected item, else on its first
    // visible one.
    const int selected = tabBar_->GetSelectedIndex();
    DuiLib::CControlUI* item = selected >= 0 ? tabBar_->GetItemAt(selected) : nullptr;
    if (item && item->IsVisible()) return item;
    for (int i = 0; i < tabBar_->GetCount(); ++i) {
        item = tabBar_->GetItemAt(i);
        if (item && item->IsVisible()) return item;
    }
    return tabBar_;
}

DuiLib::CControlUI* CMainFrameWindow::LastNavigationControl() { return avatar_; }

bool CMainFrameWindow::IsFirstNavigationControl(DuiLib::CControlUI* control) {
    if (!control) return false;
    const bool wide = source_ ? source_->GetLayoutMode() != 0 : true;
    if (!wide) return control == searchBox_;
    return tabBar_ && (control == tabBar_ || control->GetParent() == tabBar_);
}

bool CMainFrameWindow::CanFocus(int) { return IsNavigationActive(); }

HWND CMainFrameWindow::GetNextWindow(int, HWND) {
    // Leaving the plug-in's window, the focus comes back to the top bar.
    return IsNavigationActive() ? m_hWnd : nullptr;
}

bool CMainFrameWindow::TakeFocus(int direction) {
    DuiLib::CPaintManagerUI* pm = GetPaintManager();
    if (!pm || !IsNavigationActive()) return false;
    DuiLib::CControlUI* focused = pm->GetFocus();
    DuiLib::CControlUI* target = direction ? FirstNavigationControl() : LastNavigationControl();
    if (::GetFocus() == m_hWnd && focused && focused->IsVisible() && focused->IsEnabled()) target = focused;
    if (!target || !target->IsVisible() || !target->IsEnabled()) return false;
    ::SetFocus(m_hWnd);
    pm->SetFocusIndicatorVisible(true);
    pm->SetFocus(target, false);
    return true;
}

bool CMainFrameWindow::InnerMove(int direction) {
    DuiLib::CPaintManagerUI* pm = GetPaintManager();
    if (!pm || ::GetFocus() != m_hWnd || !IsNavigationActive()) return false;
    DuiLib::CControlUI* focused = pm->GetFocus();
    const bool leaving = direction ? focused == LastNavigationControl() : IsFirstNavigationControl(focused);
    if (leaving) {
        // Past the last (or before the first) control the plug-in's window
        // takes the focus.
        HWND child = GetPageChildWindow();
        if (child && ::SendMessageW(child, GetTakeFocusMessage(), static_cast<WPARAM>(direction), 0)) {
            pm->SetFocus(nullptr, false);
            return true;
        }
        return false;
    }
    pm->SetFocusIndicatorVisible(true);
    return pm->SetNextTabControl(direction != 0);
}

#include <algorithm>

#include "CTabBarUI.h"
#include "controls/CMaskControl.h"
#include "controls/CNewAvatarUI.h"
#include "mainframe/main/CMainFrameController.h"
#include "mainframe/main/CMainFrameWindow.h"
#include "mainframe/main/CNotifyBarContainerUI.h"
#include "mainframe/main/MainFramePages.h"
#include "search/CClickableRichEdit.h"

namespace {

constexpr int kMinClientWidth = 360;
constexpr int kMinClientHeight = 600;

bool IsEmptyRect(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }

// The work area of a monitor; the primary screen when it cannot be read.
RECT WorkAreaOf(HMONITOR monitor) {
    MONITORINFO info = {sizeof(info)};
    if (monitor && ::GetMonitorInfoW(monitor, &info)) return info.rcWork;
    return RECT{0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)};
}

HMONITOR PrimaryMonitor() { return ::MonitorFromPoint(POINT{1, 1}, MONITOR_DEFAULTTOPRIMARY); }

}  // namespace

// The controls of the main window's layout that are not pages.
DuiLib::CControlUI* CreateMainFrameCommonControl(LPCTSTR className) {
    if (!className) return nullptr;
    if (wcscmp(className, L"NewAvatarUI") == 0) return new CNewAvatarUI();
    if (wcscmp(className, L"ClickableRichEdit") == 0) return new CClickableRichEdit();
    if (wcscmp(className, L"NotifyBarContainer") == 0) return new CNotifyBarContainerUI();
    if (wcscmp(className, L"ProfileCardMaskView") == 0) return new CProfileCardMaskView();
    return nullptr;
}

void AllowDropMessages(HWND window) {
    using FilterFn = BOOL(WINAPI*)(HWND, UINT, DWORD, void*);
    HMODULE user = ::GetModuleHandleW(L"User32.dll");
    auto filter = user ? reinterpret_cast<FilterFn>(::GetProcAddress(user, "ChangeWindowMessageFilterEx")) : nullptr;
    if (!filter || !window) return;
    for (UINT message : {static_cast<UINT>(WM_DROPFILES), static_cast<UINT>(WM_COPYDATA), 0x49u})
        filter(window, message, 1 /* MSGFLT_ALLOW */, nullptr);
}

SIZE ToLogicSize(SIZE pixels, DuiLib::IScalable* window) {
    return SIZE{DuiLib::CHighDpi::ToLogic(pixels.cx, window), DuiLib::CHighDpi::ToLogic(pixels.cy, window)};
}

RECT CMainFrameWindow::ComputeDefaultFrameRect(const RECT& workArea, UINT scaleFactor, int wide, SIZE frame) {
    const int workWidth = DuiLib::CHighDpi::ToLogicByFactor(workArea.right - workArea.left, scaleFactor);
    SIZE client = {kMinClientWidth, kMinClientHeight};
    if (wide) {
        if (workWidth < 1360) client = {880, 600};
        else if (workWidth <= 1560) client = {960, 660};
        else client = {1080, 780};
    }
    const int width = DuiLib::CHighDpi::ToPixelByFactor(client.cx, scaleFactor) + frame.cx;
    const int height = DuiLib::CHighDpi::ToPixelByFactor(client.cy, scaleFactor) + frame.cy;
    RECT r;
    if (wide) {
        r.left = workArea.left + (workArea.right - workArea.left - width) / 2;
        r.top = workArea.top + (workArea.bottom - workArea.top - height) / 2;
    } else {
        r.left = workArea.right - DuiLib::CHighDpi::ToPixelByFactor(60, scaleFactor) - width;
        r.top = workArea.top + DuiLib::CHighDpi::ToPixelByFactor(20, scaleFactor);
    }
    r.right = r.left + width;
    r.bottom = r.top + height;
    // Clamped into the work area: never before its start, never past its end.
    if (r.right > workArea.right) OffsetRect(&r, workArea.right - r.right, 0);
    if (r.bottom > workArea.bottom) OffsetRect(&r, 0, workArea.bottom - r.bottom);
    if (r.left < workArea.left) r.left = workArea.left;
    if (r.top < workArea.top) r.top = workArea.top;
    r.right = (std::min)(r.right, workArea.right);
    r.bottom = (std::min)(r.bottom, workArea.bottom);
    return r;
}

SIZE CMainFrameWindow::ClientToWindowSize(int width, int height, bool logical) {
    if (logical) {
        width = DuiLib::CHighDpi::ToPixel(width, this);
        height = DuiLib::CHighDpi::ToPixel(height, this);
    }
    RECT r = {0, 0, width, height};
    const DWORD style = m_hWnd ? GetStyle() : WS_OVERLAPPEDWINDOW;
    const DWORD exStyle = m_hWnd ? GetExStyle() : 0;
    ::AdjustWindowRectEx(&r, style, FALSE, exStyle);
    return SIZE{r.right - r.left, r.bottom - r.top};
}

RECT CMainFrameWindow::GetDefaultFrameRect(HMONITOR monitor, int wide) {
    const SIZE outer = ClientToWindowSize(100, 100, false);
    return ComputeDefaultFrameRect(WorkAreaOf(monitor ? monitor : PrimaryMonitor()), GetScaleFactor(), wide,
                                   SIZE{outer.cx - 100, outer.cy - 100});
}

bool CMainFrameWindow::IsValidFrameRect(const RECT& rect) {
    if (IsEmptyRect(rect)) return false;
    const UINT factor = DuiLib::CHighDpi::CalculateScaleFactor(DuiLib::CHighDpi::GetDpiFromRect(rect));
    if (DuiLib::CHighDpi::ToLogicByFactor(rect.right - rect.left, factor) < kMinClientWidth ||
        DuiLib::CHighDpi::ToLogicByFactor(rect.bottom - rect.top, factor) < kMinClientHeight)
        return false;
    HMONITOR monitor = ::MonitorFromRect(&rect, MONITOR_DEFAULTTONULL);
    MONITORINFO info = {sizeof(info)};
    if (!monitor || !::GetMonitorInfoW(monitor, &info)) return false;
    RECT both = {};
    return ::IntersectRect(&both, &rect, &info.rcWork) && ::EqualRect(&both, &rect);
}

void CMainFrameWindow::PlaceWindow(const RECT& rect, int layout) {
    if (!IsWindow()) return;
    if (::IsIconic(m_hWnd) || ::IsZoomed(m_hWnd)) ::ShowWindow(m_hWnd, SW_RESTORE);
    const RECT target = IsValidFrameRect(rect) ? rect : GetDefaultFrameRect(PrimaryMonitor(), layout);
    SetWindowPos(target.left, target.top, target.right - target.left, target.bottom - target.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    ApplyLayoutStyle(layout != 0);
    ApplyLayoutTabBar(layout != 0);
    LayoutSearchBox();
    placed_ = true;
}

void CMainFrameWindow::ApplyLayoutStyle(bool wide) {
    if (!IsWindow()) return;
    const DWORD style = GetStyle();
    const DWORD wanted = wide ? (style | WS_MAXIMIZEBOX) : (style & ~static_cast<DWORD>(WS_MAXIMIZEBOX));
    if (wanted != style) ::SetWindowLongW(m_hWnd, GWL_STYLE, static_cast<LONG>(wanted));
    DuiLib::CPaintManagerUI* pm = GetPaintManager();
    if (!pm) return;
    SIZE minimum = ToLogicSize(ClientToWindowSize(kMinClientWidth, kMinClientHeight, true), this);
    const RECT fallback = GetDefaultFrameRect(PrimaryMonitor(), wide ? 1 : 0);
    const SIZE defaults = ToLogicSize(SIZE{fallback.right - fallback.left, fallback.bottom - fallback.top}, this);
    pm->SetMinInfo((std::min)(minimum.cx, defaults.cx), (std::min)(minimum.cy, defaults.cy));
    pm->SetMaxInfo(0, 0);
}

void CMainFrameWindow::ApplyLayoutTabBar(bool wide) {
    if (!tabBar_ || !tabHostTop_ || !tabHostBottom_) return;
    tabHostTop_->RemoveAll();
    tabHostBottom_->RemoveAll();
    (wide ? tabHostTop_ : tabHostBottom_)->Add(tabBar_);
    tabHostTop_->SetVisible(wide);
    tabHostBottom_->SetVisible(!wide);
    if (ctrlTop_) ctrlTop_->SetFixedWidth(wide ? 0 : 10);
    const wchar_t* image = wide ? L"res='nav_chat_badge.svg?gray' restype='QPIMGRES' corner='8,8,8,8'"
                                : L"res='nav_chat_badge.svg' restype='QPIMGRES' corner='8,8,8,8'";
    for (int page : {2, 3, 5}) {
        if (DuiLib::CBubbleOptionUI* tab = GetTabButton(page)) tab->SetBubbleBkImage(image);
    }
}

bool CMainFrameWindow::GetRestoredRect(RECT& rect) {
    WINDOWPLACEMENT placement = {sizeof(placement)};
    if (!IsWindow() || !::GetWindowPlacement(m_hWnd, &placement)) return false;
    if (IsEmptyRect(placement.rcNormalPosition) || !IsValidFrameRect(placement.rcNormalPosition)) return false;
    rect = placement.rcNormalPosition;
    return true;
}

void CMainFrameWindow::MoveToSavedLayoutRect() {
    if (!IsWindow()) return;
    const int wide = source_ ? source_->GetLayoutMode() : 1;
    HMONITOR monitor = ::MonitorFromWindow(m_hWnd, MONITOR_DEFAULTTONULL);
    RECT target = GetDefaultFrameRect(monitor, wide);
    RECT saved = {};
    if (source_ && source_->GetSavedFrameRect(wide, saved)) {
        const RECT work = WorkAreaOf(monitor ? monitor : PrimaryMonitor());
        RECT both = {};
        const bool inWork = ::IntersectRect(&both, &saved, &work) && ::EqualRect(&both, &saved);
        if ((IsValidFrameRect(saved) && inWork) || (handler_ && handler_->IsInSizeMove())) target = saved;
    }
    if (::IsZoomed(m_hWnd)) {
        WINDOWPLACEMENT placement = {sizeof(placement)};
        ::GetWindowPlacement(m_hWnd, &placement);
        placement.rcNormalPosition = target;
        placement.showCmd = SW_RESTORE;
        ::SetWindowPlacement(m_hWnd, &placement);
        return;
    }
    SetWindowPos(target.left, target.top, target.right - target.left, target.bottom - target.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

bool CMainFrameWindow::IsRestoredRectOffScreen() {
    WINDOWPLACEMENT placement = {sizeof(placement)};
    if (!IsWindow() || !::GetWindowPlacement(m_hWnd, &placement)) return false;
    const RECT screen = {::GetSystemMetrics(SM_XVIRTUALSCREEN), ::GetSystemMetrics(SM_YVIRTUALSCREEN),
                         ::GetSystemMetrics(SM_XVIRTUALSCREEN) + ::GetSystemMetrics(SM_CXVIRTUALSCREEN),
                         ::GetSystemMetrics(SM_YVIRTUALSCREEN) + ::GetSystemMetrics(SM_CYVIRTUALSCREEN)};
    RECT both = {};
    return !::IntersectRect(&both, &placement.rcNormalPosition, &screen);
}

void CMainFrameWindow::ResetToDefaultRect() {
    if (!IsWindow()) return;
    if (::IsIconic(m_hWnd) || ::IsZoomed(m_hWnd)) ::ShowWindow(m_hWnd, SW_RESTORE);
    SetWindowPos(1, 1, 0, 0, SWP_NOZORDER | SWP_NOACTIVATE);
    PlaceWindow(RECT{}, source_ ? source_->GetLayoutMode() : 1);
}

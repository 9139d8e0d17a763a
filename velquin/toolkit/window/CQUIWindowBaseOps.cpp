#include "window/CQUIWindowBaseImpl.h"

#include "CAccProxy.h"

namespace {
// The reference for DPI-aware moves: the window itself on a per-monitor
// aware process, else none.
DuiLib::IScalable* MoveReference(DuiLib::IScalable* self) {
    return DuiLib::CHighDpi::IsPerMonitorDpiAwareness() ? self : nullptr;
}
}  // namespace

BOOL CQUIWindowBaseImpl::ClientToScreenRect(RECT* rect) const {
    if (!rect) return FALSE;
    POINT* corners = reinterpret_cast<POINT*>(rect);
    return ::ClientToScreen(m_hWnd, &corners[0]) && ::ClientToScreen(m_hWnd, &corners[1]);
}

BOOL CQUIWindowBaseImpl::ScreenToClientRect(RECT* rect) const {
    if (!rect) return FALSE;
    POINT* corners = reinterpret_cast<POINT*>(rect);
    return ::ScreenToClient(m_hWnd, &corners[0]) && ::ScreenToClient(m_hWnd, &corners[1]);
}

BOOL CQUIWindowBaseImpl::ClientToScreenRectHdpi(RECT* rect) {
    if (!rect) return FALSE;
    POINT* corners = reinterpret_cast<POINT*>(rect);
    return ClientToScreenHdpi(m_hWnd, &corners[0]) && ClientToScreenHdpi(m_hWnd, &corners[1]);
}

BOOL CQUIWindowBaseImpl::SetWindowRect(const RECT* rect) {
    if (!rect) return FALSE;
    DuiLib::CHighDpi::SetPositionFlag(this, rect, SWP_NOZORDER);
    const BOOL result = ::SetWindowPos(m_hWnd, nullptr, rect->left, rect->top, rect->right - rect->left,
                                       rect->bottom - rect->top, SWP_NOZORDER);
    DuiLib::CHighDpi::RestorePositionFlag(this);
    return result;
}

BOOL CQUIWindowBaseImpl::SetWindowPos(int x, int y, int cx, int cy, UINT flags) {
    const RECT rect = {x, y, x + cx, y + cy};
    DuiLib::CHighDpi::SetPositionFlag(this, &rect, flags);
    const BOOL result = ::SetWindowPos(m_hWnd, nullptr, x, y, cx, cy, flags);
    DuiLib::CHighDpi::RestorePositionFlag(this);
    return result;
}

BOOL CQUIWindowBaseImpl::SetWindowPosHdpi(const RECT& rect, HWND insertAfter, UINT flags) {
    return DuiLib::CHighDpi::SetWindowPosHdpi(m_hWnd, insertAfter, rect, flags, MoveReference(this));
}

BOOL CQUIWindowBaseImpl::SetWindowPosEx(HWND insertAfter, int x, int y, int cx, int cy, UINT flags,
                                        DuiLib::IScalable* reference) {
    if (!reference && DuiLib::CHighDpi::IsPerMonitorDpiAwareness()) reference = this;
    return DuiLib::CHighDpi::SetWindowPosHdpi(m_hWnd, insertAfter, RECT{x, y, x + cx, y + cy}, flags, reference);
}

BOOL CQUIWindowBaseImpl::MoveWindowHdpi(const RECT& rect) {
    return DuiLib::CHighDpi::MoveWindowHdpi(m_hWnd, rect, TRUE, MoveReference(this));
}

BOOL CQUIWindowBaseImpl::MakeLayered() {
    const DWORD style = GetExStyle();
    if (style & WS_EX_LAYERED) return FALSE;
    ::SetWindowLongW(m_hWnd, GWL_EXSTYLE, static_cast<LONG>(style | WS_EX_LAYERED));
    return ::SetLayeredWindowAttributes(m_hWnd, 0, 255, LWA_ALPHA);
}

bool CQUIWindowBaseImpl::ModifyExStyle(DWORD remove, DWORD add) {
    const DWORD old = GetExStyle();
    const DWORD style = add | (old & ~remove);
    if (style == old) return false;
    ::SetWindowLongW(m_hWnd, GWL_EXSTYLE, static_cast<LONG>(style));
    return true;
}

void CQUIWindowBaseImpl::SetAccessibleTitle(LPCWSTR text) {
    DuiLib::CPaintManagerUI* manager = GetPaintManager();
    DuiLib::CControlUI* root = manager ? manager->GetRoot() : nullptr;
    if (DuiLib::CAccProxy* proxy = root ? root->GetAccProxyObject() : nullptr) proxy->SetCustomAccWindowTitle(text);
}

void CQUIWindowBaseImpl::ReLayoutForDpi(UINT oldDpi, UINT newDpi) {
    if (!DuiLib::CHighDpi::IsSameDpi(oldDpi, newDpi) && GetPaintManager()) GetPaintManager()->ReLayout(oldDpi, newDpi);
}

void CQUIWindowBaseImpl::AdoptDpiFrom(DuiLib::IScalable* source) {
    const UINT oldDpi = GetDpi();
    if (!source || source->GetDpi() == oldDpi) return;
    SetDpi(source->GetDpi());
    SetScaleFactor(source->GetScaleFactor());
    ReLayoutForDpi(oldDpi, source->GetDpi());
}

void CQUIWindowBaseImpl::CenterWindowWithSize(HWND parent, SIZE logical) {
    DuiLib::IScalable* reference = MoveReference(this);
    CenterWindowFromParent(parent, SIZE{DuiLib::CHighDpi::ToPixel(logical.cx, reference),
                                        DuiLib::CHighDpi::ToPixel(logical.cy, reference)});
}

BOOL CQUIWindowBaseImpl::CenterWindow(HWND reference) {
    const DWORD style = GetStyle();
    if (!reference) reference = (style & WS_CHILD) ? ::GetParent(m_hWnd) : ::GetWindow(m_hWnd, GW_OWNER);
    RECT window = {};
    ::GetWindowRect(m_hWnd, &window);
    RECT area = {}, centre = {};
    if (style & WS_CHILD) {
        HWND parent = ::GetParent(m_hWnd);
        ::GetClientRect(parent, &area);
        ::GetClientRect(reference, &centre);
        ::MapWindowPoints(reference, parent, reinterpret_cast<POINT*>(&centre), 2);
    } else {
        if (reference) {
            const DWORD refStyle = static_cast<DWORD>(::GetWindowLongW(reference, GWL_STYLE));
            if (!(refStyle & WS_VISIBLE) || (refStyle & WS_MINIMIZE)) reference = nullptr;
        }
        HMONITOR monitor = ::MonitorFromWindow(reference ? reference : m_hWnd, MONITOR_DEFAULTTONEAREST);
        MONITORINFO info = {sizeof(info)};
        if (!monitor || !::GetMonitorInfoW(monitor, &info)) return FALSE;
        area = info.rcWork;
        if (reference) ::GetWindowRect(reference, &centre);
        else centre = area;
    }
    DuiLib::CHighDpi::ConvertPixel(window, DuiLib::CHighDpi::GetDpiFromRect(window),
                                   DuiLib::CHighDpi::GetDpiFromRect(centre));
    const int width = window.right - window.left, height = window.bottom - window.top;
    int x = (centre.left + centre.right) / 2 - width / 2;
    int y = (centre.top + centre.bottom) / 2 - height / 2;
    if (x + width > area.right) x = area.right - width;
    if (x < area.left) x = area.left;
    if (y + height > area.bottom) y = area.bottom - height;
    if (y < area.top) y = area.top;
    return ::SetWindowPos(m_hWnd, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CQUIWindowBaseImpl::FitClientToLayoutSize() {
    DuiLib::CPaintManagerUI* manager = GetPaintManager();
    if (!manager || !IsWindow()) return;
    const SIZE size = manager->GetInitSize();
    const UINT factor = manager->GetScaleFactor();
    RECT window = {0, 0, DuiLib::CHighDpi::ToPixelByFactor(size.cx, factor),
                   DuiLib::CHighDpi::ToPixelByFactor(size.cy, factor)};
    ::AdjustWindowRectEx(&window, GetStyle(), FALSE, GetExStyle());
    SetWindowPos(0, 0, window.right - window.left, window.bottom - window.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

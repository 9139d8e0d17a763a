#include "UIlib.h"

namespace DuiLib {

namespace {
const wchar_t kPropName[] = L"DuiWndX";
}

CWindowWnd::~CWindowWnd()
{
    // The window may outlive nothing of ours: detach it from this object.
    if (m_hWnd && ::IsWindow(m_hWnd)) {
        if (m_bSubclassed) Unsubclass();
        else ::SetWindowLongPtr(m_hWnd, GWLP_USERDATA, 0);
    }
}

CWindowWnd* CWindowWnd::FromHandle(HWND hWnd)
{
    if (!hWnd || !::IsWindow(hWnd)) return nullptr;
    DWORD process = 0;
    ::GetWindowThreadProcessId(hWnd, &process);
    if (process != ::GetCurrentProcessId()) return nullptr;
    if (auto* subclassed = static_cast<CWindowWnd*>(::GetPropW(hWnd, kPropName))) return subclassed;
    // Only our own classes keep the object in the user data.
    if (reinterpret_cast<WNDPROC>(::GetClassLongPtrW(hWnd, GCLP_WNDPROC)) != &CWindowWnd::__WndProc) return nullptr;
    return reinterpret_cast<CWindowWnd*>(::GetWindowLongPtr(hWnd, GWLP_USERDATA));
}

bool CWindowWnd::RegisterWindowClass()
{
    WNDCLASSW wc = {};
    wc.style = GetClassStyle();
    wc.lpfnWndProc = CWindowWnd::__WndProc;
    wc.hInstance = CPaintManagerUI::GetInstance();
    wc.hCursor = ::LoadCursor(nullptr, IDC_ARROW);
    wc.lpszClassName = GetWindowClassName();
    ATOM a = ::RegisterClassW(&wc);
    return a != 0 || ::GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

bool CWindowWnd::RegisterSuperclass()
{
    WNDCLASSEXW wc = {sizeof(wc)};
    if (!::GetClassInfoExW(nullptr, GetSuperClassName(), &wc) &&
        !::GetClassInfoExW(CPaintManagerUI::GetInstance(), GetSuperClassName(), &wc))
        return false;
    m_OldWndProc = wc.lpfnWndProc;
    wc.lpfnWndProc = CWindowWnd::__ControlProc;
    wc.hInstance = CPaintManagerUI::GetInstance();
    wc.lpszClassName = GetWindowClassName();
    ATOM a = ::RegisterClassExW(&wc);
    return a != 0 || ::GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

HWND CWindowWnd::Create(HWND hwndParent, LPCTSTR pstrName, DWORD dwStyle, DWORD dwExStyle, const RECT rc, HMENU hMenu,
                        int iDpi, CHighDpiWnd* pDpiParent, bool bFollowParent)
{
    return Create(hwndParent, pstrName, dwStyle, dwExStyle, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top,
                  hMenu, iDpi, pDpiParent, bFollowParent);
}

HWND CWindowWnd::Create(HWND hwndParent, LPCTSTR pstrName, DWORD dwStyle, DWORD dwExStyle, int x, int y, int cx, int cy,
                        HMENU hMenu, int iDpi, CHighDpiWnd* pDpiParent, bool bFollowParent)
{
    if (GetSuperClassName() && !RegisterSuperclass()) return nullptr;
    if (!GetSuperClassName() && !RegisterWindowClass()) return nullptr;
    if (iDpi > 0) {
        SetDpi(static_cast<UINT>(iDpi));
        SetScaleFactor(CHighDpi::CalculateScaleFactor(static_cast<UINT>(iDpi)));
    }
    if (pDpiParent && bFollowParent) ChangeDpiParent(pDpiParent);
    m_hWnd = ::CreateWindowExW(dwExStyle, GetWindowClassName(), pstrName, dwStyle, x, y, cx, cy, hwndParent, hMenu,
                               CPaintManagerUI::GetInstance(), this);
    return m_hWnd;
}

HWND CWindowWnd::CreateDuiWindow(HWND hwndParent, LPCTSTR pstrWindowName, DWORD dwStyle, DWORD dwExStyle)
{
    return Create(hwndParent, pstrWindowName, dwStyle, dwExStyle, 0, 0, 0, 0, nullptr);
}

HWND CWindowWnd::Subclass(HWND hWnd)
{
    if (!::IsWindow(hWnd)) return nullptr;
    m_OldWndProc = reinterpret_cast<WNDPROC>(::SetWindowLongPtr(hWnd, GWLP_WNDPROC,
                                                                reinterpret_cast<LONG_PTR>(__ControlProc)));
    if (!m_OldWndProc) return nullptr;
    ::SetPropW(hWnd, kPropName, this);
    m_bSubclassed = true;
    m_hWnd = hWnd;
    return m_hWnd;
}

void CWindowWnd::Unsubclass()
{
    if (!m_bSubclassed || !::IsWindow(m_hWnd)) return;
    ::SetWindowLongPtr(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_OldWndProc));
    ::RemovePropW(m_hWnd, kPropName);
    m_OldWndProc = ::DefWindowProc;
    m_bSubclassed = false;
}

void CWindowWnd::ShowWindow(bool bShow, bool bTakeFocus)
{
    if (!::IsWindow(m_hWnd)) return;
    ::ShowWindow(m_hWnd, bShow ? (bTakeFocus ? SW_SHOWNORMAL : SW_SHOWNOACTIVATE) : SW_HIDE);
}

UINT CWindowWnd::ShowModal()
{
    if (!::IsWindow(m_hWnd)) return IDCANCEL;
    UINT result = IDCANCEL;
    m_pModalResult = &result;
    HWND hWnd = m_hWnd;
    HWND owner = ::GetWindow(hWnd, GW_OWNER);
    ::ShowWindow(hWnd, SW_SHOWNORMAL);
    if (owner) ::EnableWindow(owner, FALSE);
    MSG msg;
    bool quit = false;
    while (::IsWindow(hWnd)) {
        if (::GetMessage(&msg, nullptr, 0, 0) <= 0) { quit = true; break; }
        if (msg.message == WM_CLOSE && msg.hwnd == hWnd) {
            result = static_cast<UINT>(msg.wParam);
            if (owner) {
                ::EnableWindow(owner, TRUE);
                ::SetFocus(owner);
            }
        }
        if (!CPaintManagerUI::TranslateMessage(&msg)) {
            ::TranslateMessage(&msg);
            ::DispatchMessage(&msg);
        }
    }
    if (owner) ::EnableWindow(owner, TRUE);
    if (quit) ::PostQuitMessage(static_cast<int>(msg.wParam));
    return result;
}

void CWindowWnd::Close(UINT nRet)
{
    if (m_pModalResult) *m_pModalResult = nRet;
    if (::IsWindow(m_hWnd)) ::PostMessage(m_hWnd, WM_CLOSE, static_cast<WPARAM>(nRet), 0);
}

void CWindowWnd::CenterWindow()
{
    if (!::IsWindow(m_hWnd)) return;
    HWND ref = (::GetWindowLong(m_hWnd, GWL_STYLE) & WS_CHILD) ? ::GetParent(m_hWnd) : ::GetWindow(m_hWnd, GW_OWNER);
    CenterWindowFromParent(ref);
}

void CWindowWnd::CenterWindowFromParent(HWND hParent)
{
    CenterWindowFromParent(hParent, SIZE{0, 0});
}

void CWindowWnd::CenterWindowFromParent(HWND hParent, SIZE size)
{
    if (!::IsWindow(m_hWnd)) return;
    RECT rc;
    ::GetWindowRect(m_hWnd, &rc);
    const bool sized = size.cx > 0 && size.cy > 0;
    if (sized) rc = RECT{rc.left, rc.top, rc.left + size.cx, rc.top + size.cy};
    MONITORINFO mi = {sizeof(mi)};
    HWND anchor = (hParent && ::IsWindowVisible(hParent) && !::IsIconic(hParent)) ? hParent : nullptr;
    ::GetMonitorInfo(::MonitorFromWindow(anchor ? anchor : m_hWnd, MONITOR_DEFAULTTONEAREST), &mi);
    RECT area = mi.rcWork, center = mi.rcWork;
    if (anchor) ::GetWindowRect(anchor, &center);
    int w = rc.right - rc.left, h = rc.bottom - rc.top;
    int x = (center.left + center.right) / 2 - w / 2;
    int y = (center.top + center.bottom) / 2 - h / 2;
    if (x + w > area.right) x = area.right - w;
    if (x < area.left) x = area.left;
    if (y + h > area.bottom) y = area.bottom - h;
    if (y < area.top) y = area.top;
    ::SetWindowPos(m_hWnd, nullptr, x, y, w, h, (sized ? 0 : SWP_NOSIZE) | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CWindowWnd::SetIcon(UINT nRes)
{
    HINSTANCE inst = CPaintManagerUI::GetResourceDll();
    auto big = static_cast<HICON>(::LoadImageW(inst, MAKEINTRESOURCEW(nRes), IMAGE_ICON, ::GetSystemMetrics(SM_CXICON),
                                               ::GetSystemMetrics(SM_CYICON), LR_DEFAULTCOLOR));
    if (big) SendMessage(WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(big));
    auto small = static_cast<HICON>(::LoadImageW(inst, MAKEINTRESOURCEW(nRes), IMAGE_ICON, ::GetSystemMetrics(SM_CXSMICON),
                                                 ::GetSystemMetrics(SM_CYSMICON), LR_DEFAULTCOLOR));
    if (small) SendMessage(WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small));
}

LRESULT CWindowWnd::SendMessage(UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    return ::SendMessage(m_hWnd, uMsg, wParam, lParam);
}

LRESULT CWindowWnd::PostMessage(UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    return ::PostMessage(m_hWnd, uMsg, wParam, lParam);
}

void CWindowWnd::ResizeClient(int cx, int cy)
{
    RECT rc;
    if (!::GetClientRect(m_hWnd, &rc)) return;
    if (cx != -1) rc.right = cx;
    if (cy != -1) rc.bottom = cy;
    if (!::AdjustWindowRectEx(&rc, static_cast<DWORD>(::GetWindowLong(m_hWnd, GWL_STYLE)),
                              !(::GetWindowLong(m_hWnd, GWL_STYLE) & WS_CHILD) && ::GetMenu(m_hWnd) != nullptr,
                              static_cast<DWORD>(::GetWindowLong(m_hWnd, GWL_EXSTYLE))))
        return;
    ::SetWindowPos(m_hWnd, nullptr, 0, 0, rc.right - rc.left, rc.bottom - rc.top, SWP_NOZORDER | SWP_NOMOVE | SWP_NOACTIVATE);
}

void CWindowWnd::OnDpiChanged(UINT dpi)
{
    if (!dpi) return;
    SetDpi(dpi);
    SetScaleFactor(CHighDpi::CalculateScaleFactor(dpi));
}

LRESULT CWindowWnd::HandleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    return ::CallWindowProc(m_OldWndProc, m_hWnd, uMsg, wParam, lParam);
}

// Both window procedures: our own classes keep the object in the window's
// user data, superclassed and subclassed windows in a property.
static CWindowWnd* AttachedObject(HWND hWnd, UINT uMsg, LPARAM lParam, bool inProp)
{
    if (uMsg == WM_NCCREATE) {
        auto pThis = static_cast<CWindowWnd*>(reinterpret_cast<LPCREATESTRUCT>(lParam)->lpCreateParams);
        if (inProp) ::SetPropW(hWnd, kPropName, pThis);
        else ::SetWindowLongPtr(hWnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(pThis));
        return pThis;
    }
    if (inProp) return static_cast<CWindowWnd*>(::GetPropW(hWnd, kPropName));
    return reinterpret_cast<CWindowWnd*>(::GetWindowLongPtr(hWnd, GWLP_USERDATA));
}

LRESULT CWindowWnd::Route(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam, bool inProp)
{
    CWindowWnd* pThis = AttachedObject(hWnd, uMsg, lParam, inProp);
    if (!pThis) return ::DefWindowProc(hWnd, uMsg, wParam, lParam);
    if (uMsg == WM_NCCREATE) pThis->m_hWnd = hWnd;
    if (uMsg != WM_NCDESTROY) return pThis->HandleMessage(uMsg, wParam, lParam);
    // The object is told last and may delete itself there.
    LRESULT lRes = ::CallWindowProc(pThis->m_OldWndProc, hWnd, uMsg, wParam, lParam);
    if (inProp) ::RemovePropW(hWnd, kPropName);
    else ::SetWindowLongPtr(hWnd, GWLP_USERDATA, 0);
    if (pThis->m_bSubclassed) pThis->Unsubclass();
    pThis->m_hWnd = nullptr;
    // Wake a modal loop that waits in GetMessage for a window now gone.
    if (pThis->m_pModalResult) ::PostThreadMessage(::GetCurrentThreadId(), WM_NULL, 0, 0);
    pThis->m_pModalResult = nullptr;
    pThis->OnFinalMessage(hWnd);
    return lRes;
}

LRESULT CALLBACK CWindowWnd::__WndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    return Route(hWnd, uMsg, wParam, lParam, false);
}

LRESULT CALLBACK CWindowWnd::__ControlProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    return Route(hWnd, uMsg, wParam, lParam, true);
}

} // namespace DuiLib

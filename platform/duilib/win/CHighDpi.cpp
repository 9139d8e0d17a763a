#include "UIlib.h"

namespace DuiLib {

namespace {
UINT g_testDpi = 0;

// GetDpiForWindow and GetDpiForMonitor are newer than the systems we must
// start on: looked up at run time, with the screen DC's DPI as fall-back.
typedef UINT(WINAPI* PFNGETDPIFORWINDOW)(HWND);
typedef HRESULT(WINAPI* PFNGETDPIFORMONITOR)(HMONITOR, int, UINT*, UINT*);

UINT ScreenDpi()
{
    HDC dc = ::GetDC(nullptr);
    UINT dpi = dc ? static_cast<UINT>(::GetDeviceCaps(dc, LOGPIXELSX)) : 96;
    if (dc) ::ReleaseDC(nullptr, dc);
    return dpi ? dpi : 96;
}

UINT MonitorDpi(HMONITOR mon)
{
    static PFNGETDPIFORMONITOR pfn = [] {
        HMODULE shcore = ::LoadLibraryW(L"shcore.dll");
        return shcore ? reinterpret_cast<PFNGETDPIFORMONITOR>(::GetProcAddress(shcore, "GetDpiForMonitor")) : nullptr;
    }();
    UINT x = 0, y = 0;
    if (pfn && mon && SUCCEEDED(pfn(mon, 0, &x, &y)) && x) return x;
    return ScreenDpi();
}

UINT FactorOf(IScalable* p) { return p ? p->GetScaleFactor() : CHighDpi::GetInitalScaleFactor(); }
} // namespace

UINT CHighDpi::GetInitalDpi() { return g_testDpi ? g_testDpi : ScreenDpi(); }
UINT CHighDpi::GetInitalScaleFactor() { return CalculateScaleFactor(GetInitalDpi()); }
void CHighDpi::SetInitalDpiForTest(UINT dpi) { g_testDpi = dpi; }

bool CHighDpi::IsIdenticalScale(IScalable* a, IScalable* b)
{
    return FactorOf(a) == FactorOf(b);
}

bool CHighDpi::IsPerMonitorDpiAwareness()
{
    typedef BOOL(WINAPI* PFN)(void*, void*);
    typedef void*(WINAPI* PFNCTX)();
    HMODULE user = ::GetModuleHandleW(L"user32.dll");
    auto getCtx = user ? reinterpret_cast<PFNCTX>(::GetProcAddress(user, "GetThreadDpiAwarenessContext")) : nullptr;
    auto equal = user ? reinterpret_cast<PFN>(::GetProcAddress(user, "AreDpiAwarenessContextsEqual")) : nullptr;
    if (!getCtx || !equal) return false;
    void* ctx = getCtx();
    return equal(ctx, reinterpret_cast<void*>(-3)) || equal(ctx, reinterpret_cast<void*>(-4));
}

int CHighDpi::ToPixel(int logical, IScalable* p) { return ToPixelByFactor(logical, FactorOf(p)); }
int CHighDpi::ToLogic(int pixel, IScalable* p) { return ToLogicByFactor(pixel, FactorOf(p)); }

void CHighDpi::ToPixel(RECT& rc, IScalable* p)
{
    rc = {ToPixel(rc.left, p), ToPixel(rc.top, p), ToPixel(rc.right, p), ToPixel(rc.bottom, p)};
}

void CHighDpi::ToLogic(RECT& rc, IScalable* p)
{
    rc = {ToLogic(rc.left, p), ToLogic(rc.top, p), ToLogic(rc.right, p), ToLogic(rc.bottom, p)};
}

void CHighDpi::ToPixel(SIZE& sz, IScalable* p) { sz = {ToPixel(sz.cx, p), ToPixel(sz.cy, p)}; }
void CHighDpi::ToLogic(SIZE& sz, IScalable* p) { sz = {ToLogic(sz.cx, p), ToLogic(sz.cy, p)}; }
void CHighDpi::ToPixel(POINT& pt, IScalable* p) { pt = {ToPixel(pt.x, p), ToPixel(pt.y, p)}; }
void CHighDpi::ToLogic(POINT& pt, IScalable* p) { pt = {ToLogic(pt.x, p), ToLogic(pt.y, p)}; }

int CHighDpi::ConvertPixel(int value, UINT fromDpi, UINT toDpi)
{
    if (!fromDpi || !toDpi || fromDpi == toDpi) return value;
    return MulDiv(value, static_cast<int>(toDpi), static_cast<int>(fromDpi));
}

void CHighDpi::ConvertPixel(RECT& rc, UINT fromDpi, UINT toDpi)
{
    rc = {ConvertPixel(rc.left, fromDpi, toDpi), ConvertPixel(rc.top, fromDpi, toDpi),
          ConvertPixel(rc.right, fromDpi, toDpi), ConvertPixel(rc.bottom, fromDpi, toDpi)};
}

UINT CHighDpi::GetDpiFromRect(const RECT& rc)
{
    if (g_testDpi) return g_testDpi;
    return MonitorDpi(::MonitorFromRect(&rc, MONITOR_DEFAULTTONEAREST));
}

UINT CHighDpi::GetDpiFromWindow(HWND hWnd)
{
    if (g_testDpi) return g_testDpi;
    HMODULE user = ::GetModuleHandleW(L"user32.dll");
    auto pfn = user ? reinterpret_cast<PFNGETDPIFORWINDOW>(::GetProcAddress(user, "GetDpiForWindow")) : nullptr;
    if (pfn && hWnd) {
        UINT dpi = pfn(hWnd);
        if (dpi) return dpi;
    }
    return hWnd ? MonitorDpi(::MonitorFromWindow(hWnd, MONITOR_DEFAULTTONEAREST)) : ScreenDpi();
}

BOOL CHighDpi::ClientToScreenHdpi(HWND hWnd, POINT* ppt, IScalable* p)
{
    if (!ppt) return FALSE;
    POINT pt = *ppt;
    ToPixel(pt, p);
    if (!::ClientToScreen(hWnd, &pt)) return FALSE;
    ToLogic(pt, p);
    *ppt = pt;
    return TRUE;
}

BOOL CHighDpi::ScreenToClientHdpi(HWND hWnd, POINT* ppt, IScalable* p)
{
    if (!ppt) return FALSE;
    POINT pt = *ppt;
    ToPixel(pt, p);
    if (!::ScreenToClient(hWnd, &pt)) return FALSE;
    ToLogic(pt, p);
    *ppt = pt;
    return TRUE;
}

BOOL CHighDpi::GetWindowRectHdpi(HWND hWnd, RECT* prc, IScalable* p)
{
    if (!prc || !::GetWindowRect(hWnd, prc)) return FALSE;
    ToLogic(*prc, p);
    return TRUE;
}

BOOL CHighDpi::GetClientRectHdpi(HWND hWnd, RECT* prc, IScalable* p)
{
    if (!prc || !::GetClientRect(hWnd, prc)) return FALSE;
    ToLogic(*prc, p);
    return TRUE;
}

BOOL CHighDpi::SetWindowPosHdpi(HWND hWnd, HWND hWndInsertAfter, const RECT& rcLogic, UINT flags, IScalable* p)
{
    RECT rc = rcLogic;
    ToPixel(rc, p);
    return ::SetWindowPos(hWnd, hWndInsertAfter, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top, flags);
}

BOOL CHighDpi::MoveWindowHdpi(HWND hWnd, const RECT& rcLogic, BOOL bRepaint, IScalable* p)
{
    RECT rc = rcLogic;
    ToPixel(rc, p);
    return ::MoveWindow(hWnd, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top, bRepaint);
}

BOOL CHighDpi::AdjustWindowRectExHdpi(RECT* prc, DWORD style, BOOL bMenu, DWORD exStyle, IScalable* p)
{
    if (!prc) return FALSE;
    RECT rc = *prc;
    ToPixel(rc, p);
    if (!::AdjustWindowRectEx(&rc, style, bMenu, exStyle)) return FALSE;
    ToLogic(rc, p);
    *prc = rc;
    return TRUE;
}

BOOL CHighDpi::GetPrimaryScreenRectHdpi(RECT* prc, bool bWorkArea, IScalable* p)
{
    POINT origin = {0, 0};
    MONITORINFO mi = {sizeof(mi)};
    if (!prc || !::GetMonitorInfo(::MonitorFromPoint(origin, MONITOR_DEFAULTTOPRIMARY), &mi)) return FALSE;
    *prc = bWorkArea ? mi.rcWork : mi.rcMonitor;
    ToLogic(*prc, p);
    return TRUE;
}

BOOL CHighDpi::GetNearScreenRectByRectHdpi(const RECT& rc, RECT* prcScreen, bool bWorkArea, IScalable* p)
{
    RECT px = rc;
    ToPixel(px, p);
    MONITORINFO mi = {sizeof(mi)};
    if (!prcScreen || !::GetMonitorInfo(::MonitorFromRect(&px, MONITOR_DEFAULTTONEAREST), &mi)) return FALSE;
    *prcScreen = bWorkArea ? mi.rcWork : mi.rcMonitor;
    ToLogic(*prcScreen, p);
    return TRUE;
}

void CHighDpi::FitWindowRectHdpi(RECT& rc, IScalable* p)
{
    RECT screen;
    if (!GetNearScreenRectByRectHdpi(rc, &screen, true, p)) return;
    int w = rc.right - rc.left, h = rc.bottom - rc.top;
    if (rc.right > screen.right) OffsetRect(&rc, screen.right - rc.right, 0);
    if (rc.bottom > screen.bottom) OffsetRect(&rc, 0, screen.bottom - rc.bottom);
    if (rc.left < screen.left) { rc.left = screen.left; rc.right = rc.left + w; }
    if (rc.top < screen.top) { rc.top = screen.top; rc.bottom = rc.top + h; }
}

HFONT CHighDpi::CreateFontIndirectHdpi(const LOGFONT* plf, IScalable* p)
{
    if (!plf) return nullptr;
    LOGFONT lf = *plf;
    lf.lfHeight = ToPixel(lf.lfHeight, p);
    return ::CreateFontIndirect(&lf);
}

HICON CHighDpi::LoadIconHighDpi(HINSTANCE hInst, UINT id, bool bLarge, UINT dpi)
{
    int base = bLarge ? ::GetSystemMetrics(SM_CXICON) : ::GetSystemMetrics(SM_CXSMICON);
    int size = ConvertPixel(base, 96, dpi ? dpi : 96);
    return static_cast<HICON>(::LoadImageW(hInst, MAKEINTRESOURCEW(id), IMAGE_ICON, size, size, LR_DEFAULTCOLOR));
}

void CHighDpi::SetPositionFlag(IWindowPositionFlag* p, const RECT* prc, UINT flags)
{
    (void)prc; (void)flags;
    if (p) p->SetRepositionFlag(true);
}

void CHighDpi::RestorePositionFlag(IWindowPositionFlag* p)
{
    if (p) p->SetRepositionFlag(false);
}

} // namespace DuiLib

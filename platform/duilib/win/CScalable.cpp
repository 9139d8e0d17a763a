#include "UIlib.h"

namespace DuiLib {

CScalable::CScalable() : m_uScaleFactor(CHighDpi::GetInitalScaleFactor()), m_uDpi(CHighDpi::GetInitalDpi()) {}

BOOL CScalable::GetWindowRectHdpi(HWND hWnd, RECT* prc) { return CHighDpi::GetWindowRectHdpi(hWnd, prc, this); }
BOOL CScalable::GetClientRectHdpi(HWND hWnd, RECT* prc) { return CHighDpi::GetClientRectHdpi(hWnd, prc, this); }
BOOL CScalable::ClientToScreenHdpi(HWND hWnd, POINT* ppt) { return CHighDpi::ClientToScreenHdpi(hWnd, ppt, this); }

BOOL CScalable::GetNearScreenRectByPointHdpi(POINT pt, RECT* prcScreen, bool bWorkArea)
{
    RECT rc = {pt.x, pt.y, pt.x + 1, pt.y + 1};
    return CHighDpi::GetNearScreenRectByRectHdpi(rc, prcScreen, bWorkArea, this);
}

HFONT CScalable::CreateFontIndirectHdpi(const LOGFONT* plf) { return CHighDpi::CreateFontIndirectHdpi(plf, this); }

SIZE CScalable::GetTextSizeGDI(LPCTSTR text, HFONT hFont, UINT format)
{
    SIZE sz = {0, 0};
    if (!text) return sz;
    HDC dc = ::GetDC(nullptr);
    HGDIOBJ old = hFont ? ::SelectObject(dc, hFont) : nullptr;
    RECT rc = {0, 0, 9999, 9999};
    ::DrawTextW(dc, text, -1, &rc, format | DT_CALCRECT);
    if (old) ::SelectObject(dc, old);
    ::ReleaseDC(nullptr, dc);
    sz.cx = rc.right - rc.left;
    sz.cy = rc.bottom - rc.top;
    return sz;
}

} // namespace DuiLib

#include "UIlib.h"
#include "core/PaintManagerInternal.h"
#include "render/DibSection.h"

namespace DuiLib {

void PaintManagerInternal::RestoreOpaqueAlpha(DWORD* pixels, size_t count)
{
    for (size_t i = 0; i < count; ++i)
        if ((pixels[i] >> 24) == 0 && (pixels[i] & 0x00FFFFFF) != 0) pixels[i] |= 0xFF000000;
}

void CPaintManagerUI::PaintLayeredBits(HDC hDC, DWORD* pixels, const RECT& rcClient)
{
    PaintTo(hDC, rcClient);
    ::GdiFlush();
    PaintManagerInternal::RestoreOpaqueAlpha(pixels, static_cast<size_t>(rcClient.right - rcClient.left) *
                                                         static_cast<size_t>(rcClient.bottom - rcClient.top));
}

bool CPaintManagerUI::PushesLayered() const
{
    return m_bLayered && m_hWndPaint && (::GetWindowLong(m_hWndPaint, GWL_EXSTYLE) & WS_EX_LAYERED);
}

void CPaintManagerUI::RequestLayeredPush()
{
    if (m_bLayeredPushPending || !PushesLayered()) return;
    m_bLayeredPushPending = true;
    if (m_bAsyncPosted) return;
    m_bAsyncPosted = ::PostMessage(m_hWndPaint, GetAsyncMessage(), 0, 0) != FALSE;
    if (!m_bAsyncPosted) m_bLayeredPushPending = false;
}

// Windows with a transparent background ("bktrans") are painted whole into
// a 32-bit bitmap and handed to UpdateLayeredWindow with per-pixel alpha.
bool CPaintManagerUI::PaintLayered()
{
    PAINTSTRUCT ps;
    ::BeginPaint(m_hWndPaint, &ps);
    ::EndPaint(m_hWndPaint, &ps);
    m_uInvalidPass = 0;
    PushLayered();
    return true;
}

void CPaintManagerUI::PushLayered()
{
    m_bLayeredPushPending = false;
    if (!m_hWndPaint || !::IsWindowVisible(m_hWndPaint)) return;
    RECT rcWnd, rcClient;
    ::GetWindowRect(m_hWndPaint, &rcWnd);
    ::GetClientRect(m_hWndPaint, &rcClient);
    int w = rcClient.right, h = rcClient.bottom;
    if (w <= 0 || h <= 0) return;
    HDC screen = ::GetDC(nullptr);
    HDC mem = ::CreateCompatibleDC(screen);
    void* bits = nullptr;
    HBITMAP dib = CreateDib32(mem, w, h, &bits);
    if (dib) {
        HGDIOBJ old = ::SelectObject(mem, dib);
        PaintLayeredBits(mem, static_cast<DWORD*>(bits), rcClient);
        POINT dst = {rcWnd.left, rcWnd.top}, src = {0, 0};
        SIZE size = {w, h};
        BLENDFUNCTION bf = {AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
        ::UpdateLayeredWindow(m_hWndPaint, screen, &dst, &size, mem, &src, 0, &bf, ULW_ALPHA);
        ::SelectObject(mem, old);
        ::DeleteObject(dib);
    }
    ::DeleteDC(mem);
    ::ReleaseDC(nullptr, screen);
}

} // namespace DuiLib

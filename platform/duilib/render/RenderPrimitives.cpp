#include <algorithm>
#include "UIlib.h"
#include <gdiplus.h>
#include <cstdarg>
#include "render/DibSection.h"

namespace DuiLib {

namespace {
IRenderRecorder* g_recorder = nullptr;

COLORREF ToColorRef(DWORD argb)
{
    return RGB((argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF);
}

// A tile of one premultiplied colour, kept for the next translucent fill
// (UI thread): blended unstretched, piece by piece. A 1x1 pixel stretched
// over the rectangle costs a stretched copy of the whole rectangle first.
class CBlendTile {
public:
    ~CBlendTile()
    {
        if (m_bmp) ::DeleteObject(m_bmp);
    }
    HBITMAP For(HDC hDC, DWORD premultiplied)
    {
        if (!m_bmp) {
            m_bmp = CreateDib32(hDC, kSide, kSide, reinterpret_cast<void**>(&m_bits));
            if (!m_bmp) return nullptr;
            m_filled = false;
        }
        if (!m_filled || m_colour != premultiplied) {
            ::GdiFlush();
            std::fill(m_bits, m_bits + kSide * kSide, premultiplied);
            m_colour = premultiplied;
            m_filled = true;
        }
        return m_bmp;
    }
    static constexpr int kSide = 128;

private:
    HBITMAP m_bmp = nullptr;
    DWORD* m_bits = nullptr;
    DWORD m_colour = 0;
    bool m_filled = false;
};

void BlendColor(HDC hDC, const RECT& rc, DWORD argb)
{
    BYTE a = static_cast<BYTE>(argb >> 24);
    BYTE r = static_cast<BYTE>(((argb >> 16) & 0xFF) * a / 255);
    BYTE g = static_cast<BYTE>(((argb >> 8) & 0xFF) * a / 255);
    BYTE b = static_cast<BYTE>((argb & 0xFF) * a / 255);
    static thread_local CBlendTile tile;
    HBITMAP bmp = tile.For(hDC, (static_cast<DWORD>(a) << 24) | (r << 16) | (g << 8) | b);
    if (!bmp) return;
    // Only the part that can show is blended.
    RECT clip = {}, part = rc;
    if (::GetClipBox(hDC, &clip) != ERROR && !::IntersectRect(&part, &rc, &clip)) return;
    HDC mem = ::CreateCompatibleDC(hDC);
    HGDIOBJ old = ::SelectObject(mem, bmp);
    BLENDFUNCTION bf = {AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    const int side = CBlendTile::kSide;
    for (LONG y = part.top; y < part.bottom; y += side) {
        const int h = static_cast<int>((std::min)(static_cast<LONG>(side), part.bottom - y));
        for (LONG x = part.left; x < part.right; x += side) {
            const int w = static_cast<int>((std::min)(static_cast<LONG>(side), part.right - x));
            ::AlphaBlend(hDC, x, y, w, h, mem, 0, 0, w, h, bf);
        }
    }
    ::SelectObject(mem, old);
    ::DeleteDC(mem);
}
} // namespace

void CRenderEngine::SetRecorder(IRenderRecorder* p) { g_recorder = p; }
IRenderRecorder* CRenderEngine::GetRecorder() { return g_recorder; }

void CRenderEngine::Record(LPCTSTR fmt, ...)
{
    if (!g_recorder) return;
    wchar_t buf[1024];
    va_list args;
    va_start(args, fmt);
    _vsnwprintf(buf, 1023, fmt, args);
    va_end(args);
    buf[1023] = 0;
    g_recorder->Record(buf);
}

bool CRenderRecorder::Contains(LPCTSTR part) const
{
    for (auto& l : lines)
        if (l.find(part) != std::wstring::npos) return true;
    return false;
}

void CRenderEngine::DrawColor(HDC hDC, const RECT& rc, DWORD color)
{
    Record(L"color %ld,%ld,%ld,%ld #%08X", rc.left, rc.top, rc.right, rc.bottom, color);
    if ((color >> 24) == 0 || ::IsRectEmpty(&rc)) return;
    if ((color >> 24) < 0xFF) {
        BlendColor(hDC, rc, color);
        return;
    }
    HBRUSH br = ::CreateSolidBrush(ToColorRef(color));
    ::FillRect(hDC, &rc, br);
    ::DeleteObject(br);
}

void CRenderEngine::DrawGradient(HDC hDC, const RECT& rc, DWORD dwFirst, DWORD dwSecond, bool bVertical, int nSteps)
{
    (void)nSteps;
    Record(L"gradient %ld,%ld,%ld,%ld #%08X #%08X", rc.left, rc.top, rc.right, rc.bottom, dwFirst, dwSecond);
    TRIVERTEX v[2] = {};
    v[0].x = rc.left; v[0].y = rc.top;
    v[0].Red = static_cast<COLOR16>(((dwFirst >> 16) & 0xFF) << 8);
    v[0].Green = static_cast<COLOR16>(((dwFirst >> 8) & 0xFF) << 8);
    v[0].Blue = static_cast<COLOR16>((dwFirst & 0xFF) << 8);
    v[1].x = rc.right; v[1].y = rc.bottom;
    v[1].Red = static_cast<COLOR16>(((dwSecond >> 16) & 0xFF) << 8);
    v[1].Green = static_cast<COLOR16>(((dwSecond >> 8) & 0xFF) << 8);
    v[1].Blue = static_cast<COLOR16>((dwSecond & 0xFF) << 8);
    GRADIENT_RECT gr = {0, 1};
    ::GradientFill(hDC, v, 2, &gr, 1, bVertical ? GRADIENT_FILL_RECT_V : GRADIENT_FILL_RECT_H);
}

void CRenderEngine::DrawLine(HDC hDC, const RECT& rc, int nSize, DWORD dwPenColor, int nStyle)
{
    Record(L"line %ld,%ld,%ld,%ld #%08X", rc.left, rc.top, rc.right, rc.bottom, dwPenColor);
    HPEN pen = ::CreatePen(nStyle, nSize, ToColorRef(dwPenColor));
    HGDIOBJ old = ::SelectObject(hDC, pen);
    ::MoveToEx(hDC, rc.left, rc.top, nullptr);
    ::LineTo(hDC, rc.right, rc.bottom);
    ::SelectObject(hDC, old);
    ::DeleteObject(pen);
}

void CRenderEngine::DrawRect(HDC hDC, const RECT& rc, int nSize, DWORD dwPenColor, int nStyle)
{
    Record(L"rect %ld,%ld,%ld,%ld #%08X", rc.left, rc.top, rc.right, rc.bottom, dwPenColor);
    HPEN pen = ::CreatePen(nStyle | PS_INSIDEFRAME, nSize, ToColorRef(dwPenColor));
    HGDIOBJ oldPen = ::SelectObject(hDC, pen);
    HGDIOBJ oldBrush = ::SelectObject(hDC, ::GetStockObject(HOLLOW_BRUSH));
    ::Rectangle(hDC, rc.left, rc.top, rc.right, rc.bottom);
    ::SelectObject(hDC, oldBrush);
    ::SelectObject(hDC, oldPen);
    ::DeleteObject(pen);
}

void CRenderEngine::DrawRoundRect(HDC hDC, const RECT& rc, int width, int height, int nSize, DWORD dwPenColor, int nStyle)
{
    Record(L"roundrect %ld,%ld,%ld,%ld #%08X", rc.left, rc.top, rc.right, rc.bottom, dwPenColor);
    HPEN pen = ::CreatePen(nStyle | PS_INSIDEFRAME, nSize, ToColorRef(dwPenColor));
    HGDIOBJ oldPen = ::SelectObject(hDC, pen);
    HGDIOBJ oldBrush = ::SelectObject(hDC, ::GetStockObject(HOLLOW_BRUSH));
    ::RoundRect(hDC, rc.left, rc.top, rc.right, rc.bottom, width, height);
    ::SelectObject(hDC, oldBrush);
    ::SelectObject(hDC, oldPen);
    ::DeleteObject(pen);
}

void CRenderEngine::DrawFocusIndicator(HDC hDC, const RECT& rc, DWORD color)
{
    Record(L"focus %ld,%ld,%ld,%ld", rc.left, rc.top, rc.right, rc.bottom);
    RECT r = rc;
    ::InflateRect(&r, -1, -1);
    DrawRect(hDC, r, 1, color, PS_DOT);
}

HBITMAP CRenderEngine::GenerateBitmap(CPaintManagerUI* pManager, const RECT& rc, DWORD dwFilterColor)
{
    int w = rc.right - rc.left, h = rc.bottom - rc.top;
    if (!pManager || w <= 0 || h <= 0) return nullptr;
    void* bits = nullptr;
    HDC mem = ::CreateCompatibleDC(pManager->GetPaintDC());
    HBITMAP bmp = CreateDib32(mem, w, h, &bits);
    if (!bmp) { ::DeleteDC(mem); return nullptr; }
    HGDIOBJ old = ::SelectObject(mem, bmp);
    ::SetViewportOrgEx(mem, -rc.left, -rc.top, nullptr);
    pManager->PaintTo(mem, rc);
    ::SetViewportOrgEx(mem, 0, 0, nullptr);
    if (dwFilterColor >> 24) DrawColor(mem, RECT{0, 0, w, h}, dwFilterColor);
    ::SelectObject(mem, old);
    ::DeleteDC(mem);
    return bmp;
}

} // namespace DuiLib

namespace DuiLib {

void CRenderEngine::SetupRoundRectPath(Gdiplus::GraphicsPath& path, float x, float y, float width, float height,
                                       float factor)
{
    path.Reset();
    if (width <= 0 || height <= 0) return;
    float diameter = 2 * factor * (width < height ? width : height);
    if (diameter <= 0) {
        path.AddRectangle(Gdiplus::RectF(x, y, width, height));
        return;
    }
    if (diameter > width) diameter = width;
    if (diameter > height) diameter = height;
    path.AddArc(x, y, diameter, diameter, 180, 90);
    path.AddArc(x + width - diameter, y, diameter, diameter, 270, 90);
    path.AddArc(x + width - diameter, y + height - diameter, diameter, diameter, 0, 90);
    path.AddArc(x, y + height - diameter, diameter, diameter, 90, 90);
    path.CloseFigure();
}

} // namespace DuiLib

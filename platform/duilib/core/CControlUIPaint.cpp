#include "UIlib.h"

namespace DuiLib {

void CControlUI::SetBkColor(DWORD c) { if (m_dwBackColor != c) { m_dwBackColor = c; Invalidate(); } }
void CControlUI::SetBkColor2(DWORD c) { if (m_dwBackColor2 != c) { m_dwBackColor2 = c; Invalidate(); } }
void CControlUI::SetBkColor3(DWORD c) { if (m_dwBackColor3 != c) { m_dwBackColor3 = c; Invalidate(); } }
void CControlUI::SetBorderColor(DWORD c) { if (m_dwBorderColor != c) { m_dwBorderColor = c; Invalidate(); } }
void CControlUI::SetFocusBorderColor(DWORD c) { if (m_dwFocusBorderColor != c) { m_dwFocusBorderColor = c; Invalidate(); } }

void CControlUI::SetBkImage(LPCTSTR pStrImage)
{
    if (m_sBkImage == (pStrImage ? pStrImage : L"")) return;
    m_sBkImage = pStrImage;
    Invalidate();
}

void CControlUI::SetForeImage(LPCTSTR pStrImage)
{
    if (m_sForeImage == (pStrImage ? pStrImage : L"")) return;
    m_sForeImage = pStrImage;
    Invalidate();
}

int CControlUI::GetBorderSize(bool bScaled) const { return bScaled ? Scale(m_nBorderSize) : m_nBorderSize; }

void CControlUI::SetBorderSize(int nSize, bool bLogical)
{
    m_nBorderSize = bLogical ? nSize : Unscale(nSize);
    Invalidate();
}

RECT CControlUI::GetBorderRect(bool bScaled) const { return bScaled ? ScaledRect(m_rcBorderSize) : m_rcBorderSize; }

void CControlUI::SetBorderSize(RECT rc, bool bLogical)
{
    m_rcBorderSize = bLogical ? rc : RECT{Unscale(rc.left), Unscale(rc.top), Unscale(rc.right), Unscale(rc.bottom)};
    Invalidate();
}

RECT CControlUI::GetFocusPadding(bool bScaled) const { return bScaled ? ScaledRect(m_rcFocusPadding) : m_rcFocusPadding; }

void CControlUI::SetFocusPadding(RECT rc, bool bLogical)
{
    m_rcFocusPadding = bLogical ? rc : RECT{Unscale(rc.left), Unscale(rc.top), Unscale(rc.right), Unscale(rc.bottom)};
    if (m_bFocused) Invalidate();
}

void CControlUI::SetOutlineFocus(bool b)
{
    if (m_bOutlineFocus == b) return;
    m_bOutlineFocus = b;
    if (m_bFocused) Invalidate();
}

void CControlUI::PaintOutlineFocus(HDC hDC)
{
    if (!m_bOutlineFocus || !m_bFocused || !IsEnabled()) return;
    const DWORD highContrast = IsHighContrastOn() ? GetHighContrastFocusFrameColor() : 0;
    if (highContrast) CRenderEngine::DrawFocusIndicator(hDC, GetFocusRect(), highContrast);
    else CRenderEngine::DrawFocusIndicator(hDC, GetFocusRect());
}

RECT CControlUI::GetFocusRect() const
{
    const RECT padding = GetFocusPadding(true);
    RECT rc = {m_rcItem.left + padding.left, m_rcItem.top + padding.top, m_rcItem.right - padding.right,
               m_rcItem.bottom - padding.bottom};
    // A padding larger than the control leaves an empty frame where it starts.
    if (rc.right < rc.left) rc.right = rc.left;
    if (rc.bottom < rc.top) rc.bottom = rc.top;
    return rc;
}

void CControlUI::SetBorderRound(SIZE cxy) { m_cxyBorderRound = cxy; Invalidate(); }
void CControlUI::SetBorderStyle(int nStyle) { m_nBorderStyle = nStyle; Invalidate(); }

bool CControlUI::DrawImage(HDC hDC, LPCTSTR pStrImage, LPCTSTR pStrModify)
{
    return CRenderEngine::DrawImageString(hDC, m_pManager, m_rcItem, m_rcItem, pStrImage, pStrModify);
}

void CControlUI::DoPaint(HDC hDC, const RECT& rcPaint)
{
    RECT rcTemp;
    if (!IntersectRect(&rcTemp, &rcPaint, &m_rcItem)) return;
    std::weak_ptr<int> life(m_life);
    if (!OnPaint(this) || life.expired()) return;
    PaintBkColor(hDC);
    PaintBkImage(hDC);
    PaintStatusImage(hDC);
    PaintForeImage(hDC);
    PaintText(hDC);
    PaintBorder(hDC);
    // A container draws it once its children are painted.
    if (!GetInterface(L"Container")) PaintOutlineFocus(hDC);
}

void CControlUI::PaintBkColor(HDC hDC)
{
    if (m_dwBackColor == 0) return;
    if (m_dwBackColor2 != 0) {
        if (m_dwBackColor3 != 0) {
            RECT rc = m_rcItem;
            rc.bottom = (rc.bottom + rc.top) / 2;
            CRenderEngine::DrawGradient(hDC, rc, GetAdjustColor(m_dwBackColor), GetAdjustColor(m_dwBackColor2), true, 8);
            rc.top = rc.bottom;
            rc.bottom = m_rcItem.bottom;
            CRenderEngine::DrawGradient(hDC, rc, GetAdjustColor(m_dwBackColor2), GetAdjustColor(m_dwBackColor3), true, 8);
        } else {
            CRenderEngine::DrawGradient(hDC, m_rcItem, GetAdjustColor(m_dwBackColor), GetAdjustColor(m_dwBackColor2), true, 16);
        }
        return;
    }
    if (m_dwBackColor >= 0xFF000000) CRenderEngine::DrawColor(hDC, m_rcItem, GetAdjustColor(m_dwBackColor));
    else CRenderEngine::DrawColor(hDC, m_rcItem, GetAdjustColor(m_dwBackColor));
}

void CControlUI::PaintBkImage(HDC hDC)
{
    if (!m_sBkImage.IsEmpty()) DrawImage(hDC, m_sBkImage);
}

void CControlUI::PaintStatusImage(HDC) {}

void CControlUI::PaintForeImage(HDC hDC)
{
    if (!m_sForeImage.IsEmpty()) DrawImage(hDC, m_sForeImage);
}

void CControlUI::PaintText(HDC) {}

void CControlUI::PaintBorder(HDC hDC)
{
    DWORD color = (m_bFocused && m_dwFocusBorderColor) ? m_dwFocusBorderColor : m_dwBorderColor;
    if (color == 0) return;
    RECT sides = GetBorderRect(true);
    if (sides.left || sides.top || sides.right || sides.bottom) {
        if (sides.left) CRenderEngine::DrawColor(hDC, {m_rcItem.left, m_rcItem.top, m_rcItem.left + sides.left, m_rcItem.bottom}, color);
        if (sides.top) CRenderEngine::DrawColor(hDC, {m_rcItem.left, m_rcItem.top, m_rcItem.right, m_rcItem.top + sides.top}, color);
        if (sides.right) CRenderEngine::DrawColor(hDC, {m_rcItem.right - sides.right, m_rcItem.top, m_rcItem.right, m_rcItem.bottom}, color);
        if (sides.bottom) CRenderEngine::DrawColor(hDC, {m_rcItem.left, m_rcItem.bottom - sides.bottom, m_rcItem.right, m_rcItem.bottom}, color);
        return;
    }
    int size = GetBorderSize(true);
    if (size <= 0) return;
    if (m_cxyBorderRound.cx > 0 || m_cxyBorderRound.cy > 0)
        CRenderEngine::DrawRoundRect(hDC, m_rcItem, Scale(m_cxyBorderRound.cx), Scale(m_cxyBorderRound.cy), size, color, m_nBorderStyle);
    else
        CRenderEngine::DrawRect(hDC, m_rcItem, size, color, m_nBorderStyle);
}

} // namespace DuiLib

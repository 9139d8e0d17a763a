#include "UIlib.h"
#include "CRoundButtonUI.h"

#include <gdiplus.h>

#include "core/UIParse.h"

namespace DuiLib {

DUI_REGISTER_CONTROL(L"RoundButton", CRoundButtonUI)

namespace {

void RoundPath(Gdiplus::GraphicsPath& path, const RECT& rc, float radius) {
    const float w = static_cast<float>(rc.right - rc.left - 1), h = static_cast<float>(rc.bottom - rc.top - 1);
    const float shorter = w < h ? w : h;
    CRenderEngine::SetupRoundRectPath(path, static_cast<float>(rc.left), static_cast<float>(rc.top), w, h,
                                      shorter > 0 ? radius / shorter : 0);
}

}  // namespace

LPVOID CRoundButtonUI::GetInterface(LPCTSTR pstrName) {
    if (pstrName && wcscmp(pstrName, L"RoundButton") == 0) return this;
    return CButtonUI::GetInterface(pstrName);
}

void CRoundButtonUI::SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue) {
    if (wcscmp(pstrName, L"roundbordercolor") == 0) m_dwRoundBorderColor = UIParse::Color(pstrValue);
    else if (wcscmp(pstrName, L"roundradius") == 0) m_nRadius = UIParse::Int(pstrValue);
    else CButtonUI::SetAttribute(pstrName, pstrValue);
    Invalidate();
}

DWORD CRoundButtonUI::GetStateBkColor() const {
    const DWORD state = CButtonUI::GetStateBkColor();
    return state ? state : m_dwBackColor;
}

void CRoundButtonUI::PaintStatusImage(HDC hDC) { PaintStateImages(hDC); }

int CRoundButtonUI::GetRadiusPixels() const {
    const int height = m_rcItem.bottom - m_rcItem.top;
    const int radius = m_nRadius > 0 ? Scale(m_nRadius) : height / 2;
    const int cap = (m_rcItem.right - m_rcItem.left < height ? m_rcItem.right - m_rcItem.left : height) / 2;
    return radius < cap ? radius : cap;
}

void CRoundButtonUI::PaintBkColor(HDC hDC) {
    DWORD colour = GetStateBkColor();
    if (!colour || m_rcItem.right <= m_rcItem.left || m_rcItem.bottom <= m_rcItem.top) return;
    if (IsHighContrastOn()) colour = GetHighContrastColor(IsEnabled() ? 4 : 3);
    Gdiplus::Graphics graphics(hDC);
    graphics.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
    Gdiplus::GraphicsPath path;
    RoundPath(path, m_rcItem, static_cast<float>(GetRadiusPixels()));
    Gdiplus::SolidBrush brush{Gdiplus::Color(colour)};
    graphics.FillPath(&brush, &path);
}

void CRoundButtonUI::PaintBorder(HDC hDC) {
    if (m_dwRoundBorderColor) {
        Gdiplus::Graphics graphics(hDC);
        graphics.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
        Gdiplus::GraphicsPath path;
        RoundPath(path, m_rcItem, static_cast<float>(GetRadiusPixels()));
        Gdiplus::Pen pen(Gdiplus::Color(m_dwRoundBorderColor), 1.0f);
        graphics.DrawPath(&pen, &path);
    }
    if (IsFocused() && IsEnabled() && m_pManager && m_pManager->IsFocusIndicatorVisible())
        CRenderEngine::DrawFocusIndicator(hDC, m_rcItem);
}

}  // namespace DuiLib

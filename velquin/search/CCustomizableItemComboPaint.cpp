// The customizable combo: state image, text, border and chevron.
#include <gdiplus.h>

#include "search/CCustomizableItemComboUI.h"
#include "utils/UIFileUtils.h"

void CCustomizableItemComboUI::DoPaint(HDC hDC, const RECT& rcPaint) {
    RECT clip;
    if (!::IntersectRect(&clip, &rcPaint, &m_rcItem)) return;
    // The rows paint in the drop-down, never on the combo's face.
    PaintBkColor(hDC);
    PaintBkImage(hDC);
    PaintStateImage(hDC);
    PaintComboText(hDC);
    PaintComboBorder(hDC);
}

void CCustomizableItemComboUI::PaintStateImage(HDC hDC) {
    if (IsFocused()) m_uButtonState |= UISTATE_FOCUSED;
    else m_uButtonState &= ~UISTATE_FOCUSED;
    if (!IsEnabled()) m_uButtonState |= UISTATE_DISABLED;
    else m_uButtonState &= ~UISTATE_DISABLED;
    int state = 0;
    if (m_uButtonState & UISTATE_DISABLED) state = 4;
    else if (m_uButtonState & 0x10) state = 2;
    else if (m_uButtonState & UISTATE_HOT) state = 1;
    else if (m_uButtonState & UISTATE_FOCUSED) state = 3;
    const bool empty = m_bEmptyImagesEnabled && GetCount() == 0 && !m_sEmptyImages[state].IsEmpty();
    const DuiLib::CDuiString& image = empty ? m_sEmptyImages[state] : m_sStateImages[state];
    if (!image.IsEmpty()) DrawImage(hDC, image);
    if (!m_sForeImageAttr.IsEmpty() && !DrawImage(hDC, m_sForeImageAttr)) m_sForeImageAttr.Empty();
}

void CCustomizableItemComboUI::PaintComboText(HDC hDC) {
    if (GetCount() == 0 || !m_pManager) return;
    DuiLib::CControlUI* row = GetItemAt(m_iCurSel);
    if (!row) return;
    RECT rc = m_rcItem;
    rc.left += Scale(m_rcTextPadding.left);
    rc.top += Scale(m_rcTextPadding.top);
    rc.right -= Scale(m_rcTextPadding.right);
    rc.bottom -= Scale(m_rcTextPadding.bottom);
    DWORD colour = !IsEnabled() ? m_dwDisabledTextColor : (m_uButtonState & 0x10) ? m_dwPushedTextColor : m_dwTextColor;
    if (IsHighContrastOn()) colour = GetHighContrastColor(IsEnabled() ? 0 : 3);
    DuiLib::CRenderEngine::DrawText(hDC, m_pManager, rc, row->GetText(), colour, m_iFont,
                                    DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS);
}

void CCustomizableItemComboUI::PaintComboBorder(HDC hDC) {
    if (IsHighContrastOn() && m_bHighContrastBorder) {
        const bool hot = IsEnabled() && (m_uButtonState & UISTATE_HOT);
        DuiLib::CRenderEngine::DrawRect(hDC, m_rcItem, Scale(2), GetHighContrastColor(hot ? 1 : 0));
        if (GetCount() > 0) {
            RECT area = m_rcItem;
            area.right -= Scale(m_rcTextPadding.right) / 2;
            PaintChevron(hDC, area);
        }
    } else {
        CContainerUI::PaintBorder(hDC);
        if (!m_sArrowImage.IsEmpty()) DrawImage(hDC, m_sArrowImage);
    }
    if (IsFocused() && IsEnabled()) DuiLib::CRenderEngine::DrawFocusIndicator(hDC, m_rcItem);
}

void CCustomizableItemComboUI::PaintChevron(HDC hDC, const RECT& area) {
    EnsureGdiplusStarted();
    const float scale = static_cast<float>(GetScaleFactor() ? GetScaleFactor() : 100);
    const float halfWidth = scale * 4.6f / 100, halfHeight = scale * 2.6f / 100, pen = scale * 1.6f / 100;
    const float height = static_cast<float>(area.bottom - area.top);
    const float cx = static_cast<float>(area.right) - height / 2, cy = static_cast<float>(area.bottom) - height / 2;
    Gdiplus::Graphics graphics(hDC);
    graphics.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
    Gdiplus::Pen stroke(Gdiplus::Color(IsHighContrastOn() ? GetHighContrastColor(0) : 0xFF232333), pen);
    const Gdiplus::PointF points[3] = {{cx - halfWidth, cy - halfHeight}, {cx, cy + halfHeight},
                                       {cx + halfWidth, cy - halfHeight}};
    graphics.DrawLines(&stroke, points, 3);
}

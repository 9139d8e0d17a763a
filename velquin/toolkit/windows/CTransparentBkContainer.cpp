#include "windows/CTransparentBkContainer.h"

void CTransparentBkContainer::DoPaint(HDC dc, const RECT& paint) {
    RECT visible;
    if (!::IntersectRect(&visible, &paint, &m_rcItem)) return;
    if (DuiLib::HighContrastSupportAndModeON()) {
        CVerticalLayoutUI::DoPaint(dc, paint);
        return;
    }
    if (owner_) owner_->PaintBackground(dc, paint);
    PaintChildren(dc, paint);
    if (m_pManager && m_pManager->IsFocusIndicatorVisible() && IsFocused() && IsEnabled()) {
        DuiLib::CRenderEngine::DrawFocusIndicator(dc, m_rcItem);
    }
}

#include "meetings/schedule/CVerticalLayoutUIWithFocusBorder.h"

void CVerticalLayoutUIWithFocusBorder::PaintBorder(HDC hDC) {
    if (GetBorderSize() > 0) DuiLib::CRenderEngine::DrawFocusIndicator(hDC, m_rcItem);
}

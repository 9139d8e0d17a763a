#include "UIlib.h"

namespace DuiLib {

RECT CSeparatorDrag::ThumbRect(const RECT& rc, int sep, bool horizontal)
{
    if (horizontal) {
        if (sep >= 0) return RECT{rc.right - sep, rc.top, rc.right, rc.bottom};
        return RECT{rc.left, rc.top, rc.left - sep, rc.bottom};
    }
    if (sep >= 0) return RECT{rc.left, rc.bottom - sep, rc.right, rc.bottom};
    return RECT{rc.left, rc.top, rc.right, rc.top - sep};
}

bool CSeparatorDrag::HandleEvent(CControlUI* layout, int sepLogical, bool horizontal, TEventUI& event)
{
    if (sepLogical == 0 || !layout->IsEnabled()) return false;
    RECT thumb = ThumbRect(layout->GetPos(), layout->Scale(sepLogical), horizontal);
    switch (event.Type) {
    case UIEVENT_BUTTONDOWN:
        if (!PtInRect(&thumb, event.ptMouse)) return false;
        m_bDragging = true;
        m_ptLastMouse = event.ptMouse;
        m_rcNewPos = layout->GetPos();
        return true;
    case UIEVENT_BUTTONUP:
        if (!m_bDragging) return false;
        m_bDragging = false;
        return true;
    case UIEVENT_MOUSEMOVE: {
        if (!m_bDragging) return false;
        int moved = horizontal ? event.ptMouse.x - m_ptLastMouse.x : event.ptMouse.y - m_ptLastMouse.y;
        m_ptLastMouse = event.ptMouse;
        LONG& lead = horizontal ? m_rcNewPos.left : m_rcNewPos.top;
        LONG& trail = horizontal ? m_rcNewPos.right : m_rcNewPos.bottom;
        int size = trail - lead + (sepLogical >= 0 ? moved : -moved);
        int lo = horizontal ? layout->GetMinWidth(true) : layout->GetMinHeight(true);
        int hi = horizontal ? layout->GetMaxWidth(true) : layout->GetMaxHeight(true);
        size = size < lo ? lo : (size > hi ? hi : size);
        if (sepLogical >= 0) trail = lead + size;
        else lead = trail - size;
        const int before = horizontal ? layout->GetFixedWidth() : layout->GetFixedHeight();
        if (horizontal) layout->SetFixedWidth(size, false);
        else layout->SetFixedHeight(size, false);
        // Whoever keeps the size (a pane width saved for the next start)
        // hears of each change the drag makes.
        const int after = horizontal ? layout->GetFixedWidth() : layout->GetFixedHeight();
        if (after != before && layout->GetManager()) layout->GetManager()->SendNotify(layout, L"sep_area_drag");
        return true;
    }
    case UIEVENT_SETCURSOR:
        if (!PtInRect(&thumb, event.ptMouse)) return false;
        ::SetCursor(::LoadCursor(nullptr, horizontal ? IDC_SIZEWE : IDC_SIZENS));
        return true;
    default:
        return false;
    }
}

} // namespace DuiLib

#pragma once
#include <windows.h>
#include "UIDefine.h"

namespace DuiLib {

class CControlUI;

// The draggable separator band of a stacking layout: dragging it changes the
// layout's own fixed width (horizontal) or height (vertical), within its
// minimum and maximum.
class CSeparatorDrag {
public:
    // Band inside rc: `sep` pixels wide at the trailing edge, or at the
    // leading edge when negative.
    static RECT ThumbRect(const RECT& rc, int sep, bool horizontal);
    // Runs a mouse event for `layout`; true when the separator took it.
    bool HandleEvent(CControlUI* layout, int sepLogical, bool horizontal, TEventUI& event);
    bool IsDragging() const { return m_bDragging; }
    const RECT& NewPos() const { return m_rcNewPos; }
private:
    bool m_bDragging = false;
    POINT m_ptLastMouse = {0, 0};
    RECT m_rcNewPos = {0, 0, 0, 0};
};

} // namespace DuiLib

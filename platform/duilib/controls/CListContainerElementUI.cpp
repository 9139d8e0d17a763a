#include "UIlib.h"
#include "core/UIParse.h"
#include "CListContainerElementUI.h"

namespace DuiLib {

DUI_REGISTER_CONTROL(L"ListContainerElement", CListContainerElementUI)

LPCTSTR CListContainerElementUI::GetClass() const { return L"ListContainerElementUI"; }

LPVOID CListContainerElementUI::GetInterface(LPCTSTR pstrName) {
    if (UIParse::SameName(pstrName, L"ListItem")) return static_cast<IListItemUI*>(this);
    if (UIParse::SameName(pstrName, L"ListContainerElement")) return this;
    return CHorizontalLayoutUI::GetInterface(pstrName);
}

void CListContainerElementUI::PaintBkColor(HDC hDC) {
    // The state colour of the row first, then the row's own background.
    m_core.PaintBk(hDC);
    CHorizontalLayoutUI::PaintBkColor(hDC);
}

void CListContainerElementUI::DoPaint(HDC hDC, const RECT& rcPaint) {
    RECT clip;
    if (!IntersectRect(&clip, &rcPaint, &m_rcItem)) return;
    std::weak_ptr<int> life(m_life);
    CHorizontalLayoutUI::DoPaint(hDC, rcPaint);
    if (!life.expired()) m_core.PaintLines(hDC);
}

}  // namespace DuiLib

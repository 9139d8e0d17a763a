#include "UIlib.h"
#include "core/UIParse.h"

namespace DuiLib {

DUI_REGISTER_CONTROL(L"VerticalLayout", CVerticalLayoutUI)

CVerticalLayoutUI::CVerticalLayoutUI() = default;

LPCTSTR CVerticalLayoutUI::GetClass() const { return L"VerticalLayoutUI"; }

LPVOID CVerticalLayoutUI::GetInterface(LPCTSTR pstrName)
{
    if (pstrName && wcscmp(pstrName, L"VerticalLayout") == 0) return this;
    return CContainerUI::GetInterface(pstrName);
}

void CVerticalLayoutUI::SetPos(RECT rc, bool bNeedInvalidate)
{
    CControlUI::SetPos(rc, bNeedInvalidate);
    LayoutStack(true);
}

SIZE CVerticalLayoutUI::EstimateSize(SIZE szAvailable, bool bScaled)
{
    return CContainerUI::EstimateSize(szAvailable, bScaled);
}

RECT CVerticalLayoutUI::GetThumbRect(bool bUseNew) const
{
    RECT rc = (m_bDragging && bUseNew) ? m_rcNewPos : m_rcItem;
    int w = Scale(m_iSepHeight);
    if (w >= 0) return RECT{rc.left, rc.bottom - w, rc.right, rc.bottom};
    return RECT{rc.left, rc.top, rc.right, rc.top - w};
}

void CVerticalLayoutUI::DoEvent(TEventUI& event)
{
    if (m_iSepHeight != 0 && IsEnabled()) {
        RECT thumb = GetThumbRect();
        if (event.Type == UIEVENT_BUTTONDOWN && PtInRect(&thumb, event.ptMouse)) {
            m_bDragging = true;
            m_ptLastMouse = event.ptMouse;
            m_rcNewPos = m_rcItem;
            return;
        }
        if (event.Type == UIEVENT_BUTTONUP && m_bDragging) {
            m_bDragging = false;
            return;
        }
        if (event.Type == UIEVENT_MOUSEMOVE && m_bDragging) {
            int dx = event.ptMouse.y - m_ptLastMouse.y;
            m_ptLastMouse = event.ptMouse;
            int width = m_rcNewPos.bottom - m_rcNewPos.top + (m_iSepHeight >= 0 ? dx : -dx);
            int minW = GetMinHeight(true), maxW = GetMaxHeight(true);
            if (width < minW) width = minW;
            if (width > maxW) width = maxW;
            if (m_iSepHeight >= 0) m_rcNewPos.bottom = m_rcNewPos.top + width;
            else m_rcNewPos.top = m_rcNewPos.bottom - width;
            SetFixedHeight(width, false);
            return;
        }
        if (event.Type == UIEVENT_SETCURSOR && PtInRect(&thumb, event.ptMouse)) {
            ::SetCursor(::LoadCursor(nullptr, IDC_SIZENS));
            return;
        }
    }
    CContainerUI::DoEvent(event);
}

namespace {
const TAttributeEntry kVerticalAttributes[] = {
    {L"sepheight", [](CControlUI* p, LPCTSTR v) { static_cast<CVerticalLayoutUI*>(p)->SetSepHeight(UIParse::Int(v)); }},
    {L"sepimm", [](CControlUI* p, LPCTSTR v) { static_cast<CVerticalLayoutUI*>(p)->SetSepImmMode(UIParse::Bool(v)); }},
    {nullptr, nullptr},
};
} // namespace

void CVerticalLayoutUI::SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue)
{
    if (ApplyAttributeTable(kVerticalAttributes, this, pstrName, pstrValue)) return;
    CContainerUI::SetAttribute(pstrName, pstrValue);
}

} // namespace DuiLib

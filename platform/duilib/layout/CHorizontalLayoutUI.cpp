#include "UIlib.h"
#include "core/UIParse.h"

namespace DuiLib {

DUI_REGISTER_CONTROL(L"HorizontalLayout", CHorizontalLayoutUI)

CHorizontalLayoutUI::CHorizontalLayoutUI() = default;

LPCTSTR CHorizontalLayoutUI::GetClass() const { return L"HorizontalLayoutUI"; }

LPVOID CHorizontalLayoutUI::GetInterface(LPCTSTR pstrName)
{
    if (pstrName && wcscmp(pstrName, L"HorizontalLayout") == 0) return this;
    return CContainerUI::GetInterface(pstrName);
}

UINT CHorizontalLayoutUI::GetControlFlags() const
{
    return (IsEnabled() && m_iSepWidth != 0) ? UIFLAG_SETCURSOR : 0;
}

void CHorizontalLayoutUI::SetPos(RECT rc, bool bNeedInvalidate)
{
    CControlUI::SetPos(rc, bNeedInvalidate);
    LayoutStack(false);
}

SIZE CHorizontalLayoutUI::EstimateSize(SIZE szAvailable, bool bScaled)
{
    return CContainerUI::EstimateSize(szAvailable, bScaled);
}

RECT CHorizontalLayoutUI::GetThumbRect(bool bUseNew) const
{
    RECT rc = (m_bDragging && bUseNew) ? m_rcNewPos : m_rcItem;
    int w = Scale(m_iSepWidth);
    if (w >= 0) return RECT{rc.right - w, rc.top, rc.right, rc.bottom};
    return RECT{rc.left, rc.top, rc.left - w, rc.bottom};
}

void CHorizontalLayoutUI::DoEvent(TEventUI& event)
{
    if (m_iSepWidth != 0 && IsEnabled()) {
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
            int dx = event.ptMouse.x - m_ptLastMouse.x;
            m_ptLastMouse = event.ptMouse;
            int width = m_rcNewPos.right - m_rcNewPos.left + (m_iSepWidth >= 0 ? dx : -dx);
            int minW = GetMinWidth(true), maxW = GetMaxWidth(true);
            if (width < minW) width = minW;
            if (width > maxW) width = maxW;
            if (m_iSepWidth >= 0) m_rcNewPos.right = m_rcNewPos.left + width;
            else m_rcNewPos.left = m_rcNewPos.right - width;
            SetFixedWidth(width, false);
            return;
        }
        if (event.Type == UIEVENT_SETCURSOR && PtInRect(&thumb, event.ptMouse)) {
            ::SetCursor(::LoadCursor(nullptr, IDC_SIZEWE));
            return;
        }
    }
    CContainerUI::DoEvent(event);
}

namespace {
const TAttributeEntry kHorizontalAttributes[] = {
    {L"sepwidth", [](CControlUI* p, LPCTSTR v) { static_cast<CHorizontalLayoutUI*>(p)->SetSepWidth(UIParse::Int(v)); }},
    {L"sepimm", [](CControlUI* p, LPCTSTR v) { static_cast<CHorizontalLayoutUI*>(p)->SetSepImmMode(UIParse::Bool(v)); }},
    {nullptr, nullptr},
};
} // namespace

void CHorizontalLayoutUI::SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue)
{
    if (ApplyAttributeTable(kHorizontalAttributes, this, pstrName, pstrValue)) return;
    CContainerUI::SetAttribute(pstrName, pstrValue);
}

} // namespace DuiLib

#include "UIlib.h"
#include "core/UIParse.h"
#include "CListContainerElementUI.h"

namespace DuiLib {

DUI_REGISTER_CONTROL(L"ListContainerElement", CListContainerElementUI)

CListContainerElementUI::CListContainerElementUI() : m_core(this) {}

LPCTSTR CListContainerElementUI::GetClass() const { return L"ListContainerElementUI"; }

LPVOID CListContainerElementUI::GetInterface(LPCTSTR pstrName) {
    if (UIParse::SameName(pstrName, L"ListItem")) return static_cast<IListItemUI*>(this);
    if (UIParse::SameName(pstrName, L"ListContainerElement")) return this;
    return CHorizontalLayoutUI::GetInterface(pstrName);
}

UINT CListContainerElementUI::GetControlFlags() const { return UIFLAG_WANTRETURN; }

bool CListContainerElementUI::Select(bool bSelect, bool bTriggerEvent) {
    return m_core.Select(bSelect, bTriggerEvent);
}

bool CListContainerElementUI::Activate() {
    if (!CControlUI::Activate()) return false;
    return m_core.Activate();
}

void CListContainerElementUI::SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue) {
    if (!m_core.ApplyAttribute(pstrName, pstrValue)) CHorizontalLayoutUI::SetAttribute(pstrName, pstrValue);
}

void CListContainerElementUI::DoEvent(TEventUI& event) {
    if (!IsMouseEnabled() && event.Type > UIEVENT__MOUSEBEGIN && event.Type < UIEVENT__MOUSEEND) {
        if (IListOwnerUI* owner = m_core.GetOwner()) owner->DoEvent(event);
        else CHorizontalLayoutUI::DoEvent(event);
        return;
    }
    if (!m_core.HandleEvent(event)) CHorizontalLayoutUI::DoEvent(event);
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

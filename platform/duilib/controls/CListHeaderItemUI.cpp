#include "UIlib.h"
#include "core/UIParse.h"
#include "CListHeaderItemUI.h"

#include "CListInfoAttributes.h"

namespace DuiLib {

DUI_REGISTER_CONTROL(L"ListHeaderItem", CListHeaderItemUI)

CListHeaderItemUI::CListHeaderItemUI() {}

LPCTSTR CListHeaderItemUI::GetClass() const { return L"ListHeaderItemUI"; }

LPVOID CListHeaderItemUI::GetInterface(LPCTSTR pstrName) {
    if (UIParse::SameName(pstrName, L"ListHeaderItem")) return this;
    return CControlUI::GetInterface(pstrName);
}

void CListHeaderItemUI::DoEvent(TEventUI& event) {
    if (event.Type == UIEVENT_BUTTONUP && IsEnabled() && m_pManager) {
        if (CDuiRect(m_rcItem).Contains(event.ptMouse)) m_pManager->SendNotify(this, DUI_MSGTYPE_HEADERCLICK);
        return;
    }
    if (event.Type == UIEVENT_BUTTONDOWN) return;
    CControlUI::DoEvent(event);
}

void CListHeaderItemUI::SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue) {
    if (_wcsicmp(pstrName, L"textcolor") == 0) m_dwTextColor = ParseListColor(pstrValue);
    else if (_wcsicmp(pstrName, L"font") == 0) m_iFont = _wtoi(pstrValue);
    else if (_wcsicmp(pstrName, L"align") == 0) {
        m_uTextStyle &= ~(DT_LEFT | DT_CENTER | DT_RIGHT);
        m_uTextStyle |= wcsstr(pstrValue, L"left") ? DT_LEFT : wcsstr(pstrValue, L"right") ? DT_RIGHT : DT_CENTER;
    } else CControlUI::SetAttribute(pstrName, pstrValue);
}

SIZE CListHeaderItemUI::EstimateSize(SIZE szAvailable, bool bScaled) {
    SIZE sz = CControlUI::EstimateSize(szAvailable, bScaled);
    if (sz.cy == 0) sz.cy = bScaled ? Scale(24) : 24;
    return sz;
}

void CListHeaderItemUI::PaintText(HDC hDC) {
    if (m_sText.IsEmpty()) return;
    RECT rc = m_rcItem;
    rc.left += Scale(4);
    rc.right -= Scale(4);
    CRenderEngine::DrawText(hDC, m_pManager, rc, m_sText, GetAdjustColor(m_dwTextColor), m_iFont, m_uTextStyle);
}

}  // namespace DuiLib

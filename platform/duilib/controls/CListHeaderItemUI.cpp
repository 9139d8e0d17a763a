#include "UIlib.h"
#include "CListHeaderItemUI.h"
#include "core/UIParse.h"

namespace DuiLib {

DUI_REGISTER_CONTROL(L"ListHeaderItem", CListHeaderItemUI)

CListHeaderItemUI::CListHeaderItemUI() {
    m_bTabStop = false;
    m_rcTextPadding = {4, 0, 4, 0};
}

LPCTSTR CListHeaderItemUI::GetClass() const { return L"ListHeaderItemUI"; }

LPVOID CListHeaderItemUI::GetInterface(LPCTSTR pstrName) {
    if (UIParse::SameName(pstrName, L"ListHeaderItem")) return this;
    return CButtonUI::GetInterface(pstrName);
}

bool CListHeaderItemUI::Activate() {
    if (!CControlUI::Activate()) return false;
    if (m_pManager) m_pManager->SendNotify(this, DUI_MSGTYPE_HEADERCLICK);
    return true;
}

void CListHeaderItemUI::SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue) {
    if (UIParse::SameName(pstrName, L"sepimage")) SetSepImage(pstrValue);
    else if (UIParse::SameName(pstrName, L"sepwidth")) SetSepWidth(UIParse::Int(pstrValue));
    else CButtonUI::SetAttribute(pstrName, pstrValue);
}

SIZE CListHeaderItemUI::EstimateSize(SIZE szAvailable, bool bScaled) {
    SIZE sz = CControlUI::EstimateSize(szAvailable, bScaled);
    if (sz.cy == 0) sz.cy = bScaled ? Scale(24) : 24;
    return sz;
}

RECT CListHeaderItemUI::GetThumbRect() const {
    int width = Scale(m_iSepWidth);
    if (width > 0) return {m_rcItem.right - width, m_rcItem.top, m_rcItem.right, m_rcItem.bottom};
    if (width < 0) return {m_rcItem.left, m_rcItem.top, m_rcItem.left - width, m_rcItem.bottom};
    return {m_rcItem.left, m_rcItem.top, m_rcItem.left, m_rcItem.top};
}

void CListHeaderItemUI::PaintStatusImage(HDC hDC) {
    CButtonUI::PaintStatusImage(hDC);
    RECT sep = GetThumbRect();
    if (!m_sSepImage.IsEmpty() && !IsRectEmpty(&sep)) CRenderEngine::DrawImageString(hDC, m_pManager, sep, sep, m_sSepImage);
}

}  // namespace DuiLib

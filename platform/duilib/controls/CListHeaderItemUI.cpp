#include "UIlib.h"
#include "CListHeaderItemUI.h"
#include "core/UIParse.h"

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
    switch (event.Type) {
    case UIEVENT_BUTTONDOWN:
    case UIEVENT_DBLCLICK:
        if (IsEnabled() && PtInRect(&m_rcItem, event.ptMouse)) {
            m_uButtonState |= UISTATE_PUSHED | UISTATE_CAPTURED;
            Invalidate();
        }
        return;
    case UIEVENT_MOUSEMOVE:
        if (m_uButtonState & UISTATE_CAPTURED) {
            UINT old = m_uButtonState;
            if (PtInRect(&m_rcItem, event.ptMouse)) m_uButtonState |= UISTATE_PUSHED;
            else m_uButtonState &= ~UISTATE_PUSHED;
            if (old != m_uButtonState) Invalidate();
        }
        return;
    case UIEVENT_BUTTONUP: {
        bool captured = (m_uButtonState & UISTATE_CAPTURED) != 0;
        m_uButtonState &= ~(UISTATE_PUSHED | UISTATE_CAPTURED);
        Invalidate();
        if (captured && IsEnabled() && PtInRect(&m_rcItem, event.ptMouse) && m_pManager)
            m_pManager->SendNotify(this, DUI_MSGTYPE_HEADERCLICK);
        return;
    }
    case UIEVENT_MOUSEENTER:
        if (IsEnabled()) {
            m_uButtonState |= UISTATE_HOT;
            Invalidate();
        }
        return;
    case UIEVENT_MOUSELEAVE:
        m_uButtonState &= ~UISTATE_HOT;
        Invalidate();
        return;
    default:
        CControlUI::DoEvent(event);
    }
}

namespace {
CListHeaderItemUI* H(CControlUI* p) { return static_cast<CListHeaderItemUI*>(p); }
const TAttributeEntry kHeaderItemAttributes[] = {
    {L"textcolor", [](CControlUI* p, LPCTSTR v) { H(p)->SetTextColor(ParseListColor(v)); }},
    {L"font", [](CControlUI* p, LPCTSTR v) { H(p)->SetFont(_wtoi(v)); }},
    {L"align", [](CControlUI* p, LPCTSTR v) {
        UINT style = H(p)->GetTextStyle() & ~(DT_LEFT | DT_CENTER | DT_RIGHT);
        style |= wcsstr(v, L"left") ? DT_LEFT : wcsstr(v, L"right") ? DT_RIGHT : DT_CENTER;
        H(p)->SetTextStyle(style); }},
    {L"normalimage", [](CControlUI* p, LPCTSTR v) { H(p)->SetNormalImage(v); }},
    {L"hotimage", [](CControlUI* p, LPCTSTR v) { H(p)->SetHotImage(v); }},
    {L"pushedimage", [](CControlUI* p, LPCTSTR v) { H(p)->SetPushedImage(v); }},
    {L"sepimage", [](CControlUI* p, LPCTSTR v) { H(p)->SetSepImage(v); }},
    {L"sepwidth", [](CControlUI* p, LPCTSTR v) { H(p)->SetSepWidth(_wtoi(v)); }},
    {nullptr, nullptr},
};
}  // namespace

void CListHeaderItemUI::SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue) {
    if (ApplyAttributeTable(kHeaderItemAttributes, this, pstrName, pstrValue)) return;
    CControlUI::SetAttribute(pstrName, pstrValue);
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
    LPCTSTR image = m_sNormalImage;
    if ((m_uButtonState & UISTATE_PUSHED) && !m_sPushedImage.IsEmpty()) image = m_sPushedImage;
    else if ((m_uButtonState & UISTATE_HOT) && !m_sHotImage.IsEmpty()) image = m_sHotImage;
    if (image && *image) DrawImage(hDC, image);
    RECT sep = GetThumbRect();
    if (!m_sSepImage.IsEmpty() && !IsRectEmpty(&sep)) CRenderEngine::DrawImageString(hDC, m_pManager, sep, sep, m_sSepImage);
}

void CListHeaderItemUI::PaintText(HDC hDC) {
    if (m_sText.IsEmpty()) return;
    RECT rc = m_rcItem;
    rc.left += Scale(4);
    rc.right -= Scale(4);
    CRenderEngine::DrawText(hDC, m_pManager, rc, m_sText, GetAdjustColor(m_dwTextColor), m_iFont, m_uTextStyle);
}

}  // namespace DuiLib

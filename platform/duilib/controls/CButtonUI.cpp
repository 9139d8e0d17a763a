#include "UIlib.h"
#include "core/UIParse.h"

namespace DuiLib {

DUI_REGISTER_CONTROL(L"Button", CButtonUI)

CButtonUI::CButtonUI()
{
    m_uTextStyle = DT_SINGLELINE | DT_VCENTER | DT_CENTER;
    m_bTabStop = true;
}

LPCTSTR CButtonUI::GetClass() const { return L"ButtonUI"; }

LPVOID CButtonUI::GetInterface(LPCTSTR pstrName)
{
    if (pstrName && wcscmp(pstrName, L"Button") == 0) return this;
    return CLabelUI::GetInterface(pstrName);
}

UINT CButtonUI::GetControlFlags() const
{
    return (IsKeyboardEnabled() && m_bTabStop ? UIFLAG_TABSTOP : 0) | (IsEnabled() ? UIFLAG_SETCURSOR : 0);
}

bool CButtonUI::Activate()
{
    if (!CControlUI::Activate()) return false;
    if (m_pManager) m_pManager->SendNotify(this, DUI_MSGTYPE_CLICK);
    return true;
}

void CButtonUI::SetEnabled(bool bEnable)
{
    CControlUI::SetEnabled(bEnable);
    if (!IsEnabled()) m_uButtonState = 0;
}

void CButtonUI::DoEvent(TEventUI& event)
{
    if (!IsMouseEnabled() && event.Type > UIEVENT__MOUSEBEGIN && event.Type < UIEVENT__MOUSEEND) {
        if (m_pParent) m_pParent->DoEvent(event);
        else CLabelUI::DoEvent(event);
        return;
    }
    switch (event.Type) {
    case UIEVENT_SETFOCUS:
    case UIEVENT_KILLFOCUS:
        CLabelUI::DoEvent(event);
        return;
    case UIEVENT_KEYDOWN:
        if (IsKeyboardEnabled() && (event.chKey == VK_SPACE || event.chKey == VK_RETURN)) {
            Activate();
            return;
        }
        break;
    case UIEVENT_BUTTONDOWN:
    case UIEVENT_DBLCLICK:
        if (PtInRect(&m_rcItem, event.ptMouse) && IsEnabled()) {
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
    case UIEVENT_BUTTONUP:
        if (m_uButtonState & UISTATE_CAPTURED) {
            m_uButtonState &= ~(UISTATE_PUSHED | UISTATE_CAPTURED);
            Invalidate();
            if (PtInRect(&m_rcItem, event.ptMouse)) Activate();   // may destroy this control
        }
        return;
    case UIEVENT_MOUSEENTER:
        if (!IsEnabled()) return;
        m_uButtonState |= UISTATE_HOT;
        Invalidate();
        TellPointer(true);   // may destroy this control
        return;
    case UIEVENT_MOUSELEAVE:
        if (IsEnabled()) { m_uButtonState &= ~UISTATE_HOT; Invalidate(); }
        TellPointer(false);   // may destroy this control
        return;
    case UIEVENT_SETCURSOR:
        ::SetCursor(::LoadCursor(nullptr, IDC_HAND));
        return;
    default:
        break;
    }
    CLabelUI::DoEvent(event);
}

void CButtonUI::TellPointer(bool inside)
{
    // One "mouseenter" per crossing and a "mouseleave" only after it, even
    // when the button was disabled in between.
    if (inside == m_bPointerTold) return;
    m_bPointerTold = inside;
    if (m_pManager) m_pManager->SendNotify(this, inside ? DUI_MSGTYPE_MOUSEENTER : DUI_MSGTYPE_MOUSELEAVE);
}

LPCTSTR CButtonUI::StateImage() const
{
    if (!IsEnabled() && !m_sDisabledImage.IsEmpty()) return m_sDisabledImage;
    if ((m_uButtonState & UISTATE_PUSHED) && !m_sPushedImage.IsEmpty()) return m_sPushedImage;
    if ((m_uButtonState & UISTATE_HOT) && !m_sHotImage.IsEmpty()) return m_sHotImage;
    if (IsFocused() && !m_sFocusedImage.IsEmpty()) return m_sFocusedImage;
    return m_sNormalImage.IsEmpty() ? nullptr : m_sNormalImage.GetData();
}

LPCTSTR CButtonUI::StateForeImage() const
{
    if (!IsEnabled() && !m_sDisabledForeImage.IsEmpty()) return m_sDisabledForeImage;
    if ((m_uButtonState & UISTATE_PUSHED) && !m_sPushedForeImage.IsEmpty()) return m_sPushedForeImage;
    if ((m_uButtonState & UISTATE_HOT) && !m_sHotForeImage.IsEmpty()) return m_sHotForeImage;
    return m_sForeImage.IsEmpty() ? nullptr : m_sForeImage.GetData();
}

DWORD CButtonUI::GetStateBkColor() const
{
    if (!IsEnabled()) return m_dwDisabledBkColor;
    if ((m_uButtonState & UISTATE_PUSHED) && m_dwPushedBkColor) return m_dwPushedBkColor;
    if ((m_uButtonState & (UISTATE_HOT | UISTATE_PUSHED)) && m_dwHotBkColor) return m_dwHotBkColor;
    return 0;
}

void CButtonUI::PaintStatusImage(HDC hDC)
{
    if (DWORD fill = GetStateBkColor()) CRenderEngine::DrawColor(hDC, m_rcItem, fill);
    PaintStateImages(hDC);
}

void CButtonUI::PaintStateImages(HDC hDC)
{
    if (LPCTSTR img = StateImage()) DrawImage(hDC, img);
    if (LPCTSTR fore = StateForeImage()) DrawImage(hDC, fore);
}

void CButtonUI::PaintText(HDC hDC)
{
    DWORD saved = m_dwTextColor;
    if ((m_uButtonState & UISTATE_PUSHED) && m_dwPushedTextColor) m_dwTextColor = m_dwPushedTextColor;
    else if ((m_uButtonState & UISTATE_HOT) && m_dwHotTextColor) m_dwTextColor = m_dwHotTextColor;
    else if (IsFocused() && m_dwFocusedTextColor) m_dwTextColor = m_dwFocusedTextColor;
    CLabelUI::PaintText(hDC);
    m_dwTextColor = saved;
}

namespace {
CButtonUI* B(CControlUI* p) { return static_cast<CButtonUI*>(p); }
const TAttributeEntry kButtonAttributes[] = {
    {L"normalimage", [](CControlUI* p, LPCTSTR v) { B(p)->SetNormalImage(v); }},
    {L"hotimage", [](CControlUI* p, LPCTSTR v) { B(p)->SetHotImage(v); }},
    {L"pushedimage", [](CControlUI* p, LPCTSTR v) { B(p)->SetPushedImage(v); }},
    {L"focusedimage", [](CControlUI* p, LPCTSTR v) { B(p)->SetFocusedImage(v); }},
    {L"disabledimage", [](CControlUI* p, LPCTSTR v) { B(p)->SetDisabledImage(v); }},
    {L"foreimage", [](CControlUI* p, LPCTSTR v) { B(p)->SetForeImage(v); }},
    {L"hotforeimage", [](CControlUI* p, LPCTSTR v) { B(p)->SetHotForeImage(v); }},
    {L"pushedforeimage", [](CControlUI* p, LPCTSTR v) { B(p)->SetPushedForeImage(v); }},
    {L"disabledforeimage", [](CControlUI* p, LPCTSTR v) { B(p)->SetDisabledForeImage(v); }},
    {L"hottextcolor", [](CControlUI* p, LPCTSTR v) { B(p)->SetHotTextColor(UIParse::Color(v)); }},
    {L"pushedtextcolor", [](CControlUI* p, LPCTSTR v) { B(p)->SetPushedTextColor(UIParse::Color(v)); }},
    {L"focusedtextcolor", [](CControlUI* p, LPCTSTR v) { B(p)->SetFocusedTextColor(UIParse::Color(v)); }},
    {L"hotbkcolor", [](CControlUI* p, LPCTSTR v) { B(p)->SetHotBkColor(UIParse::Color(v)); }},
    {L"pushedbkcolor", [](CControlUI* p, LPCTSTR v) { B(p)->SetPushedBkColor(UIParse::Color(v)); }},
    {L"disabledbkcolor", [](CControlUI* p, LPCTSTR v) { B(p)->SetDisabledBkColor(UIParse::Color(v)); }},
    {nullptr, nullptr},
};
} // namespace

void CButtonUI::SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue)
{
    if (ApplyAttributeTable(kButtonAttributes, this, pstrName, pstrValue)) return;
    CLabelUI::SetAttribute(pstrName, pstrValue);
}

} // namespace DuiLib

namespace DuiLib {

CAccProxy* CButtonUI::GetAccProxyObject()
{
    return CControlUI::GetAccProxyObject();
}

} // namespace DuiLib

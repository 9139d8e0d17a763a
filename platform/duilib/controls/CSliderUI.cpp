#include "UIlib.h"
#include "core/UIParse.h"
#include "CSliderUI.h"

#include <cwchar>

#include "CListInfoAttributes.h"

namespace DuiLib {

DUI_REGISTER_CONTROL(L"Slider", CSliderUI)

CSliderUI::CSliderUI() { m_uTextStyle = DT_SINGLELINE | DT_CENTER; }

LPCTSTR CSliderUI::GetClass() const { return L"SliderUI"; }

LPVOID CSliderUI::GetInterface(LPCTSTR pstrName) {
    if (UIParse::SameName(pstrName, L"Slider")) return this;
    return CProgressUI::GetInterface(pstrName);
}

UINT CSliderUI::GetControlFlags() const { return IsEnabled() ? UIFLAG_SETCURSOR | UIFLAG_TABSTOP : 0; }

RECT CSliderUI::GetThumbRect() const {
    int tw = Scale(m_szThumb.cx), th = Scale(m_szThumb.cy);
    RECT rc = m_rcItem;
    double share = m_nMax > m_nMin ? double(m_nValue - m_nMin) / (m_nMax - m_nMin) : 0.0;
    if (m_bHorizontal) {
        int left = rc.left + int((rc.right - rc.left - tw) * share + 0.5);
        int top = (rc.top + rc.bottom - th) / 2;
        return {left, top, left + tw, top + th};
    }
    int top = rc.bottom - th - int((rc.bottom - rc.top - th) * share + 0.5);
    int left = (rc.left + rc.right - tw) / 2;
    return {left, top, left + tw, top + th};
}

int CSliderUI::ValueFromPoint(POINT pt) const {
    int tw = Scale(m_szThumb.cx), th = Scale(m_szThumb.cy);
    double share;
    if (m_bHorizontal) {
        int track = m_rcItem.right - m_rcItem.left - tw;
        share = track > 0 ? double(pt.x - m_rcItem.left - tw / 2) / track : 0.0;
    } else {
        int track = m_rcItem.bottom - m_rcItem.top - th;
        share = track > 0 ? double(m_rcItem.bottom - th / 2 - pt.y) / track : 0.0;
    }
    share = std::min(1.0, std::max(0.0, share));
    int value = m_nMin + int((m_nMax - m_nMin) * share + 0.5);
    // Snap to the step grid from the minimum.
    int snapped = m_nMin + (value - m_nMin + m_nStep / 2) / m_nStep * m_nStep;
    return std::min(snapped, m_nMax);
}

void CSliderUI::ChangeByUser(int value) {
    int old = m_nValue;
    SetValue(value);
    if (m_nValue != old && m_pManager) m_pManager->SendNotify(this, DUI_MSGTYPE_VALUECHANGED);
}

void CSliderUI::DoEvent(TEventUI& event) {
    if (!IsMouseEnabled() && event.Type > UIEVENT__MOUSEBEGIN && event.Type < UIEVENT__MOUSEEND) {
        CProgressUI::DoEvent(event);
        return;
    }
    if (TrackHotState(m_uButtonState, event)) return;
    switch (event.Type) {
    case UIEVENT_BUTTONDOWN:
    case UIEVENT_DBLCLICK:
        if (!IsEnabled()) return;
        m_uButtonState |= UISTATE_CAPTURED;
        m_nDragStartValue = m_nValue;
        SetValue(ValueFromPoint(event.ptMouse));
        if (m_bSendMove && m_pManager && m_nValue != m_nDragStartValue)
            m_pManager->SendNotify(this, L"movevaluechanged");
        return;
    case UIEVENT_MOUSEMOVE:
        if (m_uButtonState & UISTATE_CAPTURED) {
            int old = m_nValue;
            SetValue(ValueFromPoint(event.ptMouse));
            if (m_bSendMove && m_pManager && m_nValue != old) m_pManager->SendNotify(this, L"movevaluechanged");
        }
        return;
    case UIEVENT_BUTTONUP:
        if (m_uButtonState & UISTATE_CAPTURED) {
            m_uButtonState &= ~UISTATE_CAPTURED;
            SetValue(ValueFromPoint(event.ptMouse));
            if (m_nValue != m_nDragStartValue && m_pManager) m_pManager->SendNotify(this, DUI_MSGTYPE_VALUECHANGED);
        }
        return;
    case UIEVENT_SCROLLWHEEL:
        if (IsEnabled()) ChangeByUser(m_nValue + (short(HIWORD(event.wParam)) > 0 ? m_nStep : -m_nStep));
        return;
    case UIEVENT_KEYDOWN: {
        UINT key = EventKey(event);
        if (key == VK_LEFT || key == VK_DOWN) ChangeByUser(m_nValue - m_nStep);
        else if (key == VK_RIGHT || key == VK_UP) ChangeByUser(m_nValue + m_nStep);
        else if (key == VK_HOME) ChangeByUser(m_nMin);
        else if (key == VK_END) ChangeByUser(m_nMax);
        else break;
        return;
    }
    default:
        break;
    }
    CProgressUI::DoEvent(event);
}

void CSliderUI::SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue) {
    if (_wcsicmp(pstrName, L"step") == 0) SetChangeStep(_wtoi(pstrValue));
    else if (_wcsicmp(pstrName, L"thumbsize") == 0) {
        RECT rc = ParseListRect(pstrValue);
        SetThumbSize({rc.left, rc.top});
    } else if (_wcsicmp(pstrName, L"thumbimage") == 0) SetThumbImage(pstrValue);
    else if (_wcsicmp(pstrName, L"thumbhotimage") == 0) SetThumbHotImage(pstrValue);
    else if (_wcsicmp(pstrName, L"thumbpushedimage") == 0) SetThumbPushedImage(pstrValue);
    else if (_wcsicmp(pstrName, L"sendmove") == 0) SetSendMove(ParseListBool(pstrValue));
    else CProgressUI::SetAttribute(pstrName, pstrValue);
}

void CSliderUI::PaintStatusImage(HDC hDC) {
    CProgressUI::PaintStatusImage(hDC);
    RECT thumb = GetThumbRect();
    LPCTSTR image = m_sThumbImage;
    if ((m_uButtonState & UISTATE_CAPTURED) && !m_sThumbPushedImage.IsEmpty()) image = m_sThumbPushedImage;
    else if ((m_uButtonState & UISTATE_HOT) && !m_sThumbHotImage.IsEmpty()) image = m_sThumbHotImage;
    if (!image || !*image) {
        CRenderEngine::DrawColor(hDC, thumb, GetAdjustColor(0xFF0E71EB));
        return;
    }
    wchar_t modify[64];
    swprintf(modify, 64, L"dest='%d,%d,%d,%d'", Unscale(thumb.left - m_rcItem.left), Unscale(thumb.top - m_rcItem.top),
             Unscale(thumb.right - m_rcItem.left), Unscale(thumb.bottom - m_rcItem.top));
    DrawImage(hDC, image, modify);
}

}  // namespace DuiLib

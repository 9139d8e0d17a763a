#include "UIlib.h"
#include "core/UIParse.h"
#include "CProgressUI.h"

#include <cwchar>

#include "CListInfoAttributes.h"

namespace DuiLib {

DUI_REGISTER_CONTROL(L"Progress", CProgressUI)

CProgressUI::CProgressUI() { m_uTextStyle = DT_SINGLELINE | DT_CENTER | DT_VCENTER; }

LPCTSTR CProgressUI::GetClass() const { return L"ProgressUI"; }

LPVOID CProgressUI::GetInterface(LPCTSTR pstrName) {
    if (UIParse::SameName(pstrName, L"Progress")) return this;
    return CLabelUI::GetInterface(pstrName);
}

void CProgressUI::SetHorizontal(bool bHorizontal) {
    m_bHorizontal = bHorizontal;
    Invalidate();
}

void CProgressUI::SetMinValue(int nMin) {
    m_nMin = nMin;
    if (m_nMax < m_nMin) m_nMax = m_nMin;
    SetValue(m_nValue);
}

void CProgressUI::SetMaxValue(int nMax) {
    m_nMax = nMax;
    if (m_nMin > m_nMax) m_nMin = m_nMax;
    SetValue(m_nValue);
}

void CProgressUI::SetValue(int nValue) {
    nValue = std::min(std::max(nValue, m_nMin), m_nMax);
    if (nValue == m_nValue) return;
    m_nValue = nValue;
    Invalidate();
}

RECT CProgressUI::GetProgressRect() const {
    RECT rc = m_rcItem;
    if (m_nMax <= m_nMin) return {rc.left, rc.top, rc.left, rc.top};
    double share = double(m_nValue - m_nMin) / (m_nMax - m_nMin);
    if (m_bHorizontal) rc.right = rc.left + LONG((rc.right - rc.left) * share + 0.5);
    else rc.top = rc.bottom - LONG((rc.bottom - rc.top) * share + 0.5);
    return rc;
}

void CProgressUI::SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue) {
    if (_wcsicmp(pstrName, L"hor") == 0) SetHorizontal(ParseListBool(pstrValue));
    else if (_wcsicmp(pstrName, L"min") == 0) SetMinValue(_wtoi(pstrValue));
    else if (_wcsicmp(pstrName, L"max") == 0) SetMaxValue(_wtoi(pstrValue));
    else if (_wcsicmp(pstrName, L"value") == 0) SetValue(_wtoi(pstrValue));
    else if (_wcsicmp(pstrName, L"forecolor") == 0) SetForeColor(ParseListColor(pstrValue));
    else CLabelUI::SetAttribute(pstrName, pstrValue);
}

// The fore image is laid over the whole bar and shows only the value's
// share of it: a full bar's picture, uncovered as the value grows. It is
// part of the bar's state (a slider's thumb goes over it), so the plain
// fore-image step draws nothing more.
void CProgressUI::PaintStatusImage(HDC hDC) {
    RECT part = GetProgressRect();
    if (IsRectEmpty(&part)) return;
    if (m_dwForeColor) CRenderEngine::DrawColor(hDC, part, GetAdjustColor(m_dwForeColor));
    if (!m_sForeImage.IsEmpty()) CRenderEngine::DrawImageString(hDC, m_pManager, m_rcItem, part, m_sForeImage);
}

void CProgressUI::PaintForeImage(HDC) {}

}  // namespace DuiLib

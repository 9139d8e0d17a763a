#include "UIlib.h"
#include "core/UIParse.h"
#include <algorithm>

namespace DuiLib {

DUI_REGISTER_CONTROL(L"ScrollBar", CScrollBarUI)

CScrollBarUI::CScrollBarUI()
{
    m_cxyFixed = {8, 8};
}

LPCTSTR CScrollBarUI::GetClass() const { return L"ScrollBarUI"; }

LPVOID CScrollBarUI::GetInterface(LPCTSTR pstrName)
{
    if (pstrName && wcscmp(pstrName, L"ScrollBar") == 0) return this;
    return CControlUI::GetInterface(pstrName);
}

void CScrollBarUI::SetHorizontal(bool b)
{
    m_bHorizontal = b;
    NeedParentUpdate();
}

void CScrollBarUI::SetScrollRange(int nRange)
{
    m_nRange = std::max(0, nRange);
    if (m_nScrollPos > m_nRange) m_nScrollPos = m_nRange;
    SetPos(m_rcItem, false);
}

void CScrollBarUI::SetScrollPos(int nPos)
{
    nPos = std::max(0, std::min(nPos, m_nRange));
    if (nPos == m_nScrollPos) return;
    m_nScrollPos = nPos;
    SetPos(m_rcItem, false);
    Invalidate();
}

int CScrollBarUI::GetPageSize() const
{
    if (!m_pOwner) return m_bHorizontal ? GetWidth() : GetHeight();
    RECT rc = m_pOwner->GetPos();
    return m_bHorizontal ? rc.right - rc.left : rc.bottom - rc.top;
}

// Buttons are squares at both ends; the thumb's length is the page's share
// of page + range along the track between them.
void CScrollBarUI::SetPos(RECT rc, bool bNeedInvalidate)
{
    CControlUI::SetPos(rc, bNeedInvalidate);
    int len = m_bHorizontal ? rc.right - rc.left : rc.bottom - rc.top;
    int thick = m_bHorizontal ? rc.bottom - rc.top : rc.right - rc.left;
    int btn = m_bShowButtons ? std::min(thick, len / 2) : 0;
    int track = std::max(0, len - 2 * btn);
    int page = std::max(1, GetPageSize());
    int thumb = m_nRange > 0 ? std::max(std::min(thick, track), MulDiv(track, page, page + m_nRange)) : track;
    int offset = m_nRange > 0 ? MulDiv(track - thumb, m_nScrollPos, m_nRange) : 0;
    if (m_bHorizontal) {
        m_rcButton1 = {rc.left, rc.top, rc.left + btn, rc.bottom};
        m_rcButton2 = {rc.right - btn, rc.top, rc.right, rc.bottom};
        m_rcThumb = {rc.left + btn + offset, rc.top, rc.left + btn + offset + thumb, rc.bottom};
    } else {
        m_rcButton1 = {rc.left, rc.top, rc.right, rc.top + btn};
        m_rcButton2 = {rc.left, rc.bottom - btn, rc.right, rc.bottom};
        m_rcThumb = {rc.left, rc.top + btn + offset, rc.right, rc.top + btn + offset + thumb};
    }
}

void CScrollBarUI::Scroll(int delta)
{
    int target = std::max(0, std::min(m_nScrollPos + delta, m_nRange));
    if (m_pOwner) {
        SIZE pos = m_pOwner->GetScrollPos();
        if (m_bHorizontal) pos.cx = target; else pos.cy = target;
        m_pOwner->SetScrollPos(pos);
    } else {
        SetScrollPos(target);
        if (m_pManager) m_pManager->SendNotify(this, DUI_MSGTYPE_SCROLL);
    }
}

void CScrollBarUI::DoEvent(TEventUI& event)
{
    if (!IsEnabled()) return;
    switch (event.Type) {
    case UIEVENT_BUTTONDOWN:
    case UIEVENT_DBLCLICK: {
        POINT pt = event.ptMouse;
        if (PtInRect(&m_rcButton1, pt)) Scroll(-m_nLineSize);
        else if (PtInRect(&m_rcButton2, pt)) Scroll(m_nLineSize);
        else if (PtInRect(&m_rcThumb, pt)) {
            m_bThumbDrag = true;
            m_ptLastMouse = pt;
            m_nLastScrollPos = m_nScrollPos;
        } else {
            bool before = m_bHorizontal ? pt.x < m_rcThumb.left : pt.y < m_rcThumb.top;
            Scroll(before ? -GetPageSize() : GetPageSize());
        }
        return;
    }
    case UIEVENT_MOUSEMOVE:
        if (m_bThumbDrag) {
            int track = m_bHorizontal ? (m_rcButton2.left - m_rcButton1.right) - (m_rcThumb.right - m_rcThumb.left)
                                      : (m_rcButton2.top - m_rcButton1.bottom) - (m_rcThumb.bottom - m_rcThumb.top);
            int moved = m_bHorizontal ? event.ptMouse.x - m_ptLastMouse.x : event.ptMouse.y - m_ptLastMouse.y;
            if (track > 0) Scroll(m_nLastScrollPos + MulDiv(moved, m_nRange, track) - m_nScrollPos);
        }
        return;
    case UIEVENT_BUTTONUP:
        m_bThumbDrag = false;
        return;
    case UIEVENT_SCROLLWHEEL:
        // Over a container's bar the wheel moves the container as over its
        // content.
        if (m_pOwner && !m_bHorizontal) m_pOwner->ScrollByWheel(static_cast<short>(HIWORD(event.wParam)));
        else Scroll(static_cast<short>(HIWORD(event.wParam)) > 0 ? -m_nLineSize : m_nLineSize);
        return;
    default:
        CControlUI::DoEvent(event);
    }
}

namespace {
const TAttributeEntry kScrollBarAttributes[] = {
    {L"hor", [](CControlUI* p, LPCTSTR v) { static_cast<CScrollBarUI*>(p)->SetHorizontal(UIParse::Bool(v)); }},
    {L"linesize", [](CControlUI* p, LPCTSTR v) { static_cast<CScrollBarUI*>(p)->SetLineSize(UIParse::Int(v)); }},
    {L"range", [](CControlUI* p, LPCTSTR v) { static_cast<CScrollBarUI*>(p)->SetScrollRange(UIParse::Int(v)); }},
    {L"value", [](CControlUI* p, LPCTSTR v) { static_cast<CScrollBarUI*>(p)->SetScrollPos(UIParse::Int(v)); }},
    {L"thumbcolor", [](CControlUI* p, LPCTSTR v) { static_cast<CScrollBarUI*>(p)->SetThumbColor(UIParse::Color(v)); }},
    {nullptr, nullptr},
};
} // namespace

void CScrollBarUI::SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue)
{
    if (pstrName && wcscmp(pstrName, L"showbutton1") == 0) { m_bShowButtons = UIParse::Bool(pstrValue); return; }
    if (pstrName && wcscmp(pstrName, L"showbutton2") == 0) { m_bShowButtons = UIParse::Bool(pstrValue); return; }
    if (pstrName && wcscmp(pstrName, L"railcolor") == 0) { m_dwRailColor = UIParse::Color(pstrValue); return; }
    if (ApplyAttributeTable(kScrollBarAttributes, this, pstrName, pstrValue)) return;
    CControlUI::SetAttribute(pstrName, pstrValue);
}

void CScrollBarUI::DoPaint(HDC hDC, const RECT& rcPaint)
{
    RECT tmp;
    if (!IntersectRect(&tmp, &rcPaint, &m_rcItem)) return;
    CControlUI::DoPaint(hDC, rcPaint);
    CRenderEngine::DrawColor(hDC, m_rcItem, m_dwRailColor);
    CRenderEngine::DrawColor(hDC, m_rcThumb, m_dwThumbColor);
}

} // namespace DuiLib

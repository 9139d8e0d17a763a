#include "UIlib.h"
#include "core/UIParse.h"

namespace DuiLib {

DUI_REGISTER_CONTROL(L"Label", CLabelUI)

CLabelUI::CLabelUI() = default;

LPCTSTR CLabelUI::GetClass() const { return L"LabelUI"; }

LPVOID CLabelUI::GetInterface(LPCTSTR pstrName)
{
    if (pstrName && wcscmp(pstrName, L"Label") == 0) return this;
    return CControlUI::GetInterface(pstrName);
}

UINT CLabelUI::GetControlFlags() const
{
    UINT flags = CControlUI::GetControlFlags();
    return (m_bShowHtml && IsEnabled()) ? (flags | UIFLAG_SETCURSOR) : flags;
}

void CLabelUI::SetText(LPCTSTR pstrText)
{
    CControlUI::SetText(pstrText);
    if (m_bAutoCalcWidth) NeedParentUpdate();
}

void CLabelUI::SetTextStyle(UINT uStyle) { m_uTextStyle = uStyle; Invalidate(); }
void CLabelUI::SetTextColor(DWORD c) { m_dwTextColor = c; Invalidate(); }
void CLabelUI::SetDisabledTextColor(DWORD c) { m_dwDisabledTextColor = c; Invalidate(); }
void CLabelUI::SetFont(int index) { m_iFont = index; NeedParentUpdate(); }

RECT CLabelUI::GetTextPadding(bool bScaled) const { return bScaled ? ScaledRect(m_rcTextPadding) : m_rcTextPadding; }

void CLabelUI::SetTextPadding(RECT rc, bool bLogical)
{
    m_rcTextPadding = bLogical ? rc : RECT{Unscale(rc.left), Unscale(rc.top), Unscale(rc.right), Unscale(rc.bottom)};
    Invalidate();
}

void CLabelUI::SetShowHtml(bool bShowHtml) { m_bShowHtml = bShowHtml; Invalidate(); }
void CLabelUI::SetAutoCalcWidth(bool b) { m_bAutoCalcWidth = b; NeedParentUpdate(); }

void CLabelUI::SetMultiLine(bool b)
{
    if (b) { m_uTextStyle &= ~DT_SINGLELINE; m_uTextStyle |= DT_WORDBREAK; }
    else { m_uTextStyle |= DT_SINGLELINE; m_uTextStyle &= ~DT_WORDBREAK; }
    NeedParentUpdate();
}

SIZE CLabelUI::GetFitContentSize(int maxWidth)
{
    SIZE sz = {0, 0};
    if (!m_pManager) return sz;
    RECT pad = GetTextPadding(true);
    if (m_bShowHtml) {
        RECT rc = {0, 0, maxWidth, 9999};
        int n = 0;
        CRenderEngine::DrawHtmlText(m_pManager->GetPaintDC(), m_pManager, rc, m_sText, 0, nullptr, nullptr, n, m_iFont,
                                    (m_uTextStyle & DT_SINGLELINE) | DT_CALCRECT);
        sz = {rc.right - rc.left, rc.bottom - rc.top};
    } else {
        sz = CRenderEngine::NewGetTextSize(m_pManager->GetPaintDC(), m_pManager, m_sText, m_iFont, m_uTextStyle, maxWidth);
    }
    sz.cx += pad.left + pad.right;
    sz.cy += pad.top + pad.bottom;
    return sz;
}

SIZE CLabelUI::EstimateSize(SIZE szAvailable, bool bScaled)
{
    SIZE sz = CControlUI::EstimateSize(szAvailable, true);
    if (m_bAutoCalcWidth && m_pManager) sz.cx = GetFitContentSize(9999).cx;
    if (sz.cy == 0 && m_pManager && (m_uTextStyle & DT_SINGLELINE)) {
        // Without a fixed height a one-line label is as tall as its font.
        RECT pad = GetTextPadding(true);
        sz.cy = m_pManager->GetFontInfo(m_iFont)->tm.tmHeight + 4 + pad.top + pad.bottom;
    }
    if (!bScaled) sz = SIZE{Unscale(sz.cx), Unscale(sz.cy)};
    return sz;
}

void CLabelUI::SetPos(RECT rc, bool bNeedInvalidate)
{
    CControlUI::SetPos(rc, bNeedInvalidate);
    if (m_bAutoToolTip && m_pManager) {
        const bool cut = GetFitContentSize(9999).cx > rc.right - rc.left;
        SetToolTip(cut ? m_sText.GetData() : L"");
    }
}

int CLabelUI::GetAutoMaxWidth()
{
    if (!m_bAutoMaxWidth) return GetMaxWidth(true);
    return GetFitContentSize(9999).cx;
}

int CLabelUI::HitTestLink(POINT pt) const
{
    for (int i = 0; i < m_nLinks; ++i)
        if (PtInRect(&m_rcLinks[i], pt)) return i;
    return -1;
}

CDuiString CLabelUI::GetLinkContent(int i) const
{
    return (i >= 0 && i < m_nLinks) ? m_sLinks[i] : CDuiString();
}

void CLabelUI::DoEvent(TEventUI& event)
{
    if (m_bShowHtml && IsEnabled()) {
        switch (event.Type) {
        case UIEVENT_SETCURSOR:
            ::SetCursor(::LoadCursor(nullptr, HitTestLink(event.ptMouse) >= 0 ? IDC_HAND : IDC_ARROW));
            return;
        case UIEVENT_MOUSEMOVE: {
            int hot = HitTestLink(event.ptMouse);
            if (hot != m_nHoverLink) { m_nHoverLink = hot; Invalidate(); }
            break;
        }
        case UIEVENT_MOUSELEAVE:
            if (m_nHoverLink >= 0) { m_nHoverLink = -1; Invalidate(); }
            break;
        case UIEVENT_BUTTONUP: {
            int link = HitTestLink(event.ptMouse);
            if (link >= 0 && m_pManager) {
                // lParam points at the link's target text, valid until the
                // notification returns.
                CDuiString content = m_sLinks[link];
                m_pManager->SendNotify(this, DUI_MSGTYPE_LINK, static_cast<WPARAM>(link),
                                       reinterpret_cast<LPARAM>(content.GetData()));
                return;
            }
            break;
        }
        default:
            break;
        }
    }
    CControlUI::DoEvent(event);
}

void CLabelUI::PaintText(HDC hDC)
{
    if (m_sText.IsEmpty()) { m_nLinks = 0; return; }
    DWORD color = IsEnabled() ? m_dwTextColor : m_dwDisabledTextColor;
    if (color == 0 && m_pManager) color = IsEnabled() ? m_pManager->GetDefaultFontColor() : m_pManager->GetDefaultDisabledColor();
    if (color == 0) color = 0xFF000000;
    RECT pad = GetTextPadding(true);
    RECT rc = {m_rcItem.left + pad.left, m_rcItem.top + pad.top, m_rcItem.right - pad.right, m_rcItem.bottom - pad.bottom};
    if (m_bShowHtml) {
        m_nLinks = MAX_LINK;
        CRenderEngine::DrawHtmlText(hDC, m_pManager, rc, m_sText, color, m_rcLinks, m_sLinks, m_nLinks, m_iFont, m_uTextStyle);
    } else {
        m_nLinks = 0;
        CRenderEngine::DrawText(hDC, m_pManager, rc, m_sText, color, m_iFont, m_uTextStyle);
    }
}

namespace {
void ApplyAlign(CControlUI* p, LPCTSTR v)
{
    auto l = static_cast<CLabelUI*>(p);
    UINT s = l->GetTextStyle() & ~(DT_LEFT | DT_CENTER | DT_RIGHT);
    if (wcsstr(v, L"center")) s |= DT_CENTER;
    else if (wcsstr(v, L"right")) s |= DT_RIGHT;
    else s |= DT_LEFT;
    l->SetTextStyle(s);
}

void ApplyVAlign(CControlUI* p, LPCTSTR v)
{
    auto l = static_cast<CLabelUI*>(p);
    UINT s = l->GetTextStyle() & ~(DT_TOP | DT_VCENTER | DT_BOTTOM);
    if (wcsstr(v, L"top")) s |= DT_TOP;
    else if (wcsstr(v, L"bottom")) s |= DT_BOTTOM;
    else s |= DT_VCENTER;
    l->SetTextStyle(s);
}

void ApplyStyleBit(CControlUI* p, UINT bit, bool on)
{
    auto l = static_cast<CLabelUI*>(p);
    l->SetTextStyle(on ? (l->GetTextStyle() | bit) : (l->GetTextStyle() & ~bit));
}

const TAttributeEntry kLabelAttributes[] = {
    {L"align", ApplyAlign},
    {L"valign", ApplyVAlign},
    {L"endellipsis", [](CControlUI* p, LPCTSTR v) { ApplyStyleBit(p, DT_END_ELLIPSIS, UIParse::Bool(v)); }},
    {L"noprefix", [](CControlUI* p, LPCTSTR v) { ApplyStyleBit(p, DT_NOPREFIX, UIParse::Bool(v)); }},
    {L"wordbreak", [](CControlUI* p, LPCTSTR v) { ApplyStyleBit(p, DT_WORDBREAK, UIParse::Bool(v)); }},
    {L"multiline", [](CControlUI* p, LPCTSTR v) { static_cast<CLabelUI*>(p)->SetMultiLine(UIParse::Bool(v)); }},
    {L"singleline", [](CControlUI* p, LPCTSTR v) { static_cast<CLabelUI*>(p)->SetMultiLine(!UIParse::Bool(v)); }},
    {L"font", [](CControlUI* p, LPCTSTR v) { static_cast<CLabelUI*>(p)->SetFont(UIParse::Int(v)); }},
    {L"textcolor", [](CControlUI* p, LPCTSTR v) { static_cast<CLabelUI*>(p)->SetTextColor(UIParse::Color(v)); }},
    {L"disabledtextcolor", [](CControlUI* p, LPCTSTR v) { static_cast<CLabelUI*>(p)->SetDisabledTextColor(UIParse::Color(v)); }},
    {L"textpadding", [](CControlUI* p, LPCTSTR v) { static_cast<CLabelUI*>(p)->SetTextPadding(UIParse::Rect(v)); }},
    {L"showhtml", [](CControlUI* p, LPCTSTR v) { static_cast<CLabelUI*>(p)->SetShowHtml(UIParse::Bool(v)); }},
    {L"autocalcwidth", [](CControlUI* p, LPCTSTR v) { static_cast<CLabelUI*>(p)->SetAutoCalcWidth(UIParse::Bool(v)); }},
    {L"autowidth", [](CControlUI* p, LPCTSTR v) { static_cast<CLabelUI*>(p)->SetAutoCalcWidth(UIParse::Bool(v)); }},
    {L"automaxwidth", [](CControlUI* p, LPCTSTR v) { static_cast<CLabelUI*>(p)->SetAutoMaxWidth(UIParse::Bool(v)); }},
    {L"autotooltip", [](CControlUI* p, LPCTSTR v) { static_cast<CLabelUI*>(p)->SetAutoToolTip(UIParse::Bool(v)); }},
    {nullptr, nullptr},
};
} // namespace

void CLabelUI::SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue)
{
    if (ApplyAttributeTable(kLabelAttributes, this, pstrName, pstrValue)) return;
    CControlUI::SetAttribute(pstrName, pstrValue);
}

DUI_REGISTER_CONTROL(L"Text", CTextUI)

CTextUI::CTextUI()
{
    m_bShowHtml = true;
    m_uTextStyle = DT_WORDBREAK;
}

LPCTSTR CTextUI::GetClass() const { return L"TextUI"; }

LPVOID CTextUI::GetInterface(LPCTSTR pstrName)
{
    if (pstrName && wcscmp(pstrName, L"Text") == 0) return this;
    return CLabelUI::GetInterface(pstrName);
}

} // namespace DuiLib

namespace DuiLib {

CAccProxy* CLabelUI::GetAccProxyObject()
{
    if (!m_pAccProxy && CAccProxy::IsAccessibilityEnabled()) m_pAccProxy = new CAccLabelProxy(this);
    return m_pAccProxy;
}

} // namespace DuiLib

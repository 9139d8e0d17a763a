#include "UIlib.h"
#include "core/UIParse.h"

namespace DuiLib {

DUI_REGISTER_CONTROL(L"HorizontalLayout", CHorizontalLayoutUI)
// DuiLib's short name for the same layout.
DUI_REGISTER_CONTROL_NAMED(L"HBox", CHorizontalLayoutUI, HBox)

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
    RECT rc = (m_sep.IsDragging() && bUseNew) ? m_sep.NewPos() : m_rcItem;
    return CSeparatorDrag::ThumbRect(rc, Scale(m_iSepWidth), true);
}

void CHorizontalLayoutUI::DoEvent(TEventUI& event)
{
    if (m_sep.HandleEvent(this, m_iSepWidth, true, event)) return;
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

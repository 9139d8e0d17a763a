#include "UIlib.h"
#include "core/UIParse.h"

namespace DuiLib {

DUI_REGISTER_CONTROL(L"VerticalLayout", CVerticalLayoutUI)
// DuiLib's short name for the same layout.
DUI_REGISTER_CONTROL_NAMED(L"VBox", CVerticalLayoutUI, VBox)

CVerticalLayoutUI::CVerticalLayoutUI() = default;

LPCTSTR CVerticalLayoutUI::GetClass() const { return L"VerticalLayoutUI"; }

LPVOID CVerticalLayoutUI::GetInterface(LPCTSTR pstrName)
{
    if (pstrName && wcscmp(pstrName, L"VerticalLayout") == 0) return this;
    return CContainerUI::GetInterface(pstrName);
}

void CVerticalLayoutUI::SetPos(RECT rc, bool bNeedInvalidate)
{
    CControlUI::SetPos(rc, bNeedInvalidate);
    LayoutStack(true);
}

SIZE CVerticalLayoutUI::EstimateSize(SIZE szAvailable, bool bScaled)
{
    return CContainerUI::EstimateSize(szAvailable, bScaled);
}

UINT CVerticalLayoutUI::GetControlFlags() const
{
    return (IsEnabled() && m_iSepHeight != 0) ? UIFLAG_SETCURSOR : 0;
}

RECT CVerticalLayoutUI::GetThumbRect(bool bUseNew) const
{
    RECT rc = (m_sep.IsDragging() && bUseNew) ? m_sep.NewPos() : m_rcItem;
    return CSeparatorDrag::ThumbRect(rc, Scale(m_iSepHeight), false);
}

void CVerticalLayoutUI::DoEvent(TEventUI& event)
{
    if (m_sep.HandleEvent(this, m_iSepHeight, false, event)) return;
    CContainerUI::DoEvent(event);
}

namespace {
const TAttributeEntry kVerticalAttributes[] = {
    {L"sepheight", [](CControlUI* p, LPCTSTR v) { static_cast<CVerticalLayoutUI*>(p)->SetSepHeight(UIParse::Int(v)); }},
    {L"sepimm", [](CControlUI* p, LPCTSTR v) { static_cast<CVerticalLayoutUI*>(p)->SetSepImmMode(UIParse::Bool(v)); }},
    {nullptr, nullptr},
};
} // namespace

void CVerticalLayoutUI::SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue)
{
    if (ApplyAttributeTable(kVerticalAttributes, this, pstrName, pstrValue)) return;
    CContainerUI::SetAttribute(pstrName, pstrValue);
}

} // namespace DuiLib

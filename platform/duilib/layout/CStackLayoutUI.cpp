#include "UIlib.h"
#include "core/UIParse.h"

namespace DuiLib {

CStackLayoutUI::CStackLayoutUI(bool bVertical, LPCTSTR sepAttribute, bool bImmMode)
    : m_bVertical(bVertical), m_sepAttribute(sepAttribute), m_bImmMode(bImmMode)
{
}

UINT CStackLayoutUI::GetControlFlags() const
{
    return (IsEnabled() && m_iSepSize != 0) ? UIFLAG_SETCURSOR : 0;
}

void CStackLayoutUI::SetPos(RECT rc, bool bNeedInvalidate)
{
    CControlUI::SetPos(rc, bNeedInvalidate);
    LayoutStack(m_bVertical);
}

RECT CStackLayoutUI::GetThumbRect(bool bUseNew) const
{
    RECT rc = (m_sep.IsDragging() && bUseNew) ? m_sep.NewPos() : m_rcItem;
    return CSeparatorDrag::ThumbRect(rc, Scale(m_iSepSize), !m_bVertical);
}

void CStackLayoutUI::DoEvent(TEventUI& event)
{
    if (m_sep.HandleEvent(this, m_iSepSize, !m_bVertical, event)) return;
    CContainerUI::DoEvent(event);
}

void CStackLayoutUI::SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue)
{
    if (pstrName && wcscmp(pstrName, m_sepAttribute) == 0) SetSepSize(UIParse::Int(pstrValue ? pstrValue : L""));
    else if (pstrName && wcscmp(pstrName, L"sepimm") == 0) SetSepImmMode(UIParse::Bool(pstrValue ? pstrValue : L""));
    else CContainerUI::SetAttribute(pstrName, pstrValue);
}

} // namespace DuiLib

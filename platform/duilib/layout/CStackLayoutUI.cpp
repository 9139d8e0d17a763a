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

void CStackLayoutUI::SetAutoCalcHeight(bool b)
{
    if (m_bAutoCalcHeight == b) return;
    m_bAutoCalcHeight = b;
    NeedParentUpdate();
}

SIZE CStackLayoutUI::EstimateSize(SIZE szAvailable, bool bScaled)
{
    SIZE size = CContainerUI::EstimateSize(szAvailable, bScaled);
    if (!m_bAutoCalcHeight) return size;
    // Children that stretch get nothing: only what they need is counted.
    size.cy = IsVisible() ? MeasureStack(m_bVertical, SIZE{szAvailable.cx, 0}).cy : 0;
    return size;
}

void CStackLayoutUI::SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue)
{
    if (pstrName && wcscmp(pstrName, m_sepAttribute) == 0) SetSepSize(UIParse::Int(pstrValue ? pstrValue : L""));
    else if (pstrName && wcscmp(pstrName, L"sepimm") == 0) SetSepImmMode(UIParse::Bool(pstrValue ? pstrValue : L""));
    else if (pstrName && wcscmp(pstrName, L"autocalcheight") == 0) SetAutoCalcHeight(UIParse::Bool(pstrValue ? pstrValue : L""));
    else CContainerUI::SetAttribute(pstrName, pstrValue);
}

} // namespace DuiLib

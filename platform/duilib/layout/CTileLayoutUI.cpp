#include "UIlib.h"
#include "core/UIParse.h"

namespace DuiLib {

DUI_REGISTER_CONTROL(L"TileLayout", CTileLayoutUI)

CTileLayoutUI::CTileLayoutUI() = default;

LPCTSTR CTileLayoutUI::GetClass() const { return L"TileLayoutUI"; }

LPVOID CTileLayoutUI::GetInterface(LPCTSTR pstrName)
{
    if (pstrName && wcscmp(pstrName, L"TileLayout") == 0) return this;
    return CContainerUI::GetInterface(pstrName);
}

SIZE CTileLayoutUI::GetItemSize(bool bScaled) const
{
    return bScaled ? SIZE{Scale(m_szItem.cx), Scale(m_szItem.cy)} : m_szItem;
}

void CTileLayoutUI::SetItemSize(SIZE szItem, bool bLogical)
{
    m_szItem = bLogical ? szItem : SIZE{Unscale(szItem.cx), Unscale(szItem.cy)};
    if (m_szItem.cx > 0) m_nColumns = 0;   // columns follow the width
    NeedUpdate();
}

void CTileLayoutUI::SetColumns(int nCols)
{
    if (nCols <= 0) return;
    m_nColumns = nCols;
    NeedUpdate();
}

void CTileLayoutUI::SetPos(RECT rc, bool bNeedInvalidate)
{
    CControlUI::SetPos(rc, bNeedInvalidate);
    for (int pass = 0; pass < 2; ++pass) {
        RECT content = GetContentRect(m_rcItem);
        SIZE avail = {content.right - content.left, content.bottom - content.top};
        std::vector<TLayoutItem> items = GatherLayoutItems(avail);
        TLayoutResult res = CLayoutEngine::Tile(content, items, m_nColumns, GetItemSize(true), GetChildPadding(true));
        bool before = m_pVerticalScrollBar && m_pVerticalScrollBar->IsVisible();
        ProcessScrollBar(m_rcItem, 0, res.required.cy);
        bool after = m_pVerticalScrollBar && m_pVerticalScrollBar->IsVisible();
        if (pass == 0 && before != after) continue;
        SIZE scroll = GetScrollPos();
        for (int i = 0; i < GetCount(); ++i) {
            CControlUI* p = GetItemAt(i);
            if (!p->IsVisible()) continue;
            if (p->IsFloat()) { SetFloatPos(i); continue; }
            RECT r = res.rects[static_cast<size_t>(i)];
            OffsetRect(&r, -scroll.cx, -scroll.cy);
            p->SetPos(r, false);
        }
        break;
    }
}

namespace {
const TAttributeEntry kTileAttributes[] = {
    {L"itemsize", [](CControlUI* p, LPCTSTR v) { static_cast<CTileLayoutUI*>(p)->SetItemSize(UIParse::Size(v)); }},
    {L"columns", [](CControlUI* p, LPCTSTR v) { static_cast<CTileLayoutUI*>(p)->SetColumns(UIParse::Int(v)); }},
    {nullptr, nullptr},
};
} // namespace

void CTileLayoutUI::SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue)
{
    if (ApplyAttributeTable(kTileAttributes, this, pstrName, pstrValue)) return;
    CContainerUI::SetAttribute(pstrName, pstrValue);
}

} // namespace DuiLib

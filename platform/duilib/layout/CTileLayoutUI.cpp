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

CControlUI* CTileLayoutUI::GetCurrentTile() const
{
    for (int i = 0; i < GetCount(); ++i) {
        auto* tile = static_cast<CTileItemUI*>(GetItemAt(i)->GetInterface(L"TileItem"));
        if (tile && tile->IsTileSelected()) return tile;
    }
    return nullptr;
}

void CTileLayoutUI::DoEvent(TEventUI& event)
{
    if (event.Type == UIEVENT_KEYDOWN && EventKey(event) == VK_SPACE) {
        if (CControlUI* tile = GetCurrentTile()) {
            if (tile->IsVisible() && tile->IsEnabled()) tile->Activate();
            return;
        }
    }
    CContainerUI::DoEvent(event);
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
    int columns = m_nColumns;
    SIZE item = GetItemSize(true);
    int padding = GetChildPadding(true);
    LayoutWith([=](const RECT& content, const std::vector<TLayoutItem>& items) {
        TLayoutResult res = CLayoutEngine::Tile(content, items, columns, item, padding);
        res.required.cx = 0;   // tiles wrap: never a horizontal scroll bar
        return res;
    });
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

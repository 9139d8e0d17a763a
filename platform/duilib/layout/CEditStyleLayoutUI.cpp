#include "UIlib.h"
#include "CEditStyleLayoutUI.h"
#include "ListScrollCode.h"
#include "core/UIParse.h"

#include <algorithm>

namespace DuiLib {

DUI_REGISTER_CONTROL(L"EditStyleLayout", CEditStyleLayoutUI)

CEditStyleLayoutUI::CEditStyleLayoutUI() = default;

LPCTSTR CEditStyleLayoutUI::GetClass() const { return L"EditStyleLayoutUI"; }

LPVOID CEditStyleLayoutUI::GetInterface(LPCTSTR pstrName)
{
    if (pstrName && wcscmp(pstrName, L"EditStyleLayout") == 0) return this;
    return CContainerUI::GetInterface(pstrName);
}

void CEditStyleLayoutUI::SetSpace(int space)
{
    m_iSpace = space;
    NeedUpdate();
}

void CEditStyleLayoutUI::SetLineSpace(int space)
{
    m_iLineSpace = space;
    NeedUpdate();
}

void CEditStyleLayoutUI::SetAutoHeight(bool autoHeight)
{
    m_bAutoHeight = autoHeight;
    NeedParentUpdate();
}

namespace {
int IndexOf(const CContainerUI& container, CControlUI* child)
{
    return child ? container.GetItemIndex(child) : -1;
}
} // namespace

void CEditStyleLayoutUI::SetScrollPos(SIZE szPos, bool bMsg)
{
    const int before = GetScrollPos().cy;
    CContainerUI::SetScrollPos(szPos, bMsg);
    const int after = GetScrollPos().cy;
    if (after != before && m_pManager && m_pVerticalScrollBar)
        m_pManager->SendNotify(m_pVerticalScrollBar, L"listscroll", static_cast<WPARAM>(GetListScrollCode(*this)));
}

void CEditStyleLayoutUI::SetPos(RECT rc, bool bNeedInvalidate)
{
    CControlUI::SetPos(rc, bNeedInvalidate);
    const int trailingIndex = IndexOf(*this, GetTrailingChild());
    const int space = GetSpace(true), lineSpace = GetLineSpace(true);
    int contentHeight = 0;
    LayoutWith([&](const RECT& content, const std::vector<TLayoutItem>& items) {
        TLayoutResult res = Flow(content, items, space, lineSpace, trailingIndex);
        contentHeight = res.required.cy;
        return res;
    });
    if (!m_bAutoHeight) return;
    const RECT inset = GetInset(true);
    int height = contentHeight + inset.top + inset.bottom;
    height = std::min<int>(std::max<int>(height, GetMinHeight(true)), GetMaxHeight(true));
    if (height != GetFixedHeight(true)) {
        SetFixedHeight(height, false);
        NeedParentUpdate();
    }
}

SIZE CEditStyleLayoutUI::EstimateSize(SIZE szAvailable, bool bScaled)
{
    SIZE size = CContainerUI::EstimateSize(szAvailable, bScaled);
    if (!m_bAutoHeight || !bScaled) return size;
    // The parent offers its content width; this control's own padding comes
    // off it, as the parent will place it.
    const RECT inset = GetInset(true), padding = GetPadding(true);
    const int width = (size.cx > 0 ? size.cx : szAvailable.cx - padding.left - padding.right) - inset.left - inset.right;
    const RECT content = {0, 0, std::max<int>(0, width), 0};
    const TLayoutResult res = Flow(content, GatherLayoutItems({content.right, 0}), GetSpace(true),
                                   GetLineSpace(true), IndexOf(*this, GetTrailingChild()), true);
    size.cy = std::min<int>(std::max<int>(res.required.cy + inset.top + inset.bottom, GetMinHeight(true)),
                            GetMaxHeight(true));
    return size;
}

namespace {
const TAttributeEntry kEditStyleAttributes[] = {
    {L"space", [](CControlUI* p, LPCTSTR v) { static_cast<CEditStyleLayoutUI*>(p)->SetSpace(UIParse::Int(v)); }},
    {L"linespace", [](CControlUI* p, LPCTSTR v) { static_cast<CEditStyleLayoutUI*>(p)->SetLineSpace(UIParse::Int(v)); }},
    {L"autoheight", [](CControlUI* p, LPCTSTR v) { static_cast<CEditStyleLayoutUI*>(p)->SetAutoHeight(UIParse::Bool(v)); }},
    {nullptr, nullptr},
};
} // namespace

void CEditStyleLayoutUI::SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue)
{
    if (ApplyAttributeTable(kEditStyleAttributes, this, pstrName, pstrValue)) return;
    CContainerUI::SetAttribute(pstrName, pstrValue);
}

namespace {

// One line of a flow: its items, the width they use and its height.
struct FlowLine {
    std::vector<size_t> items;
    int top = 0;
    int used = 0;
    int height = 0;
};

int FlowWidth(const TLayoutItem& it) { return it.padding.left + it.size.cx + it.padding.right; }

} // namespace

TLayoutResult CEditStyleLayoutUI::Flow(const RECT& rc, const std::vector<TLayoutItem>& items, int space, int lineSpace,
                                  int trailing, bool measureOnly)
{
    TLayoutResult res;
    res.rects.assign(items.size(), RECT{0, 0, 0, 0});
    const int width = rc.right - rc.left;
    std::vector<FlowLine> lines(1);
    std::vector<POINT> at(items.size(), POINT{0, 0});   // offsets from the content's top-left
    for (size_t i = 0; i < items.size(); ++i) {
        const TLayoutItem& it = items[i];
        if (!it.visible || it.floating || static_cast<int>(i) == trailing) continue;
        FlowLine* line = &lines.back();
        int x = line->items.empty() ? 0 : line->used + space;
        if (!line->items.empty() && x + FlowWidth(it) > width) {
            FlowLine next;
            next.top = line->top + line->height + lineSpace;
            lines.push_back(next);
            line = &lines.back();
            x = 0;
        }
        at[i] = POINT{x + it.padding.left, line->top + it.padding.top};
        line->items.push_back(i);
        line->used = x + FlowWidth(it);
        line->height = std::max<int>(line->height, it.padding.top + it.size.cy + it.padding.bottom);
    }
    if (trailing >= 0 && static_cast<size_t>(trailing) < items.size() && items[trailing].visible &&
        !items[trailing].floating) {
        const TLayoutItem& it = items[trailing];
        const int need = space + FlowWidth(it);
        FlowLine& last = lines.back();
        const bool ownLine = (lines.size() > 1 && last.items.size() > 1) || last.items.empty() ||
                             last.used + need > width;
        if (ownLine) {
            FlowLine next;
            next.top = last.items.empty() ? last.top : last.top + last.height + lineSpace;
            next.items.push_back(static_cast<size_t>(trailing));
            next.height = it.size.cy;
            if (last.items.empty()) lines.back() = next;
            else lines.push_back(next);
        } else {
            for (size_t i : last.items) at[i].x += need;
            last.items.push_back(static_cast<size_t>(trailing));
            last.height = std::max<int>(last.height, it.size.cy);
        }
        at[trailing] = POINT{it.padding.left, lines.back().top};
    }
    if (!measureOnly) {
        for (const FlowLine& line : lines) {
            for (size_t i : line.items) {
                const RECT r = {rc.left + at[i].x, rc.top + at[i].y, rc.left + at[i].x + items[i].size.cx,
                                rc.top + at[i].y + items[i].size.cy};
                res.rects[i] = r;
            }
        }
    }
    res.required = SIZE{0, lines.back().items.empty() ? 0 : lines.back().top + lines.back().height};
    return res;
}

} // namespace DuiLib

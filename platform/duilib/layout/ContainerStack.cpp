#include "UIlib.h"
#include "layout/StackMemo.h"

namespace DuiLib {

TLayoutItem CContainerUI::LayoutItemOf(CControlUI* p, SIZE szAvailable)
{
    TLayoutItem it;
    it.visible = p->IsVisible();
    it.floating = p->IsFloat();
    if (!it.visible || it.floating) return it;
    it.padding = p->GetPadding(true);
    it.size = p->EstimateSize(szAvailable, true);
    // Only a height of 0 can be a measured one: rows of a long list with
    // their heights set skip the cast.
    if (it.size.cy == 0) {
        const auto* stack = dynamic_cast<const CStackLayoutUI*>(p);
        it.measuredHeight = stack && stack->IsAutoCalcHeight();
    }
    it.minSize = {p->GetMinWidth(true), p->GetMinHeight(true)};
    it.maxSize = {p->GetMaxWidth(true), p->GetMaxHeight(true)};
    return it;
}

const std::vector<TLayoutItem>& CContainerUI::GatherLayoutItems(SIZE szAvailable)
{
    // The buffer is the container's own and kept: a list of thousands of
    // rows laid out again allocates nothing for its items.
    const int count = GetCount();
    m_layoutItems.clear();
    m_layoutItems.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) m_layoutItems.push_back(LayoutItemOf(GetItemAt(i), szAvailable));
    return m_layoutItems;
}

void CContainerUI::LayoutWith(const std::function<TLayoutResult(const RECT&, const std::vector<TLayoutItem>&)>& arrange)
{
    for (int pass = 0; pass < 2; ++pass) {
        RECT content = GetContentRect(m_rcItem);
        SIZE avail = {content.right - content.left, content.bottom - content.top};
        TLayoutResult res = arrange(content, GatherLayoutItems(avail));
        if (ShowScrollBarsFor(res) && pass == 0) continue;  // content area changed
        SIZE scroll = ScrollPosForLayout(res);
        // A child placed may add or remove children: the count is read anew.
        for (int i = 0; i < GetCount() && i < static_cast<int>(res.rects.size()); ++i) {
            CControlUI* p = GetItemAt(i);
            if (!p->IsVisible()) continue;
            if (p->IsFloat()) { SetFloatPos(i); continue; }
            RECT r = res.rects[static_cast<size_t>(i)];
            OffsetRect(&r, -scroll.cx, -scroll.cy);
            p->SetPos(r, false);
        }
        return;
    }
}

bool CContainerUI::ShowScrollBarsFor(const TLayoutResult& arranged)
{
    const bool vsbBefore = m_pVerticalScrollBar && m_pVerticalScrollBar->IsVisible();
    const bool hsbBefore = m_pHorizontalScrollBar && m_pHorizontalScrollBar->IsVisible();
    ProcessScrollBar(m_rcItem, arranged.required.cx, arranged.required.cy);
    const bool vsbAfter = m_pVerticalScrollBar && m_pVerticalScrollBar->IsVisible();
    const bool hsbAfter = m_pHorizontalScrollBar && m_pHorizontalScrollBar->IsVisible();
    return vsbBefore != vsbAfter || hsbBefore != hsbAfter;
}

SIZE CContainerUI::ScrollPosForLayout(const TLayoutResult& arranged)
{
    (void)arranged;
    return GetScrollPos();
}

void CContainerUI::LayoutStack(bool vertical)
{
    UINT align = vertical ? m_iChildAlign : m_iChildVAlign;
    int padding = GetChildPadding(true);
    TStackMemo* memo = m_stack.get();
    if (memo && Restack(*memo, vertical, padding, align)) return;
    LayoutWith([=](const RECT& content, const std::vector<TLayoutItem>& items) {
        TLayoutResult res = CLayoutEngine::Stack(content, items, vertical, padding, align);
        if (memo) memo->Record(content, vertical, padding, align, items, res);
        return res;
    });
    // Children added or removed while the others were placed were placed by
    // the order before them.
    if (memo && memo->version != memo->recordedVersion) memo->Forget();
}

SIZE CContainerUI::MeasureStack(bool vertical, SIZE szAvailable)
{
    RECT inset = GetInset(true);
    RECT content = {0, 0, szAvailable.cx - inset.left - inset.right, szAvailable.cy - inset.top - inset.bottom};
    const std::vector<TLayoutItem>& items = GatherLayoutItems({content.right, content.bottom});
    TLayoutResult res = CLayoutEngine::Stack(content, items, vertical, GetChildPadding(true), DT_LEFT, true);
    return SIZE{res.required.cx + inset.left + inset.right, res.required.cy + inset.top + inset.bottom};
}

} // namespace DuiLib

// Incremental stacking: a container keeps its last stacking and, while its
// children were only added or said that their size changed, measures just
// those again. The engine stacks the kept items and the new ones exactly as
// a full layout would; only the children whose place changed are touched.
#include "UIlib.h"
#include "layout/StackMemo.h"

#include <algorithm>

namespace DuiLib {

bool TStackMemo::CanRestack(const RECT& rc, bool isVertical, int padding, UINT alignment, int count) const
{
    return recorded && !all && measured == 0 && (!inserted.empty() || !changed.empty()) &&
           EqualRect(&rc, &content) && isVertical == vertical && padding == childPadding && alignment == align &&
           static_cast<size_t>(count) == items.size() + inserted.size();
}

void TStackMemo::Record(const RECT& rc, bool isVertical, int padding, UINT alignment,
                        const std::vector<TLayoutItem>& all_, const TLayoutResult& result)
{
    recorded = true;
    all = false;
    content = rc;
    vertical = isVertical;
    childPadding = padding;
    align = alignment;
    items = all_;
    arranged = result;
    measured = static_cast<int>(std::count_if(items.begin(), items.end(), [](const TLayoutItem& it) {
        return it.visible && !it.floating && it.measuredHeight;
    }));
    inserted.clear();
    changed.clear();
    recordedVersion = version;
}

void TStackMemo::NoteInserted(int index)
{
    ++version;
    if (all) return;
    if (inserted.size() >= kMostTracked) {
        Forget();
        return;
    }
    for (int& i : inserted)
        if (i >= index) ++i;
    inserted.push_back(index);
}

void TStackMemo::NoteChanged(CControlUI* child)
{
    if (all || std::find(changed.begin(), changed.end(), child) != changed.end()) return;
    if (changed.size() >= kMostTracked) {
        Forget();
        return;
    }
    changed.push_back(child);
}

void TStackMemo::Forget()
{
    all = true;
    inserted.clear();
    changed.clear();
}

void CContainerUI::SetIncrementalLayout(bool bIncremental)
{
    if (bIncremental && !m_stack) m_stack = std::make_unique<TStackMemo>();
    else if (!bIncremental) m_stack.reset();
}

void CContainerUI::ForgetLastStacking()
{
    if (m_stack) m_stack->Forget();
}

void CContainerUI::NeedUpdate()
{
    ForgetLastStacking();
    CControlUI::NeedUpdate();
}

void CContainerUI::OnChildLayoutChanged(CControlUI* pChild)
{
    if (!m_stack) {
        NeedUpdate();
        return;
    }
    m_stack->NoteChanged(pChild);
    CControlUI::NeedUpdate();
}

bool CContainerUI::Restack(TStackMemo& memo, bool vertical, int childPadding, UINT align)
{
    const RECT content = GetContentRect(m_rcItem);
    const int count = GetCount();
    if (!memo.CanRestack(content, vertical, childPadding, align, count)) return false;
    // Each child's index in the last stacking; -1 for those measured anew.
    std::vector<int> last(static_cast<size_t>(count), 0);
    for (int i : memo.inserted) last[static_cast<size_t>(i)] = -1;
    for (int i = 0, k = 0; i < count; ++i)
        if (last[static_cast<size_t>(i)] == 0) last[static_cast<size_t>(i)] = k++;
    for (CControlUI* child : memo.changed) {
        const int i = GetItemIndex(child);
        if (i < 0) return false;  // a scroll bar, a header: not stacked here
        last[static_cast<size_t>(i)] = -1;
    }
    const SIZE avail = {content.right - content.left, content.bottom - content.top};
    std::vector<TLayoutItem>& next = memo.nextItems;
    next.clear();
    next.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        const int k = last[static_cast<size_t>(i)];
        next.push_back(k < 0 ? LayoutItemOf(GetItemAt(i), avail) : memo.items[static_cast<size_t>(k)]);
    }
    TLayoutResult res = CLayoutEngine::Stack(content, next, vertical, childPadding, align);

    const SIZE before = GetScrollPos();
    const bool vsbBefore = m_pVerticalScrollBar && m_pVerticalScrollBar->IsVisible();
    const bool hsbBefore = m_pHorizontalScrollBar && m_pHorizontalScrollBar->IsVisible();
    ProcessScrollBar(m_rcItem, res.required.cx, res.required.cy);
    const bool vsbAfter = m_pVerticalScrollBar && m_pVerticalScrollBar->IsVisible();
    const bool hsbAfter = m_pHorizontalScrollBar && m_pHorizontalScrollBar->IsVisible();
    if (vsbBefore != vsbAfter || hsbBefore != hsbAfter) return false;  // the content area changed
    const SIZE scroll = ScrollPosForLayout(res);

    std::vector<RECT> lastRects;
    lastRects.swap(memo.arranged.rects);
    memo.items.swap(next);
    memo.arranged = res;
    memo.measured = static_cast<int>(std::count_if(memo.items.begin(), memo.items.end(), [](const TLayoutItem& it) {
        return it.visible && !it.floating && it.measuredHeight;
    }));
    memo.inserted.clear();
    memo.changed.clear();
    memo.recordedVersion = memo.version;
    memo.lastIndex.swap(last);
    PlaceRestacked(memo, res, lastRects, scroll, SIZE{scroll.cx - before.cx, scroll.cy - before.cy});
    return true;
}

void CContainerUI::PlaceRestacked(TStackMemo& memo, const TLayoutResult& arranged, const std::vector<RECT>& lastRects,
                                  SIZE scroll, SIZE scrolled)
{
    // Copies: a child placed may change the children, or lay this container
    // out again, and so the memo.
    const std::vector<int> last = memo.lastIndex;
    std::vector<char> visible(last.size()), floating(last.size());
    for (size_t i = 0; i < last.size(); ++i) {
        visible[i] = memo.items[i].visible;
        floating[i] = memo.items[i].floating;
    }
    const unsigned version = memo.version;
    for (size_t i = 0; i < last.size(); ++i) {
        if (!visible[i]) continue;
        const RECT& now = arranged.rects[i];
        if (last[i] < 0) {
            if (floating[i]) {
                SetFloatPos(static_cast<int>(i));
            } else {
                RECT r = now;
                OffsetRect(&r, -scroll.cx, -scroll.cy);
                GetItemAt(static_cast<int>(i))->SetPos(r, false);
            }
        } else if (!floating[i]) {
            // Where the child stands now: its last place less the scroll since.
            const RECT& was = lastRects[static_cast<size_t>(last[i])];
            const SIZE by = {now.left - was.left - scrolled.cx, now.top - was.top - scrolled.cy};
            if (now.right - now.left != was.right - was.left || now.bottom - now.top != was.bottom - was.top) {
                RECT r = now;
                OffsetRect(&r, -scroll.cx, -scroll.cy);
                GetItemAt(static_cast<int>(i))->SetPos(r, false);
            } else if (by.cx != 0 || by.cy != 0) {
                GetItemAt(static_cast<int>(i))->Move(by, false);
            }
        }
        if (memo.version != version) {
            // Children added or removed meanwhile: the indices no longer hold.
            memo.Forget();
            CControlUI::NeedUpdate();
            return;
        }
    }
}

} // namespace DuiLib

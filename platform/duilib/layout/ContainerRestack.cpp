// Incremental stacking: a container keeps its last stacking and, while its
// children were only added or said that their size changed, measures just
// those again. The engine stacks the kept items and the new ones exactly as
// a full layout would; only the children whose place changed are touched.
#include "UIlib.h"
#include "layout/StackMemo.h"

#include <algorithm>

namespace DuiLib {

namespace {
int CountMeasured(const std::vector<TLayoutItem>& items)
{
    return static_cast<int>(std::count_if(items.begin(), items.end(), [](const TLayoutItem& it) {
        return it.visible && !it.floating && it.measuredHeight;
    }));
}
} // namespace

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
    measured = CountMeasured(items);
    ++stackings;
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
    std::vector<int>& added = memo.added;
    std::vector<int>& anew = memo.anew;
    added.assign(memo.inserted.begin(), memo.inserted.end());
    std::sort(added.begin(), added.end());
    anew = added;
    for (CControlUI* child : memo.changed) {
        const int i = GetItemIndex(child);
        if (i < 0) return false;  // a scroll bar, a header: not stacked here
        anew.push_back(i);
    }
    std::sort(anew.begin(), anew.end());
    anew.erase(std::unique(anew.begin(), anew.end()), anew.end());

    // Room for the added children's items: the runs after each move up, in
    // place, by the number added before them.
    std::vector<TLayoutItem>& items = memo.items;
    items.resize(static_cast<size_t>(count));
    size_t end = static_cast<size_t>(count);
    for (size_t j = added.size(); j-- > 0;) {
        const size_t from = static_cast<size_t>(added[j]) + 1;
        std::move_backward(items.begin() + static_cast<ptrdiff_t>(from - j - 1),
                           items.begin() + static_cast<ptrdiff_t>(end - j - 1), items.begin() + static_cast<ptrdiff_t>(end));
        end = static_cast<size_t>(added[j]);
    }
    const SIZE avail = {content.right - content.left, content.bottom - content.top};
    int measured = 0;
    for (int i : anew) {
        TLayoutItem& it = items[static_cast<size_t>(i)];
        it = LayoutItemOf(GetItemAt(i), avail);
        measured += it.visible && !it.floating && it.measuredHeight;
    }
    TLayoutResult res = CLayoutEngine::Stack(content, items, vertical, childPadding, align);

    const SIZE before = GetScrollPos();
    if (ShowScrollBarsFor(res)) return false;  // the content area changed
    const SIZE scroll = ScrollPosForLayout(res);

    std::vector<RECT> lastRects;
    lastRects.swap(memo.arranged.rects);
    memo.arranged = std::move(res);
    memo.measured = measured;
    memo.inserted.clear();
    memo.changed.clear();
    memo.recordedVersion = memo.version;
    ++memo.stackings;
    PlaceRestacked(memo, lastRects, scroll, SIZE{scroll.cx - before.cx, scroll.cy - before.cy});
    return true;
}

void CContainerUI::PlaceRestacked(TStackMemo& memo, const std::vector<RECT>& lastRects, SIZE scroll, SIZE scrolled)
{
    // A child placed may change the children, or lay this container out
    // again (which places them all): the placing stops there.
    const unsigned version = memo.version, stacking = memo.stackings;
    const std::vector<int> added = memo.added, anew = memo.anew;
    size_t a = 0, m = 0;
    for (size_t i = 0; i < memo.items.size(); ++i) {
        const bool isAdded = a < added.size() && static_cast<size_t>(added[a]) == i;
        if (isAdded) ++a;
        const bool isAnew = m < anew.size() && static_cast<size_t>(anew[m]) == i;
        if (isAnew) ++m;
        const TLayoutItem& it = memo.items[i];
        if (!it.visible || (it.floating && !isAnew)) continue;
        const RECT& now = memo.arranged.rects[i];
        // Where a kept child stands now: its last place less the scroll since.
        const RECT& was = isAdded ? now : lastRects[i - a];
        const SIZE by = {now.left - was.left - scrolled.cx, now.top - was.top - scrolled.cy};
        if (it.floating) {
            SetFloatPos(static_cast<int>(i));
        } else if (isAnew || now.right - now.left != was.right - was.left || now.bottom - now.top != was.bottom - was.top) {
            RECT r = now;
            OffsetRect(&r, -scroll.cx, -scroll.cy);
            GetItemAt(static_cast<int>(i))->SetPos(r, false);
        } else if (by.cx != 0 || by.cy != 0) {
            GetItemAt(static_cast<int>(i))->Move(by, false);
        }
        if (memo.stackings != stacking) return;
        if (memo.version != version) {
            // Children added or removed meanwhile: the indices no longer hold.
            memo.Forget();
            CControlUI::NeedUpdate();
            return;
        }
    }
}

} // namespace DuiLib

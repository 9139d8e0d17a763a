// Incremental stacking: a container keeps its last stacking and, while its
// children were only added or said that their size changed, measures just
// those again. The engine stacks the kept items and the new ones exactly as
// a full layout would; only the children whose place changed are touched.
#include "UIlib.h"
#include "layout/StackMemo.h"

#include <algorithm>

namespace DuiLib {

namespace {
bool Stacked(const TLayoutItem& it) { return it.visible && !it.floating; }

// A child sharing the height left over (counted for vertical stacks only).
bool Stretches(const TLayoutItem& it) { return Stacked(it) && it.size.cy == 0 && !it.measuredHeight; }

// Room across the stack a child takes (vertical stacks).
LONG CrossExtent(const TLayoutItem& it, const RECT& rc) { return it.padding.left + (rc.right - rc.left) + it.padding.right; }

// `v` holds one entry per child before those at `added` (sorted) were
// added: the runs after each move up, in place, by the number added before.
template <typename T>
void MakeRoom(std::vector<T>& v, const std::vector<int>& added, size_t count)
{
    v.resize(count);
    size_t end = count;
    for (size_t j = added.size(); j-- > 0;) {
        const size_t from = static_cast<size_t>(added[j]) + 1;
        std::move_backward(v.begin() + static_cast<ptrdiff_t>(from - j - 1), v.begin() + static_cast<ptrdiff_t>(end - j - 1),
                           v.begin() + static_cast<ptrdiff_t>(end));
        end = static_cast<size_t>(added[j]);
    }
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
    measured = static_cast<int>(std::count_if(items.begin(), items.end(), [](const TLayoutItem& it) {
        return Stacked(it) && it.measuredHeight;
    }));
    stretchers = static_cast<int>(std::count_if(items.begin(), items.end(), Stretches));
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

    std::vector<TLayoutItem>& items = memo.items;
    std::vector<RECT>& rects = memo.arranged.rects;
    MakeRoom(items, added, static_cast<size_t>(count));
    MakeRoom(rects, added, static_cast<size_t>(count));
    // The kept children changed are measured anew: what they were counts no more.
    const SIZE avail = {content.right - content.left, content.bottom - content.top};
    int measured = 0, stretchers = memo.stretchers;
    bool widestChanged = false;
    for (int i : anew) {
        TLayoutItem& it = items[static_cast<size_t>(i)];
        if (!std::binary_search(added.begin(), added.end(), i)) {
            stretchers -= Stretches(it);
            widestChanged |= Stacked(it) && CrossExtent(it, rects[static_cast<size_t>(i)]) >= memo.arranged.required.cx;
        }
        it = LayoutItemOf(GetItemAt(i), avail);
        measured += Stacked(it) && it.measuredHeight;
        stretchers += Stretches(it);
    }
    if (vertical && stretchers == 0) memo.StackRange(content, widestChanged);
    else memo.StackAll(content);

    const SIZE before = GetScrollPos();
    if (ShowScrollBarsFor(memo.arranged)) return false;  // the content area changed
    const SIZE scroll = ScrollPosForLayout(memo.arranged);
    memo.measured = measured;
    memo.stretchers = stretchers;
    memo.inserted.clear();
    memo.changed.clear();
    memo.recordedVersion = memo.version;
    ++memo.stackings;
    PlaceRestacked(memo, memo.lastRects, scroll, SIZE{scroll.cx - before.cx, scroll.cy - before.cy});
    return true;
}

void TStackMemo::StackAll(const RECT& rc)
{
    TLayoutResult res = CLayoutEngine::Stack(rc, items, vertical, childPadding, align);
    lastRects.swap(arranged.rects);
    arranged = std::move(res);
    placeFrom = 0;
    placeTo = static_cast<int>(items.size()) - 1;
    shiftAfter = 0;
}

// Without stretchers each child's height is its own: the children from the
// first measured anew to the first kept one after the last are stacked from
// where the one before them ends, and those after move by what that changed.
void TStackMemo::StackRange(const RECT& rc, bool widestChanged)
{
    const int count = static_cast<int>(items.size());
    int prev = anew.front() - 1;
    while (prev >= 0 && !Stacked(items[static_cast<size_t>(prev)])) --prev;
    int next = anew.back() + 1;
    while (next < count && !Stacked(items[static_cast<size_t>(next)])) ++next;
    placeFrom = anew.front();
    placeTo = next < count ? next : count - 1;
    RECT from = rc;
    if (prev >= 0) from.top = arranged.rects[static_cast<size_t>(prev)].bottom + items[static_cast<size_t>(prev)].padding.bottom + childPadding;
    const auto first = items.begin() + placeFrom, last = items.begin() + placeTo + 1;
    const TLayoutResult part = CLayoutEngine::Stack(from, std::vector<TLayoutItem>(first, last), true, childPadding, align);
    std::vector<RECT>& rects = arranged.rects;
    lastRects.assign(rects.begin() + placeFrom, rects.begin() + placeTo + 1);
    std::copy(part.rects.begin(), part.rects.end(), rects.begin() + placeFrom);
    shiftAfter = 0;
    if (next < count) {
        shiftAfter = rects[static_cast<size_t>(next)].top - lastRects[static_cast<size_t>(next - placeFrom)].top;
        for (size_t i = static_cast<size_t>(next) + 1; i < items.size(); ++i)
            if (Stacked(items[i])) OffsetRect(&rects[i], 0, shiftAfter);
        arranged.required.cy += shiftAfter;
    } else if (std::any_of(first, last, Stacked)) {
        arranged.required.cy = from.top - rc.top + part.required.cy;
    } else {
        arranged.required.cy = prev < 0 ? 0 : from.top - childPadding - rc.top;
    }
    // The widest child may have narrowed: the others are looked at again.
    LONG widest = widestChanged ? 0 : arranged.required.cx;
    for (size_t i = widestChanged ? 0 : items.size(); i < items.size(); ++i)
        if (Stacked(items[i])) widest = std::max(widest, CrossExtent(items[i], rects[i]));
    arranged.required.cx = std::max(widest, part.required.cx);
}

void CContainerUI::PlaceRestacked(TStackMemo& memo, const std::vector<RECT>& lastRects, SIZE scroll, SIZE scrolled)
{
    // A child placed may change the children, or lay this container out
    // again (which places them all): the placing stops there.
    const unsigned version = memo.version, stacking = memo.stackings;
    auto stopped = [&] {
        if (memo.stackings != stacking) return true;
        if (memo.version == version) return false;
        // Children added or removed meanwhile: the indices no longer hold.
        memo.Forget();
        CControlUI::NeedUpdate();
        return true;
    };
    // Kept children outside the range stacked again move by what it changed
    // and by the scroll since, all alike.
    auto moveRun = [&](size_t from, size_t to, LONG shift) {
        const SIZE by = {-scrolled.cx, shift - scrolled.cy};
        for (size_t i = from; (by.cx != 0 || by.cy != 0) && i < to; ++i) {
            if (!Stacked(memo.items[i])) continue;
            GetItemAt(static_cast<int>(i))->Move(by, false);
            if (stopped()) return false;
        }
        return true;
    };
    const size_t from = static_cast<size_t>(memo.placeFrom), to = static_cast<size_t>(memo.placeTo) + 1;
    const LONG after = memo.shiftAfter;
    const std::vector<int> anew = memo.anew;
    if (!moveRun(0, from, 0)) return;
    auto m = std::lower_bound(anew.begin(), anew.end(), static_cast<int>(from));
    for (size_t i = from; i < to; ++i) {
        const bool isAnew = m != anew.end() && static_cast<size_t>(*m) == i;
        if (isAnew) ++m;
        const TLayoutItem& it = memo.items[i];
        if (!it.visible || (it.floating && !isAnew)) continue;
        const RECT& now = memo.arranged.rects[i];
        // Where a kept child stands now: its last place less the scroll since.
        const RECT& was = lastRects[i - from];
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
        if (stopped()) return;
    }
    moveRun(to, memo.items.size(), after);
}

} // namespace DuiLib

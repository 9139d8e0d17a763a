// The extended list: visible range, scroll anchors and the indices kept in
// step with the items.
#include <algorithm>
#include <climits>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "ListScrollCode.h"
#include "list/CListUIEx.h"

namespace {

// Classes of an item against the visible band.
constexpr int kAbove = -1;
constexpr int kVisible = 0;
constexpr int kBelow = 1;

const wchar_t kRangeChanged[] = L"ExtendedListVisibleRangeChanged";

// Binary searches give up after this many steps (2^64 items never come).
constexpr int kMaxSearchSteps = 64;

// Each context is told once; one replaced (and so deleted) by another
// while they are told is skipped.
void TellSettled(const std::map<std::wstring, IListExContext*>& contexts) {
    std::vector<IListExContext*> all;
    for (const auto& entry : contexts) all.push_back(entry.second);
    for (IListExContext* context : all) {
        const bool kept = std::any_of(contexts.begin(), contexts.end(),
                                      [context](const auto& entry) { return entry.second == context; });
        if (kept) context->OnListSettled();
    }
}

}  // namespace

RECT CListUIEx::BodyRect() const {
    auto* self = const_cast<CListUIEx*>(this);
    const RECT inset = GetInset(true);
    RECT body = {m_rcItem.left + inset.left, m_rcItem.top + inset.top + self->HeaderHeight(true),
                 m_rcItem.right - inset.right, m_rcItem.bottom - inset.bottom};
    DuiLib::CScrollBarUI* horizontal = GetHorizontalScrollBar();
    if (horizontal && horizontal->IsVisible()) body.bottom -= horizontal->GetFixedHeight(true);
    return body;
}

void CListUIEx::GetVisibleBand(int& bottom, int& top) {
    const RECT body = BodyRect();
    bottom = body.bottom;
    top = body.top;
    for (DuiLib::CControlUI* control : dockItems_) {
        IDockItem* dock = DockOf(control);
        if (!dock || !control->IsVisible()) continue;
        const RECT padding = control->GetPadding(true);
        const int outer = control->GetHeight() + padding.top + padding.bottom;
        if (dock->IsDockedAt(false)) bottom -= outer;
        else if (dock->IsDockedAt(true)) top += outer;
    }
}

int CListUIEx::ClassifyForRange(int index, const RECT& band) {
    // Items that cannot be placed take the class of the one before them.
    for (;; --index) {
        if (index < 0) return kAbove;
        if (index >= GetCount()) return kBelow;
        DuiLib::CControlUI* item = GetItemAt(index);
        if (!item || !item->IsVisible() || ::IsRectEmpty(&item->GetPos())) continue;
        if (IDockItem* dock = DockOf(item)) {
            if (std::find(dockItems_.begin(), dockItems_.end(), item) != dockItems_.end()) {
                if (dock->IsDockedAt(false)) return kBelow;
                if (dock->IsDockedAt(true)) return kAbove;
            }
        }
        const RECT& r = item->GetPos();
        if (r.bottom > band.top && r.top < band.bottom) return kVisible;
        if (r.top >= band.bottom) return kBelow;
        if (r.bottom <= band.top) return kAbove;
        return kVisible;
    }
}

void CListUIEx::GetVisibleRange(int& first, int& last) {
    if (firstVisible_ >= 0 && lastVisible_ >= 0) {
        first = firstVisible_;
        last = lastVisible_;
        return;
    }
    const int count = GetCount();
    if (count == 0) return;
    RECT band = BodyRect();
    int bandBottom = 0, bandTop = 0;
    GetVisibleBand(bandBottom, bandTop);
    band.bottom = bandBottom;
    band.top = bandTop;
    int lo = 0, hi = count - 1, found = -1, widest = -1;
    for (int step = 0; step < kMaxSearchSteps && lo <= hi; ++step) {
        const int m = lo + (hi - lo) / 2;
        const int c = ClassifyForRange(m, band);
        if (c == kVisible) {
            widest = std::max(widest, m);
            if (m == 0 || ClassifyForRange(m - 1, band) == kAbove) {
                found = m;
                break;
            }
            hi = m - 1;
        } else if (c == kAbove) {
            lo = m + 1;
        } else {
            hi = m - 1;
        }
    }
    if (found < 0) {
        first = last = 0;
        return;
    }
    int end = found;
    lo = std::max(widest, found);
    hi = count - 1;
    for (int step = 0; step < kMaxSearchSteps && lo <= hi; ++step) {
        const int m = lo + (hi - lo) / 2;
        const int c = ClassifyForRange(m, band);
        if (c == kVisible) {
            end = std::max(end, m);
            if (m == count - 1 || ClassifyForRange(m + 1, band) == kBelow) break;
            lo = m + 1;
        } else if (c == kAbove) {
            lo = m + 1;
        } else {
            hi = m - 1;
        }
    }
    firstVisible_ = first = found;
    lastVisible_ = last = end;
}

// Scroll anchors. Modes: 1 automatic (2 when the item reaches below the
// rows, else 3); 2/3 keep the item's top/bottom at a distance from the rows'
// bottom; 4/5 its top/bottom at a distance from their top; 6 bring it into
// view; 7 centre it (6 and 7 with two 16-bit margins, top in the high half).

bool CListUIEx::ScrollItemIntoView(int index, unsigned mode, bool useGivenOffset, int offset) {
    if (index < 0 || !GetItemAt(index)) return false;
    return SetAnchor(index, nullptr, mode, useGivenOffset, offset);
}

bool CListUIEx::ScrollControlIntoView(DuiLib::CControlUI* control, unsigned mode, bool useGivenOffset, int offset) {
    if (!control) return false;
    return SetAnchor(-1, control, mode, useGivenOffset, offset);
}

void CListUIEx::EnsureItemVisible(DuiLib::CControlUI* control) {
    if (control) ScrollControlIntoView(control, 6, true, 0);
}

bool CListUIEx::LayOutAheadOfView(DuiLib::CControlUI* item) {
    if (!item || item->GetParent() != this || !item->IsVisible() || item->IsFloat()) return false;
    if (!::IsRectEmpty(&item->GetPos()) || ::IsRectEmpty(&m_rcItem) || item->GetFixedWidth(true) > 0) return false;
    DuiLib::CScrollBarUI* bar = GetVerticalScrollBar();
    if (!bar || !bar->IsVisible()) return false;
    // The row stacked alone in the rows' area has the width and height the
    // list's layout gives it.
    const RECT content = GetContentRect(m_rcItem);
    const DuiLib::TLayoutItem one = LayoutItemOf(item, {content.right - content.left, content.bottom - content.top});
    if (one.size.cy <= 0) return false;
    const RECT placed = DuiLib::CLayoutEngine::Stack(content, {one}, true, 0, GetChildAlign()).rects.front();
    const LONG bottom = m_rcItem.top - 2 * (m_rcItem.bottom - m_rcItem.top) - 1;
    item->SetPos({placed.left, bottom - (placed.bottom - placed.top), placed.right, bottom}, false);
    return true;
}

bool CListUIEx::SetAnchor(int index, DuiLib::CControlUI* control, unsigned mode, bool useGivenOffset, int offset) {
    ClearScrollAnchor();
    const bool given = useGivenOffset || mode == 6 || mode == 7;
    if (given ? (mode < 2 || mode > 7) : (mode < 1 || mode > 5)) return false;
    DuiLib::CControlUI* item = control ? control : GetItemAt(index);
    if (!given) {
        const RECT r = PlaceOf(item), body = BodyRect();
        if (mode == 1) mode = r.bottom > body.bottom ? 2 : 3;
        switch (mode) {
        case 2: offset = body.bottom - r.top; break;
        case 3: offset = body.bottom - r.bottom; break;
        case 4: offset = body.top - r.top; break;
        default: offset = body.top - r.bottom; break;
        }
    }
    anchorByIndex_ = control == nullptr;
    anchorTargetIndex_ = index;
    anchorTargetControl_ = control;
    anchorMode_ = mode;
    anchorOffset2_ = offset;
    anchorPending_ = true;
    if (control) control->OnDestroy += DuiLib::MakeDelegate(this, &CListUIEx::OnAnchoredControlDestroyed);
    if (given) NeedUpdate();
    return true;
}

void CListUIEx::ClearScrollAnchor() {
    if (anchorTargetControl_)
        anchorTargetControl_->OnDestroy -= DuiLib::MakeDelegate(this, &CListUIEx::OnAnchoredControlDestroyed);
    anchorTargetControl_ = nullptr;
    anchorTargetIndex_ = -1;
    anchorPending_ = false;
}

void CListUIEx::CancelNestedScroll() {
    if (anchorPending_ && !anchorByIndex_) ClearScrollAnchor();
}

bool CListUIEx::OnAnchoredControlDestroyed(void* param) {
    if (param == anchorTargetControl_) {
        anchorTargetControl_->OnDestroy -= DuiLib::MakeDelegate(this, &CListUIEx::OnAnchoredControlDestroyed);
        anchorTargetControl_ = nullptr;
        ClearScrollAnchor();
    }
    return true;
}

bool CListUIEx::IsScrollAnchor(DuiLib::CControlUI* control) {
    if (!anchorPending_ || !control) return false;
    if (!anchorByIndex_) return control == anchorTargetControl_;
    return GetItemIndex(control) >= 0 && GetItemIndex(control) == anchorTargetIndex_;
}

DuiLib::CControlUI* CListUIEx::AnchorItem() const {
    return anchorByIndex_ ? GetItemAt(anchorTargetIndex_) : anchorTargetControl_;
}

RECT CListUIEx::PlaceOf(DuiLib::CControlUI* item) const {
    RECT r = item->GetPos();
    for (DuiLib::CControlUI* up = item->GetParent(); up; up = up->GetParent()) {
        if (GetItemIndex(up) < 0) continue;
        if (auto* row = dynamic_cast<const IChildrenLagRow*>(up)) {
            const SIZE lag = row->GetChildrenLag();
            ::OffsetRect(&r, lag.cx, lag.cy);
        }
        break;
    }
    return r;
}

void CListUIEx::ApplyAnchor() {
    DuiLib::CControlUI* item = AnchorItem();
    if (!item) return;
    const int d = AnchorShift(PlaceOf(item));
    if (d == 0) return;
    scrollingByAnchor_ = true;
    Scroll(0, d);
    scrollingByAnchor_ = false;
}

int CListUIEx::AnchorShift(const RECT& r) {
    const RECT body = BodyRect();
    const int offset = anchorOffset2_;
    // Signed halves: a negative top margin lets the item's top rise above the rows.
    const int topMargin = static_cast<int16_t>((offset >> 16) & 0xFFFF);
    const int bottomMargin = static_cast<int16_t>(offset & 0xFFFF);
    int d = 0;
    switch (anchorMode_) {
    case 2: d = offset + r.top - body.bottom; break;
    case 3: d = offset + r.bottom - body.bottom; break;
    case 4: d = offset + r.top - body.top; break;
    case 5: d = offset + r.bottom - body.top; break;
    case 6: {
        const int top = r.top - topMargin, bottom = r.bottom + bottomMargin;
        int bandBottom = 0, bandTop = 0;
        GetVisibleBand(bandBottom, bandTop);
        if (bandBottom - bandTop < bottom - top || top < bandTop) d = top - bandTop;
        else if (bottom > bandBottom) d = bottom - bandBottom;
        break;
    }
    case 7: {
        const int top = r.top - topMargin, bottom = r.bottom + bottomMargin;
        const int desired = (body.top + body.bottom + top - bottom) / 2;
        d = top - std::max(desired, static_cast<int>(body.top));
        break;
    }
    default: break;
    }
    return d;
}

SIZE CListUIEx::ScrollPosForLayout(const DuiLib::TLayoutResult& arranged) {
    SIZE scroll = CListUI::ScrollPosForLayout(arranged);
    // Anchors on nested controls, lists that dock items (the band moves as
    // they dock after the layout) and lists with a header (its height is in
    // the inset while the rows are laid out) apply the anchor after it.
    if (!anchorPending_ || !anchorByIndex_ || !dockItems_.empty() || HeaderHeight(true) > 0) return scroll;
    if (anchorTargetIndex_ < 0 || anchorTargetIndex_ >= static_cast<int>(arranged.rects.size())) return scroll;
    DuiLib::CScrollBarUI* bar = GetVerticalScrollBar();
    if (!bar || !bar->IsVisible()) return scroll;
    RECT placed = arranged.rects[static_cast<size_t>(anchorTargetIndex_)];
    ::OffsetRect(&placed, -scroll.cx, -scroll.cy);
    const int d = AnchorShift(placed);
    if (d == 0) return scroll;
    const int before = bar->GetScrollPos();
    bar->SetScrollPos(before + d);
    layoutScrolledBy_ += bar->GetScrollPos() - before;
    scroll.cy = bar->GetScrollPos();
    return scroll;
}

void CListUIEx::NotifyLayoutScroll() {
    const int dy = layoutScrolledBy_;
    layoutScrolledBy_ = 0;
    if (dy == 0) return;
    // What a scroll by SetScrollPos announces.
    Invalidate();
    if (!m_pManager) return;
    scrollingByAnchor_ = true;
    m_pManager->SendNotify(this, DUI_MSGTYPE_SCROLL, 0, static_cast<LPARAM>(dy));
    if (DuiLib::CScrollBarUI* bar = GetVerticalScrollBar())
        m_pManager->SendNotify(bar, L"listscroll", static_cast<WPARAM>(DuiLib::GetListScrollCode(*this)));
    scrollingByAnchor_ = false;
}

// Notifications of the vertical scroll bar ("listscroll") and of the list
// itself ("listupdated").
bool CListUIEx::OnListNotify(void* param) {
    auto* msg = static_cast<DuiLib::TNotifyUI*>(param);
    if (!msg) return true;
    if (msg->sType == L"listscroll" && msg->pSender && msg->pSender == GetVerticalScrollBar()) OnListScroll();
    else if (msg->sType == L"listupdated" && msg->pSender == this) OnListUpdated();
    else if (msg->sType == kRangeChanged && msg->pSender == this) rangeChangePosted_ = false;
    return true;
}

void CListUIEx::OnListScroll() {
    ClearRangeCache();
    if (dockMode_ && !dockItems_.empty() && !inDockLayout_) {
        // Laying the rows out again puts the docked items back in their
        // places before they dock anew.
        inDockLayout_ = true;
        SetPos(m_rcItem, false);
        inDockLayout_ = false;
    }
    if (!scrollingByAnchor_) {
        if (autoVerticalAnchor_ && GetCount() > 0) {
            int first = -1, last = -1;
            GetVisibleRange(first, last);
            if (last >= 0) ScrollItemIntoView(last, 1, false, 0);
        } else {
            ClearScrollAnchor();
        }
    }
    // Scrolls made as the rows were laid out settle with the layout.
    if (!scrollingByAnchor_) TellSettled(contexts_);
    PostVisibleRangeChanged();
}

void CListUIEx::OnListUpdated() {
    if (inDockLayout_) {
        DockLayout();
        return;
    }
    ClearRangeCache();
    if (dockMode_) DockLayout();
    NotifyLayoutScroll();
    if (anchorPending_) ApplyAnchor();
    if (autoHeight_) EstimateSize({m_rcItem.right - m_rcItem.left, m_rcItem.bottom - m_rcItem.top}, true);
    // A list to be laid out again (a row changed its height as it was
    // placed: a message just added, measured at its first layout) settles
    // then: settled now, rows near these passing places would take and
    // render their edits only to give them back.
    if (!IsUpdateNeeded()) TellSettled(contexts_);
    PostVisibleRangeChanged();
}

// Listeners read the range when the notification arrives: one posted and
// not yet delivered tells of every change until then.
void CListUIEx::PostVisibleRangeChanged() {
    if (!m_pManager || rangeChangePosted_) return;
    rangeChangePosted_ = true;
    m_pManager->SendNotify(this, kRangeChanged, 0, 0, true);
}

// Keeping indices in step.

void CListUIEx::ShiftKeptIndices(int from, int to, int delta) {
    ForgetWholeRows();
    for (int* kept : {&anchor_, &focus_, &hovered_, &paintedFirst_, &paintedSecond_})
        if (*kept >= from && *kept <= to) *kept += delta;
    if (anchorPending_ && anchorByIndex_ && anchorTargetIndex_ >= from && anchorTargetIndex_ <= to)
        anchorTargetIndex_ += delta;
}

bool CListUIEx::Add(DuiLib::CControlUI* pControl) {
    return AddAt(pControl, GetCount());
}

bool CListUIEx::AddAt(DuiLib::CControlUI* pControl, int iIndex) {
    const int before = GetCount();
    if (!CListUI::AddAt(pControl, iIndex)) return false;
    // A row lands at the index asked (or at the end); a header adds no row.
    if (GetCount() > before) {
        const int index = iIndex < 0 || iIndex > before ? before : iIndex;
        if (index < before) ShiftKeptIndices(index, INT_MAX, 1);
    }
    NotifyParentOfSize();
    return true;
}

bool CListUIEx::Remove(DuiLib::CControlUI* pControl, bool bDoNotDestroy) {
    return CListUI::Remove(pControl, bDoNotDestroy);
}

namespace {

// A pair of indices taken as a range: when both name the removed item they
// are cleared, else its ends close up round it.
void CloseRangeOver(int& a, int& b, int removed) {
    if (a == removed && b == removed) {
        a = b = -1;
        return;
    }
    int& lower = a <= b ? a : b;
    int& upper = a <= b ? b : a;
    if (lower > removed) --lower;
    if (upper >= removed) --upper;
}

}  // namespace

bool CListUIEx::RemoveAt(int iIndex, bool bDoNotDestroy) {
    DuiLib::CControlUI* item = GetItemAt(iIndex);
    if (!item) return false;
    dockItems_.erase(std::remove(dockItems_.begin(), dockItems_.end(), item), dockItems_.end());
    if (anchorTargetControl_ == item) ClearScrollAnchor();
    const bool removed = selectInvisible_ ? RemoveItemKeepingSelection(iIndex, bDoNotDestroy)
                                          : CListUI::RemoveAt(iIndex, bDoNotDestroy);
    if (!removed) return false;
    if (anchorPending_ && anchorByIndex_) {
        if (anchorTargetIndex_ > iIndex) {
            --anchorTargetIndex_;
        } else if (anchorTargetIndex_ == iIndex) {
            // The anchor moves to the item before the removed one.
            if (iIndex > 0) ScrollItemIntoView(iIndex - 1, 1, false, 0);
            else ClearScrollAnchor();
        }
    }
    CloseRangeOver(anchor_, focus_, iIndex);
    CloseRangeOver(paintedFirst_, paintedSecond_, iIndex);
    ForgetWholeRows();
    if (hovered_ == iIndex) hovered_ = -1;
    else if (hovered_ > iIndex) --hovered_;
    if (hovered_ >= GetCount()) hovered_ = -1;
    ClearRangeCache();
    NotifyParentOfSize();
    return true;
}

bool CListUIEx::RemoveItemKeepingSelection(int index, bool doNotDestroy) {
    DuiLib::CControlUI* item = GetItemAt(index);
    if (auto* row = static_cast<DuiLib::IListItemUI*>(item->GetInterface(L"ListItem"))) {
        row->Select(false, false);
        row->SetOwner(nullptr);
    }
    const int selected = m_iCurSel;
    if (!CVerticalLayoutUI::RemoveAt(index, doNotDestroy)) return false;
    IndicesChangedFrom(index);
    if (m_iHotItem == index) m_iHotItem = -1;
    else if (m_iHotItem > index) --m_iHotItem;
    if (selected == index) {
        m_iCurSel = -1;
        const int next = FindSelectable(index, false);
        if (next >= 0) SelectItemEx(next, false, false, true);
    } else if (selected > index) {
        m_iCurSel = selected - 1;
    }
    return true;
}

void CListUIEx::RemoveAll() {
    dockItems_.clear();
    CListUI::RemoveAll();
    ClearScrollAnchor();
    anchor_ = focus_ = hovered_ = -1;
    SetPaintedRange(-1, -1);
    ForgetWholeRows();
    ClearRangeCache();
    NotifyParentOfSize();
}

bool CListUIEx::SetItemIndex(DuiLib::CControlUI* pControl, int iIndex) {
    const int old = GetItemIndex(pControl);
    if (old < 0) return CListUI::SetItemIndex(pControl, iIndex);
    if (!CListUI::SetItemIndex(pControl, iIndex)) return false;
    const int now = GetItemIndex(pControl);
    if (now == old) return true;
    // Every kept index follows its item: the moved one to its new place, the
    // ones in between by one step.
    auto follow = [&](int& kept) {
        if (kept == old) kept = now;
        else if (now < old && kept >= now && kept < old) ++kept;
        else if (now > old && kept > old && kept <= now) --kept;
    };
    for (int* kept : {&anchor_, &focus_, &hovered_, &paintedFirst_, &paintedSecond_}) follow(*kept);
    if (anchorPending_ && anchorByIndex_) follow(anchorTargetIndex_);
    ForgetWholeRows();
    ClearRangeCache();
    return true;
}

bool CListUIEx::ReorderItems(int first, const std::vector<DuiLib::CControlUI*>& items) {
    const int count = static_cast<int>(items.size());
    if (first < 0 || count > GetCount() - first) return false;
    // Where each of the run's items stands now; every one must come once.
    std::unordered_map<DuiLib::CControlUI*, int> oldIndex;
    for (int i = first; i < first + count; ++i) oldIndex.emplace(GetItemAt(i), i);
    std::vector<int> moved(static_cast<size_t>(count), -1);  // old place -> new
    for (int i = 0; i < count; ++i) {
        const auto it = oldIndex.find(items[static_cast<size_t>(i)]);
        if (it == oldIndex.end() || moved[static_cast<size_t>(it->second - first)] >= 0) return false;
        moved[static_cast<size_t>(it->second - first)] = first + i;
    }
    for (int i = 0; i < count; ++i) m_items.SetAt(first + i, items[static_cast<size_t>(i)]);
    auto follow = [&](int& kept) {
        if (kept >= first && kept < first + count) kept = moved[static_cast<size_t>(kept - first)];
    };
    for (int* kept : {&m_iCurSel, &m_iHotItem, &anchor_, &focus_, &hovered_, &paintedFirst_, &paintedSecond_})
        follow(*kept);
    if (anchorPending_ && anchorByIndex_) follow(anchorTargetIndex_);
    ForgetWholeRows();
    IndicesChangedFrom(first);
    ClearRangeCache();
    NeedUpdate();
    return true;
}

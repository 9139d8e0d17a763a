// The extended list: selecting content (text) across its items.
#include <algorithm>

#include "list/CListUIEx.h"
#include "utils/UIWindowUtils.h"

namespace {

// Two releases at most this far apart make a double-click.
constexpr DWORD kDoubleClickMs = 500;

DuiLib::IListItemUI* ListItemOf(DuiLib::CControlUI* control) {
    return control ? static_cast<DuiLib::IListItemUI*>(control->GetInterface(L"ListItem")) : nullptr;
}

}  // namespace

POINT CListUIEx::ItemTopLeft(int index) const {
    DuiLib::CControlUI* item = GetItemAt(index);
    if (!item) return {0, 0};
    return {item->GetPos().left, item->GetPos().top};
}

int CListUIEx::ItemIndexAtY(int y) const {
    int lo = 0, hi = GetCount() - 1;
    for (int step = 0; step < 64 && lo <= hi; ++step) {
        const int m = lo + (hi - lo) / 2;
        const RECT& r = GetItemAt(m)->GetPos();
        if (y < r.top) hi = m - 1;
        else if (y >= r.bottom) lo = m + 1;
        else return m;
    }
    return -1;
}

void CListUIEx::HandleContentSelection(DuiLib::TEventUI& event) {
    const POINT point = event.ptMouse;
    switch (event.Type) {
    case DuiLib::UIEVENT_BUTTONDOWN:
        if (!IsEnabled() || !m_pManager || !::PtInRect(&m_rcItem, point)) return;
        if ((event.wKeyState & MK_SHIFT) && anchor_ >= 0) {
            focus_ = hovered_;
            current_ = point;
            PushSelection(false);
        } else {
            UnselectAllItems();
            anchor_ = hovered_;
            const POINT corner = ItemTopLeft(anchor_);
            anchorOffset_ = {point.x - corner.x, point.y - corner.y};
        }
        dragging_ = true;
        return;
    case DuiLib::UIEVENT_MOUSEMOVE: {
        const bool leftDown = (event.wKeyState & MK_LBUTTON) || ::GetKeyState(VK_LBUTTON) < 0;
        if (!leftDown || !m_pManager || !dragging_ || (point.x == -1 && point.y == -1)) return;
        // While the pressed item holds the mouse, the item under the point is
        // found by its position.
        const int under = ItemIndexAtY(point.y);
        if (under >= 0) hovered_ = under;
        focus_ = hovered_;
        current_ = point;
        PushSelection(false);
        UpdateDragTimer(point);
        return;
    }
    case DuiLib::UIEVENT_BUTTONUP:
        if (!dragging_ && anchor_ < 0) return;
        if (event.dwTimestamp - lastButtonUp_ > kDoubleClickMs) {
            const int under = ItemIndexAtY(point.y);
            if (under >= 0) hovered_ = under;
            focus_ = hovered_;
            current_ = point;
            PushSelection(false);
            if (m_pManager) m_pManager->KillTimer(this, kDragScrollTimer);
            dragTimerPeriod_ = 0;
            dragging_ = false;
        } else {
            // A double-click: the item decides what it selects.
            const int before = paintedFirst_, beforeEnd = paintedSecond_;
            anchor_ = focus_ = hovered_;
            current_ = point;
            for (int i = std::min(before, beforeEnd); i >= 0 && i <= std::max(before, beforeEnd); ++i)
                if (i != anchor_) ClearContentOf(i);
            SetPaintedRange(anchor_, anchor_);
            ForgetWholeRows();
            doubleClickPending_ = true;
            PushSelection(true);
            doubleClickPending_ = false;
        }
        lastButtonUp_ = event.dwTimestamp;
        return;
    case DuiLib::UIEVENT_TIMER:
        if (event.pSender == this && event.wParam == kDragScrollTimer && dragging_ && ::GetKeyState(VK_LBUTTON) < 0)
            DragScrollStep();
        return;
    default:
        return;
    }
}

void CListUIEx::UpdateDragTimer(POINT point) {
    if (!m_pManager) return;
    m_pManager->KillTimer(this, kDragScrollTimer);
    dragTimerPeriod_ = 0;
    const int slow = Scale(10);
    int beyond = 0;
    if (point.y >= m_rcItem.bottom - 1) {
        scrollUpward_ = false;
        beyond = point.y - (m_rcItem.bottom - 1);
    } else if (point.y <= m_rcItem.top + 1) {
        scrollUpward_ = true;
        beyond = (m_rcItem.top + 1) - point.y;
    } else {
        return;
    }
    dragTimerPeriod_ = beyond < slow ? 50 : 10;
    m_pManager->SetTimer(this, kDragScrollTimer, static_cast<UINT>(dragTimerPeriod_));
}

void CListUIEx::DragScrollStep() {
    DuiLib::CControlUI* item = GetItemAt(focus_);
    if (!item) return;
    if (scrollUpward_) LineUp();
    else LineDown();
    RECT area = BodyRect();
    int next = focus_;
    if (scrollUpward_) {
        if (item->GetPos().top >= area.top) next = focus_ - 1;
    } else if (item->GetPos().bottom <= area.bottom) {
        next = focus_ + 1;
    }
    if (next < 0 || next >= GetCount()) {
        if (m_pManager) m_pManager->KillTimer(this, kDragScrollTimer);
        dragTimerPeriod_ = 0;
        return;
    }
    hovered_ = focus_ = next;
    PushSelection(false);
}

void CListUIEx::SendContentSelect(int index, const DuiLib::tagContentSelect& select) {
    if (DuiLib::IListItemUI* row = ListItemOf(GetItemAt(index))) row->SelectContent(select);
}

void CListUIEx::ClearContentOf(int index) {
    DuiLib::tagContentSelect clear;
    clear.bClear = true;
    SendContentSelect(index, clear);
}

void CListUIEx::PushSelection(bool doubleClick) {
    const int low = std::min(anchor_, focus_), high = std::max(anchor_, focus_);
    // Items of the range painted before that left it lose their part.
    if (paintedFirst_ >= 0 && paintedSecond_ >= 0) {
        for (int i = std::min(paintedFirst_, paintedSecond_); i <= std::max(paintedFirst_, paintedSecond_); ++i)
            if (i < low || i > high) ClearContentOf(i);
    }
    DuiLib::CControlUI* anchorItem = GetItemAt(anchor_);
    DuiLib::CControlUI* focusItem = GetItemAt(focus_);
    if (!ListItemOf(anchorItem) || !ListItemOf(focusItem)) return;
    const RECT anchorRect = anchorItem->GetPos(), focusRect = focusItem->GetPos();
    const POINT anchorPoint = {anchorRect.left + anchorOffset_.x, anchorRect.top + anchorOffset_.y};
    DuiLib::tagContentSelect select;
    if (anchor_ == focus_) {
        select.ptStart = anchorPoint;
        select.ptEnd = current_;
        select.bDoubleClick = doubleClick || doubleClickPending_;
        SendContentSelect(anchor_, select);
    } else {
        // The rows between take their whole content, but for those the last
        // push already gave it.
        DuiLib::tagContentSelect whole;
        whole.bWhole = true;
        for (int i = low + 1; i < high; ++i)
            if (i < wholeLow_ || i > wholeHigh_) SendContentSelect(i, whole);
        if (anchor_ < focus_) {
            select.ptStart = anchorPoint;
            select.ptEnd = {anchorRect.right, anchorRect.bottom};
            SendContentSelect(anchor_, select);
            select.ptStart = {focusRect.left, focusRect.top};
            select.ptEnd = current_;
            SendContentSelect(focus_, select);
        } else {
            select.ptStart = {anchorRect.left, anchorRect.top};
            select.ptEnd = anchorPoint;
            SendContentSelect(anchor_, select);
            select.ptStart = current_;
            select.ptEnd = {focusRect.right, focusRect.bottom};
            SendContentSelect(focus_, select);
        }
    }
    SetPaintedRange(anchor_, focus_);
    wholeLow_ = high - low >= 2 ? low + 1 : -1;
    wholeHigh_ = high - low >= 2 ? high - 1 : -1;
}

void CListUIEx::SelectAllItems() {
    anchor_ = 0;
    focus_ = GetCount() - 1;
    DuiLib::tagContentSelect whole;
    whole.bWhole = true;
    for (int i = 0; i < GetCount(); ++i) SendContentSelect(i, whole);
    SetPaintedRange(0, GetCount() - 1);
    ForgetWholeRows();
}

void CListUIEx::UnselectAllItems() {
    for (int i = 0; i < GetCount(); ++i) ClearContentOf(i);
    anchor_ = focus_ = -1;
    SetPaintedRange(-1, -1);
    ForgetWholeRows();
}

void CListUIEx::SelectContentByPoints(const ContentRequest& request) {
    if (!m_pManager) return;
    if (request.whole) {
        SelectAllItems();
        return;
    }
    if (request.clear) {
        UnselectAllItems();
        return;
    }
    const int count = GetCount();
    DuiLib::CControlUI* firstItem = GetItemAt(0);
    DuiLib::CControlUI* lastItem = GetItemAt(count - 1);
    if (!firstItem || !lastItem) return;
    const LONG top = m_rcItem.top, bottom = m_rcItem.bottom;
    POINT start = request.start, end = request.end;
    if ((start.y <= top && end.y <= top) || (start.y >= bottom && end.y >= bottom)) return;
    const POINT firstCorner = {firstItem->GetPos().left, firstItem->GetPos().top};
    const POINT lastCorner = {lastItem->GetPos().right, lastItem->GetPos().bottom};
    if (start.y <= end.y) {
        if (start.y < top) {
            if (end.y > bottom) {
                SelectAllItems();
                return;
            }
            start = firstCorner;
        } else if (end.y > bottom) {
            end = lastCorner;
        }
    } else {
        if (end.y < top) {
            if (start.y > bottom) {
                SelectAllItems();
                return;
            }
            end = firstCorner;
        } else if (start.y > bottom) {
            start = lastCorner;
        }
    }
    anchor_ = ItemIndexAtY(start.y);
    focus_ = ItemIndexAtY(end.y);
    const POINT corner = ItemTopLeft(anchor_);
    anchorOffset_ = {start.x - corner.x, start.y - corner.y};
    current_ = end;
    ForgetWholeRows();
    PushSelection(request.doubleClick);
}

void CListUIEx::GetSelectedContent(DuiLib::tagSelectedContent& content) {
    if (anchor_ < 0 && focus_ < 0) return;
    // Collecting starts at the first real item (Ctrl+A on an empty list
    // leaves the focus at -1).
    const int low = std::max(0, std::min(anchor_, focus_)), high = std::max(anchor_, focus_);
    for (int i = low; i <= high && i < GetCount(); ++i) {
        DuiLib::IListItemUI* row = ListItemOf(GetItemAt(i));
        if (!row) continue;
        row->GetSelectedContent(content);
        content.nItemIndex = i;
    }
}

bool CListUIEx::CopySelectedContent() {
    DuiLib::tagSelectedContent content;
    GetSelectedContent(content);
    const Cmm::CStringT<wchar_t> text(content.sText.GetData());
    // Nothing selected: what the user copied before stays on the clipboard.
    if (text.IsEmpty()) return false;
    HWND window = m_pManager ? m_pManager->GetPaintWindow() : nullptr;
    if (!::OpenClipboard(window)) return false;
    // CopyTextToClipboard empties and fills the clipboard, freeing what it
    // did not hand over, and closes it on every path.
    return CopyTextToClipboard(text);
}

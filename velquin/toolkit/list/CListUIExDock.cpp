// The extended list: items docked at its top or bottom edge.
#include <algorithm>

#include "list/CListUIEx.h"

namespace {

int OuterHeight(DuiLib::CControlUI* control) {
    return control->GetHeight();
}

// Moves a control vertically so that its top lands on `top`.
void MoveTopTo(DuiLib::CControlUI* control, int top) {
    const int dy = top - control->GetPos().top;
    if (dy) control->Move(SIZE{0, dy}, false);
}

}  // namespace

IDockItem* CListUIEx::DockOf(DuiLib::CControlUI* control) const {
    return control ? dynamic_cast<IDockItem*>(control) : nullptr;
}

void CListUIEx::AddDockItem(DuiLib::CControlUI* control) {
    if (control) dockItems_.push_back(control);
}

void CListUIEx::RemoveDockItem(DuiLib::CControlUI* control) {
    if (!control) return;
    auto it = std::find(dockItems_.begin(), dockItems_.end(), control);
    if (it != dockItems_.end()) dockItems_.erase(it);
}

void CListUIEx::DockLayout() {
    if (dockItems_.empty()) return;
    // Docked items leave their stacked places: the next layout puts them back.
    ForgetLastStacking();
    std::stable_sort(dockItems_.begin(), dockItems_.end(), [this](DuiLib::CControlUI* a, DuiLib::CControlUI* b) {
        return GetItemIndex(a) < GetItemIndex(b);
    });
    const RECT body = BodyRect();
    auto takesPart = [this](DuiLib::CControlUI* c) { return c->IsVisible() && DockOf(c); };

    if (dockMode_ & kDockBottomSingle) {
        int line = body.bottom;
        DuiLib::CControlUI* pending = nullptr;
        for (auto it = dockItems_.rbegin(); it != dockItems_.rend(); ++it) {
            DuiLib::CControlUI* c = *it;
            if (!takesPart(c)) continue;
            const RECT r = c->GetPos();
            if (r.bottom <= line) {
                DockOf(c)->Undock(false);
            } else if (!pending || r.bottom >= body.bottom) {
                // The candidate nearest the rows waits to dock.
                pending = c;
                line = body.bottom - OuterHeight(c);
            } else {
                // One scrolling in pushes the waiting one down before it.
                MoveTopTo(pending, r.bottom);
                DockOf(pending)->Undock(false);
                pending = nullptr;
            }
        }
        if (pending) {
            MoveTopTo(pending, body.bottom - OuterHeight(pending));
            DockOf(pending)->Dock(false);
        }
        for (DuiLib::CControlUI* c : dockItems_)
            if (c != pending && DockOf(c) && DockOf(c)->IsDockedAt(false)) DockOf(c)->Undock(false);
    } else if (dockMode_ & kDockBottomMulti) {
        int line = body.bottom;
        for (auto it = dockItems_.rbegin(); it != dockItems_.rend(); ++it) {
            DuiLib::CControlUI* c = *it;
            if (!takesPart(c)) continue;
            const RECT r = c->GetPos();
            if (r.bottom > line || (inclusiveBottomDocking && r.bottom == line)) {
                MoveTopTo(c, line - OuterHeight(c));
                DockOf(c)->Dock(false);
                line = c->GetPos().top;
            } else {
                DockOf(c)->Undock(false);
            }
        }
    }

    if (dockMode_ & kDockTopSingle) {
        int line = body.top;
        DuiLib::CControlUI* pending = nullptr;
        for (DuiLib::CControlUI* c : dockItems_) {
            if (!takesPart(c)) continue;
            const RECT r = c->GetPos();
            if (r.top >= line) {
                DockOf(c)->Undock(true);
            } else if (!pending || r.top <= body.top) {
                pending = c;
                line = body.top + OuterHeight(c);
            } else {
                MoveTopTo(pending, r.top - OuterHeight(pending));
                DockOf(pending)->Undock(true);
                pending = nullptr;
            }
        }
        if (pending) {
            MoveTopTo(pending, body.top);
            DockOf(pending)->Dock(true);
        }
        for (DuiLib::CControlUI* c : dockItems_)
            if (c != pending && DockOf(c) && DockOf(c)->IsDockedAt(true)) DockOf(c)->Undock(true);
    } else if (dockMode_ & kDockTopMulti) {
        int line = body.top;
        for (DuiLib::CControlUI* c : dockItems_) {
            if (!takesPart(c)) continue;
            const RECT r = c->GetPos();
            if (r.top < line) {
                MoveTopTo(c, line);
                DockOf(c)->Dock(true);
                line = c->GetPos().bottom;
            } else {
                DockOf(c)->Undock(true);
            }
        }
    }
}

void CListUIEx::DoPaint(HDC hDC, const RECT& rcPaint) {
    RECT clip;
    if (!::IntersectRect(&clip, &rcPaint, &m_rcItem)) return;
    CListUI::DoPaint(hDC, rcPaint);
    // Docked items lie over the content that scrolls beneath them.
    for (DuiLib::CControlUI* c : dockItems_) {
        if (!c->IsVisible() || !DockOf(c)) continue;
        RECT part;
        if (!::IntersectRect(&part, &clip, &c->GetPos())) continue;
        const int saved = ::SaveDC(hDC);
        ::IntersectClipRect(hDC, clip.left, clip.top, clip.right, clip.bottom);
        c->DoPaint(hDC, part);
        ::RestoreDC(hDC, saved);
    }
}

DuiLib::CControlUI* CListUIEx::FindControl(DuiLib::FINDCONTROLPROC Proc, LPVOID pData, UINT uFlags) {
    if (!(uFlags & UIFIND_HITTEST)) return CListUI::FindControl(Proc, pData, uFlags);
    if ((uFlags & UIFIND_VISIBLE) && !IsVisible()) return nullptr;
    if ((uFlags & UIFIND_ENABLED) && !IsEnabled()) return nullptr;
    const POINT pt = *static_cast<const POINT*>(pData);
    if (!::PtInRect(&m_rcItem, pt)) return nullptr;
    if (!IsMouseChildEnabled()) return CListUI::FindControl(Proc, pData, uFlags);
    RECT inner = m_rcItem;
    const RECT inset = GetInset(true);
    inner.left += inset.left;
    inner.top += inset.top;
    inner.right -= inset.right;
    inner.bottom -= inset.bottom;
    for (DuiLib::CScrollBarUI* bar : {GetVerticalScrollBar(), GetHorizontalScrollBar()}) {
        if (!bar || !bar->IsVisible()) continue;
        if (DuiLib::CControlUI* hit = bar->FindControl(Proc, pData, uFlags)) return hit;
        const RECT b = bar->GetPos();
        if (bar == GetVerticalScrollBar()) inner.right = std::min(inner.right, b.left);
        else inner.bottom = std::min(inner.bottom, b.top);
    }
    // Docked items are hit before the items scrolled beneath them.
    for (auto it = dockItems_.rbegin(); it != dockItems_.rend(); ++it) {
        DuiLib::CControlUI* hit = (*it)->FindControl(Proc, pData, uFlags);
        if (hit && (hit->IsFloat() || ::PtInRect(&inner, pt))) return hit;
    }
    return CListUI::FindControl(Proc, pData, uFlags);
}

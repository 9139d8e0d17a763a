#include "CGLContainerUI.h"

#include <algorithm>
#include <cwchar>

CGLContainerUI::~CGLContainerUI() { RemoveAll(); }

CGLUIControl* CGLContainerUI::GetItem(int index) const {
    return index >= 0 && index < GetCount() ? m_items[index] : nullptr;
}

bool CGLContainerUI::Add(CGLUIControl* control) { return AddAt(control, GetCount()); }

bool CGLContainerUI::AddAt(CGLUIControl* control, int index) {
    if (!control || index < 0 || index > GetCount()) return false;
    control->SetManager(m_manager);
    m_items.insert(m_items.begin() + index, control);
    return true;
}

bool CGLContainerUI::Remove(CGLUIControl* control) {
    for (auto it = m_items.begin(); it != m_items.end(); ++it) {
        if (*it != control) continue;
        if (m_autoDelete) delete control;
        m_items.erase(it);
        return true;
    }
    return false;
}

void CGLContainerUI::RemoveAll() {
    if (m_autoDelete)
        for (CGLUIControl* c : m_items) delete c;
    m_items.clear();
}

void CGLContainerUI::SetPos(const RECT& rc) {
    CGLUIControl::SetPos(rc);
    SetRect(&m_inner, rc.left + m_inset.left, rc.top + m_inset.top, rc.right - m_inset.right, rc.bottom - m_inset.bottom);
    if (!m_items.empty()) m_items[0]->SetPos(rc);
}

void CGLContainerUI::SetAttribute(const wchar_t* name, const wchar_t* value) {
    if (wcscmp(name, L"inset") == 0) {
        long n[4] = {};
        int count = 0;
        wchar_t* end = nullptr;
        for (const wchar_t* p = value; count < 4 && *p; p = *end ? end + 1 : end) {
            n[count++] = wcstol(p, &end, 10);
            if (end == p) break;
        }
        if (count == 1) n[1] = n[0];
        if (count < 3) n[2] = n[0];
        if (count < 4) n[3] = n[1];
        SetRect(&m_inset, n[0], n[1], n[2], n[3]);
    } else if (wcscmp(name, L"padding") == 0) m_padding = _wtoi(value);
    else if (wcscmp(name, L"width") == 0) m_width = _wtoi(value);
    else if (wcscmp(name, L"height") == 0) m_height = _wtoi(value);
    else if (wcscmp(name, L"scrollbar") != 0) CGLUIControl::SetAttribute(name, value);
}

CGLUIControl* CGLContainerUI::FindControl(POINT pt, const wchar_t* name, UINT flags) {
    if ((flags & GLFIND_VISIBLE) && !m_visible) return nullptr;
    if ((flags & GLFIND_ENABLED) && !m_enabled) return nullptr;
    for (auto it = m_items.rbegin(); it != m_items.rend(); ++it)
        if (CGLUIControl* found = (*it)->FindControl(pt, name, flags)) return found;
    return CGLUIControl::FindControl(pt, name, flags);
}

void CGLContainerUI::DoPaint(HDC dc, const RECT& paint) {
    RECT part;
    if (!IntersectRect(&part, &paint, &m_pos)) return;
    int saved = SaveDC(dc);
    IntersectClipRect(dc, part.left, part.top, part.right, part.bottom);
    CGLUIControl::DoPaint(dc, part);
    if (m_border) {
        SelectObject(dc, GetStockObject(NULL_BRUSH));
        Rectangle(dc, m_pos.left, m_pos.top, m_pos.right, m_pos.bottom);
    }
    RestoreDC(dc, saved);
}

void CGLContainerUI::PaintContent(HDC dc, const RECT& part) {
    for (CGLUIControl* c : m_items) {
        RECT a, b;
        if (c->IsVisible() && IntersectRect(&a, &c->GetPos(), &part) && IntersectRect(&b, &c->GetPos(), &m_pos))
            c->DoPaint(dc, part);
    }
}

void CGLContainerUI::AfterPaint() {
    for (CGLUIControl* c : m_items) c->AfterPaint();
}

void* CGLContainerUI::GetInterface(const wchar_t* name) {
    if (name && wcscmp(name, L"Container") == 0) return this;
    return CGLUIControl::GetInterface(name);
}

void CGLContainerUI::SetTransparent(bool transparent) {
    CGLUIControl::SetTransparent(transparent);
    for (CGLUIControl* c : m_items) c->SetTransparent(transparent);
}

SIZE CGLContainerUI::EstimateSize(SIZE) { return {m_width, m_height}; }

int CGLContainerUI::GetItemIndex(CGLUIControl* control) const {
    for (int i = 0; i < GetCount(); ++i)
        if (m_items[i] == control) return i;
    return -1;
}

int CGLContainerUI::FindSelectable(int index, bool forward) const {
    for (int i = index; i >= 0 && i < GetCount(); i += forward ? 1 : -1) {
        CGLUIControl* c = m_items[i];
        if (c->IsVisible() && c->IsEnabled() && wcsstr(c->GetClass(), L"ListItem")) return i;
    }
    return -1;
}

void CGLContainerUI::Relayout() {
    SetPos(m_pos);
    Invalidate();
}

bool CGLContainerUI::IsSplitter(int index) const {
    return index >= 0 && index < GetCount() && wcsstr(m_items[index]->GetClass(), L"SplitterUI") != nullptr;
}

namespace {
bool Upright(const RECT& rc) { return rc.bottom - rc.top > rc.right - rc.left; }
}  // namespace

int CGLContainerUI::GetSplitterPos(int index) const {
    if (!IsSplitter(index)) return -1;
    const RECT& rc = m_items[index]->GetPos();
    return Upright(rc) ? rc.left : rc.top;
}

bool CGLContainerUI::SetSplitterPos(int index, int pos) {
    int now = GetSplitterPos(index);
    return now >= 0 && MoveSplitter(index, pos - now);
}

bool CGLContainerUI::MoveSplitter(int index, int delta) {
    if (!IsSplitter(index)) return false;
    RECT bar = m_items[index]->GetPos();
    bool upright = Upright(bar);
    CGLUIControl* before = index > 0 ? m_items[index - 1] : nullptr;
    CGLUIControl* after = index + 1 < GetCount() ? m_items[index + 1] : nullptr;
    // Neither neighbour shrinks below its minimum size (or below nothing).
    if (before && delta < 0) {
        const RECT& b = before->GetPos();
        int room = upright ? (b.right - b.left) - before->GetMinSize().cx : (b.bottom - b.top) - before->GetMinSize().cy;
        delta = -std::min(-delta, std::max(room, 0));
    }
    if (after && delta > 0) {
        const RECT& a = after->GetPos();
        int room = upright ? (a.right - a.left) - after->GetMinSize().cx : (a.bottom - a.top) - after->GetMinSize().cy;
        delta = std::min(delta, std::max(room, 0));
    }
    if (delta == 0) return false;
    OffsetRect(&bar, upright ? delta : 0, upright ? 0 : delta);
    m_items[index]->SetPos(bar);
    if (before) {
        RECT b = before->GetPos();
        (upright ? b.right : b.bottom) += delta;
        before->SetPos(b);
    }
    if (after) {
        RECT a = after->GetPos();
        (upright ? a.left : a.top) += delta;
        after->SetPos(a);
    }
    return true;
}

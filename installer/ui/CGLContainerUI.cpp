#include "CGLContainerUI.h"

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
    CGLUIControl::DoPaint(dc, part);
    for (CGLUIControl* c : m_items) {
        RECT a, b;
        if (c->IsVisible() && IntersectRect(&a, &c->GetPos(), &part) && IntersectRect(&b, &c->GetPos(), &m_pos))
            c->DoPaint(dc, part);
    }
    if (m_border) {
        HGDIOBJ old = SelectObject(dc, GetStockObject(NULL_BRUSH));
        Rectangle(dc, m_pos.left, m_pos.top, m_pos.right, m_pos.bottom);
        SelectObject(dc, old);
    }
}

#include "CQumoEventItem.h"

#include <new>

CQumoEventItem::~CQumoEventItem() {
    if (m_reference) return;
    for (IQumoACIDEvent* e : m_events) delete e;
    for (IQumoEventItem* i : m_items) delete i;
}

void CQumoEventItem::AddEvent(IQumoACIDEvent* event) {
    if (event) m_events.push_back(event);
}

void CQumoEventItem::AddItem(IQumoEventItem* item) {
    if (item) m_items.push_back(item);
}

int CQumoEventItem::CountEvents() const {
    int n = (int)m_events.size();
    for (IQumoEventItem* i : m_items) n += static_cast<CQumoEventItem*>(i)->CountEvents();
    return n;
}

CQumoEventItem* CreateEventItem() { return new (std::nothrow) CQumoEventItem(false); }

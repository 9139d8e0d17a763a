#include "StdPtrArray.h"

#include <cstdlib>
#include <cstring>

CStdPtrArray::~CStdPtrArray() { Empty(); }

void CStdPtrArray::Empty() {
    free(m_items);
    m_items = nullptr;
    m_count = m_capacity = 0;
}

bool CStdPtrArray::Grow() {
    if (m_count + 1 < m_capacity) return true;
    int cap = m_capacity == 0 ? 11 : m_capacity * 2;
    void** block = static_cast<void**>(realloc(m_items, cap * sizeof(void*)));
    if (!block) return false;
    m_items = block;
    m_capacity = cap;
    return true;
}

bool CStdPtrArray::Add(void* item) {
    if (!Grow()) return false;
    m_items[m_count++] = item;
    return true;
}

bool CStdPtrArray::InsertAt(int index, void* item) {
    if (index == m_count) return Add(item);
    if (index < 0 || index > m_count) return false;
    if (!Grow()) return false;
    memmove(m_items + index + 1, m_items + index, (m_count - index) * sizeof(void*));
    m_items[index] = item;
    ++m_count;
    return true;
}

bool CStdPtrArray::Remove(int index) {
    if (index < 0 || index >= m_count) return false;
    memmove(m_items + index, m_items + index + 1, (m_count - index - 1) * sizeof(void*));
    --m_count;
    return true;
}

int CStdPtrArray::Find(void* item) const {
    for (int i = 0; i < m_count; ++i)
        if (m_items[i] == item) return i;
    return -1;
}

void* CStdPtrArray::GetAt(int index) const {
    return (index >= 0 && index < m_count) ? m_items[index] : nullptr;
}

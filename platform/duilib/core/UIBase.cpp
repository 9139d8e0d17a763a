#include "UIlib.h"

namespace DuiLib {

void CDuiRect::Join(const RECT& r)
{
    if (r.left < left) left = r.left;
    if (r.top < top) top = r.top;
    if (r.right > right) right = r.right;
    if (r.bottom > bottom) bottom = r.bottom;
}

bool CDuiPtrArray::InsertAt(int i, void* p)
{
    if (i < 0 || i > GetSize()) return false;
    m_v.insert(m_v.begin() + i, p);
    return true;
}

bool CDuiPtrArray::SetAt(int i, void* p)
{
    if (i < 0 || i >= GetSize()) return false;
    m_v[static_cast<size_t>(i)] = p;
    return true;
}

bool CDuiPtrArray::Remove(int i)
{
    if (i < 0 || i >= GetSize()) return false;
    m_v.erase(m_v.begin() + i);
    return true;
}

int CDuiPtrArray::Find(void* p) const
{
    for (size_t i = 0; i < m_v.size(); ++i)
        if (m_v[i] == p) return static_cast<int>(i);
    return -1;
}

bool CDuiStringPtrMap::Insert(LPCTSTR key, void* p)
{
    if (!key) return false;
    return m_map.emplace(key, p).second;
}

void* CDuiStringPtrMap::Set(LPCTSTR key, void* p)
{
    if (!key) return nullptr;
    void* old = Find(key);
    m_map[key] = p;
    return old;
}

void* CDuiStringPtrMap::Find(LPCTSTR key) const
{
    if (!key) return nullptr;
    auto it = m_map.find(key);
    return it == m_map.end() ? nullptr : it->second;
}

bool CDuiStringPtrMap::Remove(LPCTSTR key)
{
    return key && m_map.erase(key) > 0;
}

LPCTSTR CDuiStringPtrMap::GetAt(int i) const
{
    if (i < 0 || i >= GetSize()) return nullptr;
    auto it = m_map.begin();
    std::advance(it, i);
    return it->first.c_str();
}

} // namespace DuiLib

#include "UIlib.h"

namespace DuiLib {

CEventSource::~CEventSource()
{
    if (m_pAlive) *m_pAlive = false;
}

CEventSource::operator bool() const
{
    return GetCount() > 0;
}

void CEventSource::operator+=(const CDelegateBase& d)
{
    for (auto& p : m_list)
        if (p && p->Equals(d)) return;
    m_list.emplace_back(d.Copy());
}

void CEventSource::operator+=(bool (*pFn)(void*))
{
    (*this) += MakeDelegate(pFn);
}

void CEventSource::operator-=(const CDelegateBase& d)
{
    for (auto& p : m_list) {
        if (p && p->Equals(d)) {
            // While dispatching, entries are only cleared so indices stay valid.
            if (m_depth > 0) p.reset();
            else { p.reset(); Compact(); }
            return;
        }
    }
}

void CEventSource::operator-=(bool (*pFn)(void*))
{
    (*this) -= MakeDelegate(pFn);
}

bool CEventSource::operator()(void* param)
{
    bool alive = true;
    bool* outer = m_pAlive;
    m_pAlive = &alive;
    ++m_depth;
    bool result = true;
    size_t count = m_list.size();   // added during dispatch: next time
    for (size_t i = 0; i < count && i < m_list.size(); ++i) {
        CDelegateBase* d = m_list[i].get();
        if (!d) continue;
        if (!(*d)(param)) { result = false; break; }
        if (!alive) break;          // the source itself was destroyed
    }
    if (!alive) {
        if (outer) *outer = false;
        return false;
    }
    --m_depth;
    m_pAlive = outer;
    if (m_depth == 0) Compact();
    return result;
}

int CEventSource::GetCount() const
{
    int n = 0;
    for (auto& p : m_list)
        if (p) ++n;
    return n;
}

void CEventSource::Clear()
{
    if (m_depth > 0) {
        for (auto& p : m_list) p.reset();
    } else {
        m_list.clear();
    }
}

void CEventSource::Compact()
{
    std::vector<std::unique_ptr<CDelegateBase>> kept;
    for (auto& p : m_list)
        if (p) kept.push_back(std::move(p));
    m_list.swap(kept);
}

} // namespace DuiLib

#pragma once
// An ordered list of handlers (listeners, filters, accelerators) that stays
// safe to change while it is being walked, at a cost per dispatch linear in
// the handlers reached: a handler removed during a walk leaves an empty slot
// that the walk skips, and the slots are closed up once no walk is running.
// Adding and removing are constant time (a handler's slot is found by key).
// Not thread-safe: the owner's thread only.
#include <cstddef>
#include <unordered_map>
#include <vector>

namespace DuiLib {

template <class T>
class CHandlerList {
public:
    // What a visitor of ForEach tells the walk after each call.
    enum class Step {
        Next,  // go on with the next handler
        Stop,  // end the walk: the list is still there
        Gone,  // end the walk and touch the list no more: its owner may be gone
    };

    // Appends `p`; false for null or a handler already listed.
    bool Add(T* p)
    {
        if (!p || !m_slots.emplace(p, m_items.size()).second) return false;
        m_items.push_back(p);
        return true;
    }

    // Takes `p` out; false when it was not listed. During a walk its slot
    // stays empty until the last walk ends.
    bool Remove(T* p)
    {
        auto found = m_slots.find(p);
        if (found == m_slots.end()) return false;
        m_items[found->second] = nullptr;
        m_slots.erase(found);
        ++m_holes;
        if (m_walks == 0) {
            // Handlers that came last and go first (a window's handlers
            // added as it opens, taken out as it closes) leave no holes.
            while (!m_items.empty() && !m_items.back()) {
                m_items.pop_back();
                --m_holes;
            }
            CloseUpWhenSparse();
        }
        return true;
    }

    bool Contains(T* p) const { return p && m_slots.count(p) != 0; }
    size_t Count() const { return m_slots.size(); }
    bool Empty() const { return m_slots.empty(); }

    // Drops every handler. A walk in progress reaches none of them any more.
    void Clear()
    {
        for (T*& item : m_items) item = nullptr;
        m_holes = m_items.size();
        m_slots.clear();
        if (m_walks == 0) CloseUp();
    }

    // Calls `visit(handler)` for each listed handler in order. Handlers
    // removed before their turn are skipped; handlers added during the walk
    // are reached only when `reachAdded` is set. Returns false when a visitor
    // ended the walk (Stop or Gone), true when it reached the end.
    template <class Visit>
    bool ForEach(Visit visit, bool reachAdded = false)
    {
        const size_t end = m_items.size();
        ++m_walks;
        for (size_t i = 0; i < (reachAdded ? m_items.size() : end); ++i) {
            T* p = m_items[i];
            if (!p) continue;
            const Step step = visit(p);
            if (step == Step::Gone) return false;
            if (step == Step::Stop) {
                EndWalk();
                return false;
            }
        }
        EndWalk();
        return true;
    }

private:
    void EndWalk()
    {
        if (--m_walks == 0) CloseUpWhenSparse();
    }
    // Closing up costs a pass over the list: only when at least half of it
    // is empty slots, so each removal pays a constant share.
    void CloseUpWhenSparse()
    {
        if (m_holes != 0 && m_holes * 2 >= m_items.size()) CloseUp();
    }
    void CloseUp()
    {
        // Handlers before the first hole keep their places and their keys.
        size_t out = 0;
        while (out < m_items.size() && m_items[out]) ++out;
        for (size_t i = out; i < m_items.size(); ++i) {
            T* p = m_items[i];
            if (!p) continue;
            m_slots[p] = out;
            m_items[out++] = p;
        }
        m_items.resize(out);
        m_holes = 0;
    }

    std::vector<T*> m_items;               // in order; null where one was removed
    std::unordered_map<T*, size_t> m_slots;  // handler -> its index in m_items
    size_t m_holes = 0;
    int m_walks = 0;                       // walks in progress (nested dispatch)
};

} // namespace DuiLib

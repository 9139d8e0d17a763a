#pragma once
#include <windows.h>

#include <algorithm>
#include <vector>

namespace WTL {

// An object that may take a message before the loop translates and
// dispatches it.
class CMessageFilter {
public:
    // Non-zero when the message has been handled and must not be dispatched.
    virtual BOOL PreTranslateMessage(MSG* message) = 0;
};

// An object called when the queue runs empty.
class CIdleHandler {
public:
    virtual BOOL OnIdle() = 0;
};

// The UI thread's message loop with its filters and idle handlers. Filters
// are asked newest first; a filter may remove itself while being asked.
class CMessageLoop {
public:
    virtual ~CMessageLoop() {}

    // Adds a filter (not owned); false for null or one already present.
    BOOL AddMessageFilter(CMessageFilter* filter) {
        if (!filter || Contains(m_filters, filter)) return FALSE;
        m_filters.push_back(filter);
        return TRUE;
    }
    // Removes a filter; false when absent.
    BOOL RemoveMessageFilter(CMessageFilter* filter) { return Remove(m_filters, filter); }
    BOOL AddIdleHandler(CIdleHandler* handler) {
        if (!handler || Contains(m_idle, handler)) return FALSE;
        m_idle.push_back(handler);
        return TRUE;
    }
    BOOL RemoveIdleHandler(CIdleHandler* handler) { return Remove(m_idle, handler); }
    int GetFilterCount() const { return static_cast<int>(m_filters.size()); }
    bool HasFilter(CMessageFilter* filter) const { return Contains(m_filters, filter); }

    // Runs until WM_QUIT; returns its exit code.
    int Run() {
        MSG msg = {};
        for (;;) {
            if (!::PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE)) OnIdle(0);
            BOOL got = ::GetMessageW(&msg, nullptr, 0, 0);
            if (got == -1) continue;
            if (!got) break;
            if (!PreTranslateMessage(&msg)) {
                ::TranslateMessage(&msg);
                ::DispatchMessageW(&msg);
            }
        }
        return static_cast<int>(msg.wParam);
    }

    // Offers the message to each filter, newest first; non-zero when one took it.
    virtual BOOL PreTranslateMessage(MSG* message) {
        std::vector<CMessageFilter*> filters(m_filters);
        for (auto it = filters.rbegin(); it != filters.rend(); ++it) {
            if (!HasFilter(*it)) continue;
            if ((*it)->PreTranslateMessage(message)) return TRUE;
        }
        return FALSE;
    }

    virtual BOOL OnIdle(int) {
        std::vector<CIdleHandler*> handlers(m_idle);
        for (CIdleHandler* h : handlers)
            if (Contains(m_idle, h)) h->OnIdle();
        return FALSE;
    }

private:
    template <typename T>
    static bool Contains(const std::vector<T*>& v, T* p) { return std::find(v.begin(), v.end(), p) != v.end(); }
    template <typename T>
    static BOOL Remove(std::vector<T*>& v, T* p) {
        auto it = std::find(v.begin(), v.end(), p);
        if (it == v.end()) return FALSE;
        v.erase(it);
        return TRUE;
    }

    std::vector<CMessageFilter*> m_filters;
    std::vector<CIdleHandler*> m_idle;
};

}  // namespace WTL

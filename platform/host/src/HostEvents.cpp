#include "host/HostEvents.h"

HostEvents::~HostEvents() {
    for (const auto& p : m_pending) Cmm::KillThreadTimer(p.first);
}

UINT_PTR HostEvents::Post(const char* name, unsigned delayMs, std::function<void()> fn) {
    if (!fn) return 0;
    UINT_PTR id = Cmm::SetThreadTimer(delayMs, this);
    if (id) m_pending[id] = Pending{name ? name : "", std::move(fn)};
    return id;
}

bool HostEvents::Cancel(UINT_PTR id) {
    auto it = m_pending.find(id);
    if (it == m_pending.end()) return false;
    Cmm::KillThreadTimer(id);
    m_pending.erase(it);
    return true;
}

void HostEvents::OnTimer(HWND, UINT, UINT_PTR timerId, DWORD) {
    Cmm::KillThreadTimer(timerId);
    auto it = m_pending.find(timerId);
    if (it == m_pending.end()) return;
    Pending event = std::move(it->second);
    m_pending.erase(it);  // before running: the event may post or cancel others
    m_log->Record(("Event." + event.name).c_str());
    event.fn();
}

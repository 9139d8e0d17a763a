#pragma once
#include <functional>
#include <map>

#include "Cmm/CmmTimerProc.h"
#include "host/HostCallLog.h"

// Host events raised later, on the UI thread, through Moravik's timers, so a
// test with a manual timer service decides when they happen. Each event is a
// call the host makes into the module (usually on a sink the module
// registered); its name is recorded as "Event.<name>" when it runs.
class HostEvents : public Cmm::CTimerProc {
public:
    explicit HostEvents(HostCallLog* log) : m_log(log) {}
    ~HostEvents();
    HostEvents(const HostEvents&) = delete;
    HostEvents& operator=(const HostEvents&) = delete;

    // Runs `fn` once, `delayMs` from now. Returns an id (0 when no timer could
    // be started).
    UINT_PTR Post(const char* name, unsigned delayMs, std::function<void()> fn);
    // Drops a pending event; false when it already ran or never existed.
    bool Cancel(UINT_PTR id);
    size_t PendingCount() const { return m_pending.size(); }

    void OnTimer(HWND window, UINT message, UINT_PTR timerId, DWORD time) override;

private:
    struct Pending {
        std::string name;
        std::function<void()> fn;
    };
    HostCallLog* m_log;
    std::map<UINT_PTR, Pending> m_pending;
};

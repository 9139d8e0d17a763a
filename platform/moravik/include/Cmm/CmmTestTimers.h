#pragma once
#include <map>
#include <vector>

#include "Cmm/CmmClock.h"
#include "Cmm/CmmTimerProc.h"

namespace Cmm {

// Timers for tests: nothing ticks by itself. A test fires one timer, or
// advances the paired clock and fires every timer that came due. Install
// with ScopedTimerService for the length of a test.
class ManualTimerService : public ITimerService {
public:
    explicit ManualTimerService(ManualClock* clock = nullptr) : m_clock(clock) {}
    // Timers still running here end with the service: their owners' later
    // kills must not reach it.
    ~ManualTimerService() override { ForgetTimerService(this); }
    ManualTimerService(const ManualTimerService&) = delete;
    ManualTimerService& operator=(const ManualTimerService&) = delete;

    UINT_PTR StartTimer(UINT elapseMs) override {
        UINT_PTR id = m_nextId++;
        m_timers[id] = Timer{elapseMs, Now() + elapseMs};
        return id;
    }
    BOOL StopTimer(UINT_PTR id) override { return m_timers.erase(id) ? TRUE : FALSE; }

    bool IsRunning(UINT_PTR id) const { return m_timers.count(id) != 0; }
    UINT ElapseOf(UINT_PTR id) const {
        auto it = m_timers.find(id);
        return it == m_timers.end() ? 0 : it->second.elapse;
    }
    size_t RunningCount() const { return m_timers.size(); }
    std::vector<UINT_PTR> RunningIds() const {
        std::vector<UINT_PTR> ids;
        for (const auto& t : m_timers) ids.push_back(t.first);
        return ids;
    }
    // Fires one tick of `id` when it runs; returns whether it did.
    bool Fire(UINT_PTR id) {
        if (!IsRunning(id)) return false;
        DispatchTimer(id, Now());
        return true;
    }
    // Advances the clock in steps of at most `stepMs`, firing due timers in
    // time order, as a message loop would.
    void Advance(uint32_t ms, uint32_t stepMs = 10) {
        uint32_t done = 0;
        while (done < ms) {
            uint32_t step = (ms - done < stepMs) ? ms - done : stepMs;
            if (m_clock) m_clock->Advance(step); else m_ownTick += step;
            done += step;
            FireDue();
        }
    }

private:
    struct Timer {
        UINT elapse;
        uint32_t due;
    };
    uint32_t Now() const { return m_clock ? m_clock->GetTickCount() : m_ownTick; }
    void FireDue() {
        for (UINT_PTR id : RunningIds()) {
            auto it = m_timers.find(id);
            if (it == m_timers.end()) continue;
            if (static_cast<int32_t>(Now() - it->second.due) < 0) continue;
            it->second.due = Now() + it->second.elapse;
            DispatchTimer(id, Now());
        }
    }

    ManualClock* m_clock;
    uint32_t m_ownTick = 0;
    UINT_PTR m_nextId = 0x10000;
    std::map<UINT_PTR, Timer> m_timers;
};

class ScopedTimerService {
public:
    explicit ScopedTimerService(ITimerService* service) : m_previous(SetTimerService(service)) {}
    ~ScopedTimerService() { SetTimerService(m_previous); }
    ScopedTimerService(const ScopedTimerService&) = delete;
    ScopedTimerService& operator=(const ScopedTimerService&) = delete;

private:
    ITimerService* m_previous;
};

}  // namespace Cmm

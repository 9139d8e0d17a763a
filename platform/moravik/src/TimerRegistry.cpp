#include <algorithm>
#include <iterator>
#include <map>
#include <unordered_map>
#include <vector>

#include "Cmm/CmmCritical.h"
#include "Cmm/CmmTimerProc.h"

namespace Cmm {
namespace {

// Thread timers of the system: SetTimer with no window. Its procedure gets
// no owner, so the registry below maps the id back to the object.
class SystemTimerService : public ITimerService {
public:
    UINT_PTR StartTimer(UINT elapseMs) override { return ::SetTimer(nullptr, 0, elapseMs, &Proc); }
    BOOL StopTimer(UINT_PTR id) override { return ::KillTimer(nullptr, id); }

private:
    static void CALLBACK Proc(HWND, UINT, UINT_PTR id, DWORD time) { DispatchTimer(id, time); }
};

struct Entry {
    CTimerProc* owner;
    ITimerService* service;
};

struct Registry {
    CCritical lock;
    std::map<UINT_PTR, Entry> timers;
    // The running ids of each owner: an owner going away (a list row among
    // thousands that each keep a timer) finds its own without a walk over
    // every timer of the thread.
    std::unordered_map<const CTimerProc*, std::vector<UINT_PTR>> byOwner;
    ITimerService* installed = nullptr;
    SystemTimerService system;

    ITimerService* Current() { return installed ? installed : &system; }

    void Add(UINT_PTR id, const Entry& entry) {
        auto it = timers.find(id);
        if (it != timers.end()) Unlink(it->second.owner, id);
        timers[id] = entry;
        byOwner[entry.owner].push_back(id);
    }
    std::map<UINT_PTR, Entry>::iterator Erase(std::map<UINT_PTR, Entry>::iterator it) {
        Unlink(it->second.owner, it->first);
        return timers.erase(it);
    }
    void Unlink(const CTimerProc* owner, UINT_PTR id) {
        auto ids = byOwner.find(owner);
        if (ids == byOwner.end()) return;
        std::vector<UINT_PTR>& list = ids->second;
        list.erase(std::remove(list.begin(), list.end(), id), list.end());
        if (list.empty()) byOwner.erase(ids);
    }
};

Registry& Reg() {
    static Registry* r = new Registry;  // lives until process exit: timers may fire during unload
    return *r;
}

}  // namespace

ITimerService* SetTimerService(ITimerService* service) {
    CAutoLock l(Reg().lock);
    ITimerService* previous = Reg().installed;
    Reg().installed = service;
    return previous;
}

void ForgetTimerService(ITimerService* service) {
    Registry& r = Reg();
    CAutoLock l(r.lock);
    if (r.installed == service) r.installed = nullptr;
    for (auto it = r.timers.begin(); it != r.timers.end();)
        it = it->second.service == service ? r.Erase(it) : std::next(it);
}

UINT_PTR SetThreadTimer(UINT elapseMs, CTimerProc* owner) {
    if (!owner) return 0;
    Registry& r = Reg();
    CAutoLock l(r.lock);
    ITimerService* service = r.Current();
    UINT_PTR id = service->StartTimer(elapseMs);
    if (id) r.Add(id, Entry{owner, service});
    return id;
}

BOOL KillThreadTimer(UINT_PTR id) {
    if (!id) return FALSE;
    Registry& r = Reg();
    CAutoLock l(r.lock);
    auto it = r.timers.find(id);
    if (it == r.timers.end()) return r.system.StopTimer(id);
    ITimerService* service = it->second.service;
    r.Erase(it);
    return service->StopTimer(id);
}

void DispatchTimer(UINT_PTR id, DWORD time) {
    CTimerProc* owner = nullptr;
    {
        Registry& r = Reg();
        CAutoLock l(r.lock);
        auto it = r.timers.find(id);
        if (it == r.timers.end()) return;
        owner = it->second.owner;
    }
    owner->OnTimer(nullptr, WM_TIMER, id, time);
}

int CountThreadTimers(const CTimerProc* owner) {
    Registry& r = Reg();
    CAutoLock l(r.lock);
    if (!owner) return static_cast<int>(r.timers.size());
    auto ids = r.byOwner.find(owner);
    return ids == r.byOwner.end() ? 0 : static_cast<int>(ids->second.size());
}

CTimerProc::~CTimerProc() {
    Registry& r = Reg();
    CAutoLock l(r.lock);
    auto ids = r.byOwner.find(this);
    if (ids == r.byOwner.end()) return;
    const std::vector<UINT_PTR> mine = std::move(ids->second);
    r.byOwner.erase(ids);
    for (UINT_PTR id : mine) {
        auto it = r.timers.find(id);
        if (it == r.timers.end()) continue;
        it->second.service->StopTimer(id);
        r.timers.erase(it);
    }
}

}  // namespace Cmm

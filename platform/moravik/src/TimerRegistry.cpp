#include <iterator>
#include <map>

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
    ITimerService* installed = nullptr;
    SystemTimerService system;

    ITimerService* Current() { return installed ? installed : &system; }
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
        it = it->second.service == service ? r.timers.erase(it) : std::next(it);
}

UINT_PTR SetThreadTimer(UINT elapseMs, CTimerProc* owner) {
    if (!owner) return 0;
    Registry& r = Reg();
    CAutoLock l(r.lock);
    ITimerService* service = r.Current();
    UINT_PTR id = service->StartTimer(elapseMs);
    if (id) r.timers[id] = Entry{owner, service};
    return id;
}

BOOL KillThreadTimer(UINT_PTR id) {
    if (!id) return FALSE;
    Registry& r = Reg();
    CAutoLock l(r.lock);
    auto it = r.timers.find(id);
    if (it == r.timers.end()) return r.system.StopTimer(id);
    ITimerService* service = it->second.service;
    r.timers.erase(it);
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
    int n = 0;
    for (const auto& t : r.timers) n += (!owner || t.second.owner == owner) ? 1 : 0;
    return n;
}

CTimerProc::~CTimerProc() {
    Registry& r = Reg();
    CAutoLock l(r.lock);
    for (auto it = r.timers.begin(); it != r.timers.end();) {
        if (it->second.owner == this) {
            it->second.service->StopTimer(it->first);
            it = r.timers.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace Cmm

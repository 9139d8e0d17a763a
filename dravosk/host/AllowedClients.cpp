#include "AllowedClients.h"

#include <algorithm>
#include <vector>

namespace {
std::vector<DWORD>& Pids() {
    static std::vector<DWORD> pids;
    return pids;
}
CRITICAL_SECTION* Lock() {
    static CRITICAL_SECTION lock;
    static INIT_ONCE once = INIT_ONCE_STATIC_INIT;
    InitOnceExecuteOnce(
        &once,
        [](PINIT_ONCE, PVOID p, PVOID*) -> BOOL {
            return InitializeCriticalSectionAndSpinCount(static_cast<CRITICAL_SECTION*>(p), 4000);
        },
        &lock, nullptr);
    return &lock;
}
}  // namespace

void AddAllowedClientPid(DWORD pid) {
    EnterCriticalSection(Lock());
    Pids().push_back(pid);
    LeaveCriticalSection(Lock());
}

bool IsAllowedClientPid(DWORD pid) {
    const std::vector<DWORD>& p = Pids();
    return std::find(p.begin(), p.end(), pid) != p.end();
}

void ClearAllowedClientPids() {
    EnterCriticalSection(Lock());
    Pids().clear();
    LeaveCriticalSection(Lock());
}


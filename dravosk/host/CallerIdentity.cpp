#include "CallerIdentity.h"

#include <rpcdcep.h>

#include "host/AllowedClients.h"
#include "rpc/RpcGuard.h"

namespace {

RPC_STATUS PlatformPidSource(RPC_BINDING_HANDLE binding, DWORD* pid) {
    unsigned long value = 0;
    RPC_STATUS status = I_RpcBindingInqLocalClientPID(binding, &value);
    *pid = value;
    return status;
}

CallerPidSource g_source = PlatformPidSource;
volatile LONG g_sourceBroken = 0;  // the source faulted or failed once
volatile LONG g_fallbackAnnounced = 0;
thread_local bool t_usedFallback = false;

bool RunSource(RPC_BINDING_HANDLE binding, DWORD* pid) {
    struct Call {
        CallerPidSource source;
        RPC_BINDING_HANDLE binding;
        DWORD pid;
        RPC_STATUS status;
    } call = {g_source, binding, 0, RPC_S_INTERNAL_ERROR};
    unsigned long fault = RpcGuardedCall([](void* c) {
        Call* p = static_cast<Call*>(c);
        p->status = p->source(p->binding, &p->pid);
    }, &call);
    if (fault != 0 || call.status != RPC_S_OK || call.pid == 0) return false;
    *pid = call.pid;
    return true;
}

bool Fallback(DWORD* pid) {
    std::vector<DWORD> pids = AllowedClientPids();
    if (InterlockedExchange(&g_fallbackAnnounced, 1) == 0)
        OutputDebugStringW(L"dravosk: the platform cannot name the RPC caller; "
                           L"taking the single allowed client pid as the caller\n");
    if (pids.size() != 1 || pids[0] == 0) return false;
    *pid = pids[0];
    t_usedFallback = true;
    return true;
}

}  // namespace

bool PlatformCannotNameCaller() {
    if (g_source != PlatformPidSource) return false;
    static const bool wine =
        GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr;
    return wine;
}

bool GetCallerProcessId(RPC_BINDING_HANDLE binding, DWORD* pid) {
    if (!pid) return false;
    *pid = 0;
    t_usedFallback = false;
    // Under Wine the lookup is not even tried: it faults inside the routine.
    if (!PlatformCannotNameCaller() && g_sourceBroken == 0) {
        if (RunSource(binding, pid)) return true;
        InterlockedExchange(&g_sourceBroken, 1);
    }
    return Fallback(pid);
}

bool CallerLookupUsedFallback() {
    return t_usedFallback;
}

void SetCallerPidSource(CallerPidSource source) {
    g_source = source ? source : PlatformPidSource;
    InterlockedExchange(&g_sourceBroken, 0);
}

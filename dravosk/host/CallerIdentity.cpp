#include "CallerIdentity.h"

#include <rpcdcep.h>

#include "rpc/RpcGuard.h"

namespace {

RPC_STATUS PlatformPidSource(RPC_BINDING_HANDLE binding, DWORD* pid) {
    unsigned long value = 0;
    RPC_STATUS status = I_RpcBindingInqLocalClientPID(binding, &value);
    *pid = value;
    return status;
}

CallerPidSource g_source = PlatformPidSource;

}  // namespace

bool GetCallerProcessId(RPC_BINDING_HANDLE binding, DWORD* pid) {
    if (!pid) return false;
    *pid = 0;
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

void SetCallerPidSource(CallerPidSource source) {
    g_source = source ? source : PlatformPidSource;
}

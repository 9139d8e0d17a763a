#pragma once
#include <windows.h>
#include <rpc.h>

// Who is calling. Inside a server routine the caller is asked of the
// current call (a null binding); the security callback names the binding
// the run time hands it. A caller whose process cannot be learnt is not
// named, and the admission refuses it.

// Source of the caller's pid for a binding (null: the current call):
// RPC_S_OK and *pid, or a failure status. Replaceable for tests.
typedef RPC_STATUS (*CallerPidSource)(RPC_BINDING_HANDLE binding, DWORD* pid);

// The caller's pid; false when it cannot be learnt. Never raises: a fault
// in the lookup is a failed lookup.
bool GetCallerProcessId(RPC_BINDING_HANDLE binding, DWORD* pid);

// Tests: replace the platform lookup (null restores it).
void SetCallerPidSource(CallerPidSource source);

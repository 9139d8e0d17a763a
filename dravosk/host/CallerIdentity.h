#pragma once
#include <windows.h>
#include <rpc.h>

// Who is calling the current server routine. The RPC run time names the
// caller's process on Windows; where it cannot (under Wine the lookup faults
// inside a server routine), the single allowed client pid stands in for the
// caller, and the host says so once on the debugger output.

// Source of the caller's pid for a binding: RPC_S_OK and *pid, or a failure
// status. Replaceable for tests.
typedef RPC_STATUS (*CallerPidSource)(RPC_BINDING_HANDLE binding, DWORD* pid);

// The caller's pid; false when neither the platform nor the fall-back can
// name it. Never raises: a fault in the lookup selects the fall-back.
bool GetCallerProcessId(RPC_BINDING_HANDLE binding, DWORD* pid);
// Whether the last lookup took the fall-back.
bool CallerLookupUsedFallback();

// Tests: replace the platform lookup (null restores it) and forget what was
// learnt about the platform.
void SetCallerPidSource(CallerPidSource source);
// True where the platform's own lookup is known not to work (Wine).
bool PlatformCannotNameCaller();

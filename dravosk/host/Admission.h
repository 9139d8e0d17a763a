#pragma once
#include <windows.h>
#include <rpc.h>

#include <string>

// What the admission rules need to know about a calling process;
// replaceable in tests.
class CallerFacts {
public:
    virtual ~CallerFacts() = default;
    virtual bool ImagePath(DWORD pid, std::wstring* path);
    // The executable trust check with cached revocation data and the
    // version floor.
    virtual bool IsTrustedImage(const std::wstring& path);
    virtual bool SessionOf(DWORD pid, DWORD* session);
};

// Admission of the process `pid`: it must be an allowed client, run an
// executable that passes the trust check and sit in the host's Windows
// session. RPC_S_OK or ERROR_ACCESS_DENIED.
RPC_STATUS AdmitProcess(DWORD pid, CallerFacts& facts);
// The same for a caller: of the current call inside a server routine (null
// binding), or of the binding the security callback is given. A caller
// whose process cannot be learnt is refused. `pid` receives the admitted
// caller's process id.
RPC_STATUS AdmitCaller(RPC_BINDING_HANDLE binding, DWORD* pid = nullptr);
// The security callback registered with both interfaces.
RPC_STATUS RPC_ENTRY RpcSecurityCallback(RPC_IF_HANDLE interfaceHandle, void* context);

// Tests: replace the facts used by AdmitCaller (null restores them).
void SetCallerFacts(CallerFacts* facts);

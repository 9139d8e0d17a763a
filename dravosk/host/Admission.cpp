#include "Admission.h"

#include "host/AllowedClients.h"
#include "host/CallerIdentity.h"
#include "support/ModuleTrustVerifier.h"
#include "support/SystemUtils.h"

namespace {
CallerFacts g_platformFacts;
CallerFacts* g_facts = &g_platformFacts;
}  // namespace

bool CallerFacts::ImagePath(DWORD pid, std::wstring* path) {
    wchar_t buf[MAX_PATH + 1] = {};
    if (!GetProcessImagePath(pid, buf, MAX_PATH)) return false;
    *path = buf;
    return true;
}

bool CallerFacts::IsTrustedImage(const std::wstring& path) {
    return GetModuleTrustVerifier().Check(path.c_str(), true, true);
}

bool CallerFacts::SessionOf(DWORD pid, DWORD* session) {
    return ProcessIdToSessionId(pid, session) != FALSE;
}

RPC_STATUS AdmitProcess(DWORD pid, CallerFacts& facts) {
    if (!IsAllowedClientPid(pid)) return ERROR_ACCESS_DENIED;
    std::wstring path;
    if (!facts.ImagePath(pid, &path)) return ERROR_ACCESS_DENIED;
    if (!facts.IsTrustedImage(path)) return ERROR_ACCESS_DENIED;
    DWORD callerSession = 0, ownSession = 0;
    if (!facts.SessionOf(pid, &callerSession)) return ERROR_ACCESS_DENIED;
    if (!facts.SessionOf(GetCurrentProcessId(), &ownSession)) return ERROR_ACCESS_DENIED;
    return callerSession == ownSession ? RPC_S_OK : ERROR_ACCESS_DENIED;
}

RPC_STATUS AdmitCaller(RPC_BINDING_HANDLE binding, DWORD* pid) {
    DWORD caller = 0;
    if (pid) *pid = 0;
    if (!GetCallerProcessId(binding, &caller)) return ERROR_ACCESS_DENIED;
    RPC_STATUS s = AdmitProcess(caller, *g_facts);
    if (s == RPC_S_OK && pid) *pid = caller;
    return s;
}

RPC_STATUS RPC_ENTRY RpcSecurityCallback(RPC_IF_HANDLE, void* context) {
    return AdmitCaller(static_cast<RPC_BINDING_HANDLE>(context));
}

void SetCallerFacts(CallerFacts* facts) {
    g_facts = facts ? facts : &g_platformFacts;
}

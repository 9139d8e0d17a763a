#include "ClientChannel.h"

#include <cwchar>
#include <vector>

#include "CaptureHostSink.h"
#include "rpc/RpcGuard.h"

namespace {
volatile LONG g_authAnnounced = 0;

// The SID of the user this process runs as, or empty.
std::vector<unsigned char> OwnUserSid() {
    std::vector<unsigned char> sid;
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) return sid;
    unsigned char buf[256];
    DWORD got = 0;
    if (GetTokenInformation(token, TokenUser, buf, sizeof(buf), &got)) {
        PSID user = reinterpret_cast<TOKEN_USER*>(buf)->User.Sid;
        if (IsValidSid(user)) {
            const unsigned char* p = static_cast<const unsigned char*>(user);
            sid.assign(p, p + GetLengthSid(user));
        }
    }
    CloseHandle(token);
    return sid;
}
}  // namespace

void ClientChannel::FormatSinkEndpoint(DWORD session, DWORD pid, wchar_t out[64]) {
    swprintf(out, 64, L"dravosksink%u%u", static_cast<unsigned>(session), static_cast<unsigned>(pid));
}

ClientChannel::ClientChannel(DWORD clientPid) : clientPid_(clientPid) {
    InitializeCriticalSectionAndSpinCount(&lock_, 4000);
    DWORD session = 0;
    if (clientPid != 0 && ProcessIdToSessionId(clientPid, &session)) {
        wchar_t name[64];
        FormatSinkEndpoint(session, clientPid, name);
        if (endpoint_.ConnectRpcClient(name) == RPC_S_OK) Authenticate();
    }
    snapshot_ = endpoint_.Binding();
}

ClientChannel::~ClientChannel() {
    Unregister();
    endpoint_.FreeBinding();
    DeleteCriticalSection(&lock_);
}

void ClientChannel::Authenticate() {
    // Frames and events must reach the client, not whoever grabbed its
    // endpoint name: ask for mutual authentication against our own user.
    std::vector<unsigned char> sid = OwnUserSid();
    RPC_SECURITY_QOS_V3_W qos = {};
    qos.Version = 3;
    qos.Capabilities = RPC_C_QOS_CAPABILITIES_MUTUAL_AUTH;
    qos.IdentityTracking = RPC_C_QOS_IDENTITY_STATIC;
    qos.ImpersonationType = RPC_C_IMP_LEVEL_IDENTIFY;
    qos.Sid = sid.empty() ? nullptr : sid.data();
    RPC_STATUS s = RpcBindingSetAuthInfoExW(endpoint_.Binding(), nullptr, RPC_C_AUTHN_LEVEL_PKT_PRIVACY,
                                            RPC_C_AUTHN_WINNT, nullptr, RPC_C_AUTHZ_NONE,
                                            reinterpret_cast<RPC_SECURITY_QOS*>(&qos));
    authStatus_ = s;
    if (s == RPC_S_OK) return;
    if (s != RPC_S_UNKNOWN_AUTHN_SERVICE && s != RPC_S_CANNOT_SUPPORT) {
        endpoint_.FreeBinding();  // authentication was refused: no unauthenticated fall-back
        return;
    }
    if (InterlockedExchange(&g_authAnnounced, 1) == 0) {
        wchar_t line[160];
        swprintf(line, 160, L"dravosk: authenticated sink binding unsupported (status %lu); binding without it\n",
                 static_cast<unsigned long>(s));
        OutputDebugStringW(line);
    }
}

long ClientChannel::SinkData(const unsigned char* data, unsigned long length) {
    if (!snapshot_ || cookie_ == 0) return kSinkNotCalled;
    struct Call {
        long cookie;
        const unsigned char* data;
        unsigned long length;
        long result;
    } call = {cookie_, data, length, 0};
    unsigned long fault = RpcGuardedCallOn(endpoint_.Binding(), [](void* c) {
        Call* p = static_cast<Call*>(c);
        p->result = ::SinkData(p->cookie, p->data, p->length);
    }, &call);
    return fault ? kSinkRaised : call.result;
}

long ClientChannel::SinkEvent(long code, long argument, const unsigned char* data, unsigned long length) {
    if (!snapshot_ || cookie_ == 0) return kSinkNotCalled;
    struct Call {
        long cookie, code, argument;
        const unsigned char* data;
        unsigned long length;
        long result;
    } call = {cookie_, code, argument, data, length, 0};
    unsigned long fault = RpcGuardedCallOn(endpoint_.Binding(), [](void* c) {
        Call* p = static_cast<Call*>(c);
        p->result = ::SinkEvent(p->cookie, p->code, p->argument, p->data, p->length);
    }, &call);
    return fault ? kSinkRaised : call.result;
}

void ClientChannel::Unregister() {
    EnterCriticalSection(&lock_);
    if (wait_) UnregisterWaitEx(wait_, INVALID_HANDLE_VALUE);
    wait_ = nullptr;
    LeaveCriticalSection(&lock_);
}

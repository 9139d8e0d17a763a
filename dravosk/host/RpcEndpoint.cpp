#include "RpcEndpoint.h"

#include <cwchar>

#include "CaptureHostRpc.h"
#include "host/Admission.h"
#include "host/AllowedClients.h"

RpcEndpoint::RpcEndpoint() {
    InitializeCriticalSectionAndSpinCount(&lock_, 4000);
}

RpcEndpoint::~RpcEndpoint() {
    UnregisterAll();
    FreeBinding();
    DeleteCriticalSection(&lock_);
}

RPC_STATUS RpcEndpoint::Register(RPC_IF_HANDLE iface, unsigned flags) {
    RPC_STATUS s = RpcServerRegisterIf2(iface, nullptr, nullptr, flags, 1234, 0xFFFFFFFFu, RpcSecurityCallback);
    if (s == RPC_S_OK) interfaces_.push_back(iface);
    return s;
}

RPC_STATUS RpcEndpoint::StartRpcServer(const wchar_t* endpoint) {
    RPC_STATUS s = RpcServerUseProtseqEpW(reinterpret_cast<RPC_WSTR>(const_cast<wchar_t*>(L"ncalrpc")),
                                          RPC_C_PROTSEQ_MAX_REQS_DEFAULT,
                                          reinterpret_cast<RPC_WSTR>(const_cast<wchar_t*>(endpoint)), nullptr);
    if (s != RPC_S_OK && s != RPC_S_DUPLICATE_ENDPOINT) return s;
    return Register(DvkSrv_ICaptureHostRpc_v1_0_s_ifspec, RPC_IF_AUTOLISTEN | RPC_IF_ALLOW_LOCAL_ONLY);
}

RPC_STATUS RpcEndpoint::RegisterRemoteControlRpc() {
    return Register(DvkSrv_IRemoteControlRpc_v1_0_s_ifspec, RPC_IF_AUTOLISTEN);
}

RPC_STATUS RpcEndpoint::ConnectRpcClient(const wchar_t* endpoint) {
    RPC_WSTR text = nullptr;
    RPC_STATUS s = RpcStringBindingComposeW(nullptr, reinterpret_cast<RPC_WSTR>(const_cast<wchar_t*>(L"ncalrpc")),
                                            nullptr, reinterpret_cast<RPC_WSTR>(const_cast<wchar_t*>(endpoint)),
                                            nullptr, &text);
    wcsncpy(endpoint_, endpoint, 63);
    endpoint_[63] = 0;
    if (s != RPC_S_OK) return s;
    s = RpcBindingFromStringBindingW(text, &binding_);
    RpcStringFreeW(&text);
    if (s != RPC_S_OK) binding_ = nullptr;
    return s;
}

RPC_STATUS RpcEndpoint::UnregisterAll() {
    RPC_STATUS last = RPC_S_OK;
    if (interfaces_.empty()) return last;  // a client channel's binding: the allowed pids are not its own
    for (RPC_IF_HANDLE iface : interfaces_) last = RpcServerUnregisterIfEx(iface, nullptr, 1);
    interfaces_.clear();
    ClearAllowedClientPids();
    return last;
}

void RpcEndpoint::FreeBinding() {
    if (binding_) RpcBindingFree(&binding_);
    binding_ = nullptr;
}

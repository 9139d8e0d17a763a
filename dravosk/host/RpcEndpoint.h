#pragma once
#include <windows.h>
#include <rpc.h>

#include <vector>

// The host's RPC server registrations (one object, owned by the control
// thread) or an outgoing binding to a client's sink endpoint (one inside
// every client channel).
class RpcEndpoint {
public:
    RpcEndpoint();
    ~RpcEndpoint();  // UnregisterAll, FreeBinding
    RpcEndpoint(const RpcEndpoint&) = delete;
    RpcEndpoint& operator=(const RpcEndpoint&) = delete;

    // Listens on ncalrpc `endpoint` (an existing endpoint of this process is
    // accepted) and registers the capture-host interface, local only, with
    // the admission callback. Returns the first failing status, else 0.
    RPC_STATUS StartRpcServer(const wchar_t* endpoint);
    // Registers the remote-control interface with the admission callback.
    RPC_STATUS RegisterRemoteControlRpc();
    // Makes a binding to ncalrpc `endpoint` (no authentication).
    RPC_STATUS ConnectRpcClient(const wchar_t* endpoint);
    // Unregisters every interface with context rundown, empties the allowed
    // client pids; returns the status of the last call.
    RPC_STATUS UnregisterAll();
    void FreeBinding();

    RPC_BINDING_HANDLE Binding() const { return binding_; }
    const wchar_t* EndpointName() const { return endpoint_; }
    size_t RegisteredCount() const { return interfaces_.size(); }

private:
    RPC_STATUS Register(RPC_IF_HANDLE iface, unsigned flags);

    CRITICAL_SECTION lock_;
    std::vector<RPC_IF_HANDLE> interfaces_;
    RPC_BINDING_HANDLE binding_ = nullptr;
    wchar_t endpoint_[64] = {};
};

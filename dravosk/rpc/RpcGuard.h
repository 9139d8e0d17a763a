#pragma once
// One guard for every outgoing RPC call of this program and its test client.
// The RPC run time reports a failed call (server gone, access refused, fault
// in the server) by raising its status as an exception; g++ has no __try, so
// a vectored handler, armed only for the calling thread, returns control to
// a point saved just before the call.
//
// The guard also carries the binding of calls that have no binding handle
// among their parameters: the interfaces bind such calls through an implicit
// handle, which the client stubs (compiled with RpcCallBinding.h ahead of
// them) read from the innermost guard of the calling thread. So threads can
// call different servers at once, and no binding handle travels as data.
#include <rpc.h>
#include <rpcndr.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef void (*RpcGuardedFn)(void* context);

// Runs fn(context) on the calling thread. Returns 0 when fn returned
// normally, otherwise the code of the exception raised inside it (for an
// RPC failure, its RPC status). fn must not keep objects with destructors
// alive across a call that may raise: they are skipped, not destroyed.
// Guards nest; other threads are not affected.
unsigned long RpcGuardedCall(RpcGuardedFn fn, void* context);
// The same, with `binding` as the implicit handle of the calls inside
// (a guard without one passes on the binding of the guard around it).
unsigned long RpcGuardedCallOn(RPC_BINDING_HANDLE binding, RpcGuardedFn fn, void* context);
// The binding of the innermost guard of the calling thread, or null.
RPC_BINDING_HANDLE RpcGuardBinding(void);
// For the client stubs (RpcCallBinding.h): copies `shared` into `copy`, sets
// `*binding` to RpcGuardBinding() and makes it the copy's implicit handle.
PMIDL_STUB_DESC RpcStubDescForCall(const MIDL_STUB_DESC* shared, MIDL_STUB_DESC* copy, handle_t* binding);

#ifdef __cplusplus
}

// Convenience for lambdas without captures of objects that need destroying:
// RpcGuard([&] { result = Proc(binding, ...); });
template <typename F>
unsigned long RpcGuard(F&& body) {
    return RpcGuardedCall([](void* ctx) { (*static_cast<F*>(ctx))(); }, &body);
}
// RpcGuardOn(binding, [&] { session = OpenSession(cookie); });
template <typename F>
unsigned long RpcGuardOn(RPC_BINDING_HANDLE binding, F&& body) {
    return RpcGuardedCallOn(binding, [](void* ctx) { (*static_cast<F*>(ctx))(); }, &body);
}
#endif

#pragma once
// One guard for every outgoing RPC call of this program and its test client.
// The RPC run time reports a failed call (server gone, access refused, fault
// in the server) by raising its status as an exception; g++ has no __try, so
// a vectored handler, armed only for the calling thread, returns control to
// a point saved just before the call.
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

#ifdef __cplusplus
}

// Convenience for lambdas without captures of objects that need destroying:
// RpcGuard([&] { result = Proc(binding, ...); });
template <typename F>
unsigned long RpcGuard(F&& body) {
    return RpcGuardedCall([](void* ctx) { (*static_cast<F*>(ctx))(); }, &body);
}
#endif

#pragma once
#include <windows.h>

#include "rpc/RpcGuard.h"

// Work that the main window does for a client runs under a fault guard: a
// fault inside it (an access violation, a raised error) ends that piece of
// work, the call reports failure, and every critical section the work had
// entered through HeldLock is left again, so the threads that share those
// locks (a session's capture and message threads) keep running.
//
// Objects with destructors that the faulting work created are skipped, not
// destroyed (the guard returns through a saved point): only HeldLocks are
// undone.

// A critical section held for a scope; the thread's innermost fault guard
// knows about it.
class HeldLock {
public:
    explicit HeldLock(CRITICAL_SECTION* section);
    ~HeldLock();
    HeldLock(const HeldLock&) = delete;
    HeldLock& operator=(const HeldLock&) = delete;

private:
    CRITICAL_SECTION* section_;
};

// Runs fn(context) on the calling thread; true when it returned, false after
// a fault, with the sections its HeldLocks had entered left again.
bool RunFaultGuarded(RpcGuardedFn fn, void* context);

template <typename F>
bool FaultGuarded(F&& body) {
    return RunFaultGuarded([](void* ctx) { (*static_cast<F*>(ctx))(); }, &body);
}

// Tests: how many sections the calling thread holds through HeldLock.
int HeldLockDepth();

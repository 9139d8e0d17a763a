#pragma once
// Compiled ahead of the client stubs of interfaces that bind through an
// implicit handle. A stub reads that handle through its stub descriptor;
// here every call gets its own copy of the descriptor, on the calling stub's
// stack, whose implicit handle is the binding of the innermost RpcGuardOn of
// the calling thread. Calls bound by a context handle never read it.
#include "RpcGuard.h"

#define NdrClientCall2(desc, ...) \
    NdrClientCall2(RpcStubDescForCall((desc), &(MIDL_STUB_DESC){0}, &(handle_t){0}), __VA_ARGS__)

#include "RpcGuard.h"

#include <windows.h>

typedef struct GuardFrame {
    void* jump[5];  // __builtin_setjmp buffer: frame, label, stack
    unsigned long code;
    RPC_BINDING_HANDLE binding;
    struct GuardFrame* previous;
} GuardFrame;

static DWORD g_tlsSlot = TLS_OUT_OF_INDEXES;
static INIT_ONCE g_once = INIT_ONCE_STATIC_INIT;

static int IsGuardedCode(DWORD code) {
    // RpcRaiseException raises the RPC status itself (a small number);
    // faults and run-time errors carry the error severity. Informational
    // codes (debug output, thread names, C++ throws) pass untouched.
    if (code < 0x10000) return 1;
    return (code & 0xC0000000u) == 0xC0000000u;
}

static LONG CALLBACK GuardHandler(EXCEPTION_POINTERS* info) {
    GuardFrame* frame = (GuardFrame*)TlsGetValue(g_tlsSlot);
    if (!frame || !info || !info->ExceptionRecord) return EXCEPTION_CONTINUE_SEARCH;
    DWORD code = info->ExceptionRecord->ExceptionCode;
    if (!IsGuardedCode(code)) return EXCEPTION_CONTINUE_SEARCH;
    frame->code = code ? code : 0xFFFFFFFFu;
    __builtin_longjmp(frame->jump, 1);
}

static BOOL CALLBACK InitGuard(PINIT_ONCE once, PVOID param, PVOID* ctx) {
    (void)once; (void)param; (void)ctx;
    g_tlsSlot = TlsAlloc();
    if (g_tlsSlot == TLS_OUT_OF_INDEXES) return FALSE;
    return AddVectoredExceptionHandler(1, GuardHandler) != NULL;
}

static __attribute__((noinline)) unsigned long RunGuarded(GuardFrame* volatile frame, RpcGuardedFn fn,
                                                          void* context) {
    if (__builtin_setjmp(frame->jump) == 0) {
        TlsSetValue(g_tlsSlot, frame);
        fn(context);
        TlsSetValue(g_tlsSlot, frame->previous);
        return 0;
    }
    TlsSetValue(g_tlsSlot, frame->previous);
    return frame->code;
}

unsigned long RpcGuardedCallOn(RPC_BINDING_HANDLE binding, RpcGuardedFn fn, void* context) {
    if (!fn) return ERROR_INVALID_PARAMETER;
    if (!InitOnceExecuteOnce(&g_once, InitGuard, NULL, NULL)) return ERROR_NOT_ENOUGH_MEMORY;
    GuardFrame frame;
    frame.code = 0;
    frame.previous = (GuardFrame*)TlsGetValue(g_tlsSlot);
    frame.binding = binding ? binding : (frame.previous ? frame.previous->binding : NULL);
    return RunGuarded(&frame, fn, context);
}

unsigned long RpcGuardedCall(RpcGuardedFn fn, void* context) {
    return RpcGuardedCallOn(NULL, fn, context);
}

RPC_BINDING_HANDLE RpcGuardBinding(void) {
    if (g_tlsSlot == TLS_OUT_OF_INDEXES) return NULL;
    GuardFrame* frame = (GuardFrame*)TlsGetValue(g_tlsSlot);
    return frame ? frame->binding : NULL;
}

PMIDL_STUB_DESC RpcStubDescForCall(const MIDL_STUB_DESC* shared, MIDL_STUB_DESC* copy, handle_t* binding) {
    *copy = *shared;
    *binding = RpcGuardBinding();
    copy->IMPLICIT_HANDLE_INFO.pPrimitiveHandle = binding;
    return copy;
}

#pragma once
// Inline function hooks: the target's first instructions are replaced by a
// jump to a detour, and a trampoline (those instructions, moved, followed
// by a jump back) calls the original. x86 and x86-64; the target's first
// five bytes must be plain instructions (moves, arithmetic, stack
// operations, relative jumps and calls, RIP-relative operands).
#include <windows.h>

typedef enum MH_STATUS {
    MH_UNKNOWN = -1,
    MH_OK = 0,
    MH_ERROR_ALREADY_INITIALIZED,
    MH_ERROR_NOT_INITIALIZED,
    MH_ERROR_ALREADY_CREATED,
    MH_ERROR_NOT_CREATED,
    MH_ERROR_ENABLED,
    MH_ERROR_DISABLED,
    MH_ERROR_NOT_EXECUTABLE,
    MH_ERROR_UNSUPPORTED_FUNCTION,
    MH_ERROR_MEMORY_ALLOC,
    MH_ERROR_MEMORY_PROTECT,
} MH_STATUS;

// Stands for every hook in MH_EnableHook, MH_DisableHook and MH_RemoveHook.
#define MH_ALL_HOOKS NULL

#ifdef __cplusplus
extern "C" {
#endif

// Prepares the hook table; MH_ERROR_ALREADY_INITIALIZED when it is ready.
MH_STATUS WINAPI MH_Initialize(void);
// Disables and removes every hook and frees the trampolines.
MH_STATUS WINAPI MH_Uninitialize(void);
// Builds the trampoline of `target` (disabled); *original receives the
// address that calls the original function. Nothing is patched yet.
MH_STATUS WINAPI MH_CreateHook(void* target, void* detour, void** original);
// Disables (when needed) and forgets the hook of `target`.
MH_STATUS WINAPI MH_RemoveHook(void* target);
// Patches the target's entry to jump to its detour.
MH_STATUS WINAPI MH_EnableHook(void* target);
// Restores the target's original entry bytes.
MH_STATUS WINAPI MH_DisableHook(void* target);
// A constant name for a status, for logs.
const char* WINAPI MH_StatusToString(MH_STATUS status);

#ifdef __cplusplus
}
#endif

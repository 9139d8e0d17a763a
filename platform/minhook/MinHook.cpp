// The hook table. Each hook owns one executable block near its target
// (within reach of a rel32 jump on x86-64) holding a relay to the detour
// and the trampoline; enabling writes E9 rel32 to the relay over the
// target's first five bytes. Other threads are not suspended while the
// bytes change: hooks are placed before the code they catch runs.
#include "MinHook.h"

#include <cstring>
#include <vector>

#include "Trampoline.h"

namespace {
#ifdef _WIN64
const bool kX64 = true;
#else
const bool kX64 = false;
#endif

struct Hook {
    uint8_t* target;
    void* detour;
    uint8_t* block;  // relay, then trampoline
    uint8_t saved[Trampoline::kPatchSize];
    bool enabled;
};

struct State {
    CRITICAL_SECTION lock;
    bool initialized = false;
    std::vector<Hook> hooks;
    State() { InitializeCriticalSection(&lock); }
};

State& Global() {
    static State state;
    return state;
}

struct Locked {
    Locked() { EnterCriticalSection(&Global().lock); }
    ~Locked() { LeaveCriticalSection(&Global().lock); }
};

const DWORD kExecutable = PAGE_EXECUTE | PAGE_EXECUTE_READ | PAGE_EXECUTE_READWRITE | PAGE_EXECUTE_WRITECOPY;
const size_t kBlockSize = 256;

bool IsExecutable(const void* address) {
    MEMORY_BASIC_INFORMATION info = {};
    return VirtualQuery(address, &info, sizeof(info)) && info.State == MEM_COMMIT && (info.Protect & kExecutable);
}

// An executable block that a rel32 jump from `target` reaches.
uint8_t* AllocateNear(const uint8_t* target) {
    if (!kX64) return static_cast<uint8_t*>(VirtualAlloc(nullptr, kBlockSize, MEM_COMMIT | MEM_RESERVE, PAGE_EXECUTE_READWRITE));
    SYSTEM_INFO si;
    GetSystemInfo(&si);
    const uintptr_t granularity = si.dwAllocationGranularity, reach = 0x7FF00000;
    uintptr_t origin = reinterpret_cast<uintptr_t>(target);
    uintptr_t low = origin > reach ? origin - reach : granularity;
    uintptr_t high = origin + reach;
    if (low < reinterpret_cast<uintptr_t>(si.lpMinimumApplicationAddress)) low = reinterpret_cast<uintptr_t>(si.lpMinimumApplicationAddress);
    if (high > reinterpret_cast<uintptr_t>(si.lpMaximumApplicationAddress)) high = reinterpret_cast<uintptr_t>(si.lpMaximumApplicationAddress);
    // Search outwards from the target, one allocation granule at a time.
    uintptr_t start = origin - origin % granularity;
    for (uintptr_t step = 0; step <= reach; step += granularity) {
        uintptr_t candidates[2] = {step <= start ? start - step : 0, start + step + granularity};
        for (uintptr_t c : candidates) {
            if (c < low || c + kBlockSize > high) continue;
            void* p = VirtualAlloc(reinterpret_cast<void*>(c), kBlockSize, MEM_COMMIT | MEM_RESERVE, PAGE_EXECUTE_READWRITE);
            if (p) return static_cast<uint8_t*>(p);
        }
    }
    return nullptr;
}

Hook* Find(void* target) {
    for (Hook& h : Global().hooks)
        if (h.target == target) return &h;
    return nullptr;
}

bool Patch(Hook& h, bool enable) {
    DWORD old;
    if (!VirtualProtect(h.target, Trampoline::kPatchSize, PAGE_EXECUTE_READWRITE, &old)) return false;
    if (enable) WriteJump(h.target, reinterpret_cast<uintptr_t>(h.target), reinterpret_cast<uintptr_t>(h.block), false);
    else memcpy(h.target, h.saved, Trampoline::kPatchSize);
    VirtualProtect(h.target, Trampoline::kPatchSize, old, &old);
    FlushInstructionCache(GetCurrentProcess(), h.target, Trampoline::kPatchSize);
    h.enabled = enable;
    return true;
}

// Applies `enable` to one hook or, for MH_ALL_HOOKS, to every hook.
MH_STATUS Switch(void* target, bool enable) {
    Locked locked;
    if (!Global().initialized) return MH_ERROR_NOT_INITIALIZED;
    if (target == MH_ALL_HOOKS) {
        for (Hook& h : Global().hooks)
            if (h.enabled != enable && !Patch(h, enable)) return MH_ERROR_MEMORY_PROTECT;
        return MH_OK;
    }
    Hook* h = Find(target);
    if (!h) return MH_ERROR_NOT_CREATED;
    if (h->enabled == enable) return enable ? MH_ERROR_ENABLED : MH_ERROR_DISABLED;
    return Patch(*h, enable) ? MH_OK : MH_ERROR_MEMORY_PROTECT;
}
}  // namespace

MH_STATUS WINAPI MH_Initialize(void) {
    Locked locked;
    if (Global().initialized) return MH_ERROR_ALREADY_INITIALIZED;
    Global().initialized = true;
    return MH_OK;
}

MH_STATUS WINAPI MH_Uninitialize(void) {
    {
        Locked locked;
        if (!Global().initialized) return MH_ERROR_NOT_INITIALIZED;
    }
    MH_STATUS status = MH_RemoveHook(MH_ALL_HOOKS);
    Locked locked;
    Global().initialized = false;
    return status;
}

MH_STATUS WINAPI MH_CreateHook(void* target, void* detour, void** original) {
    Locked locked;
    if (!Global().initialized) return MH_ERROR_NOT_INITIALIZED;
    if (!target || !detour || !IsExecutable(target) || !IsExecutable(detour)) return MH_ERROR_NOT_EXECUTABLE;
    if (Find(target)) return MH_ERROR_ALREADY_CREATED;
    uint8_t* code = static_cast<uint8_t*>(target);
    uint8_t* block = AllocateNear(code);
    if (!block) return MH_ERROR_MEMORY_ALLOC;
    int relay = WriteJump(block, reinterpret_cast<uintptr_t>(block), reinterpret_cast<uintptr_t>(detour), kX64);
    uint8_t* trampolineAt = block + 16;
    Trampoline t;
    if (relay > 16 || !BuildTrampoline(code, reinterpret_cast<uintptr_t>(trampolineAt), kX64, &t)) {
        VirtualFree(block, 0, MEM_RELEASE);
        return MH_ERROR_UNSUPPORTED_FUNCTION;
    }
    memcpy(trampolineAt, t.code, t.codeSize);
    FlushInstructionCache(GetCurrentProcess(), block, kBlockSize);
    Hook h = {code, detour, block, {}, false};
    memcpy(h.saved, code, Trampoline::kPatchSize);
    Global().hooks.push_back(h);
    if (original) *original = trampolineAt;
    return MH_OK;
}

MH_STATUS WINAPI MH_RemoveHook(void* target) {
    Locked locked;
    if (!Global().initialized) return MH_ERROR_NOT_INITIALIZED;
    std::vector<Hook>& hooks = Global().hooks;
    for (size_t i = hooks.size(); i-- > 0;) {
        Hook& h = hooks[i];
        if (target != MH_ALL_HOOKS && h.target != target) continue;
        if (h.enabled && !Patch(h, false)) return MH_ERROR_MEMORY_PROTECT;
        VirtualFree(h.block, 0, MEM_RELEASE);
        hooks.erase(hooks.begin() + i);
        if (target != MH_ALL_HOOKS) return MH_OK;
    }
    return target == MH_ALL_HOOKS ? MH_OK : MH_ERROR_NOT_CREATED;
}

MH_STATUS WINAPI MH_EnableHook(void* target) {
    return Switch(target, true);
}

MH_STATUS WINAPI MH_DisableHook(void* target) {
    return Switch(target, false);
}

const char* WINAPI MH_StatusToString(MH_STATUS status) {
    static const char* const names[] = {"MH_OK", "MH_ERROR_ALREADY_INITIALIZED", "MH_ERROR_NOT_INITIALIZED",
                                        "MH_ERROR_ALREADY_CREATED", "MH_ERROR_NOT_CREATED", "MH_ERROR_ENABLED",
                                        "MH_ERROR_DISABLED", "MH_ERROR_NOT_EXECUTABLE",
                                        "MH_ERROR_UNSUPPORTED_FUNCTION", "MH_ERROR_MEMORY_ALLOC",
                                        "MH_ERROR_MEMORY_PROTECT"};
    if (status >= MH_OK && status <= MH_ERROR_MEMORY_PROTECT) return names[status];
    return "MH_UNKNOWN";
}

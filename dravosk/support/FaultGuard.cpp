#include "FaultGuard.h"

namespace {
// The sections a thread holds through HeldLock, innermost last. Deeper
// nesting than this is not tracked (the section is still entered and left).
const int kMaxHeld = 32;
struct HeldSections {
    CRITICAL_SECTION* sections[kMaxHeld];
    int depth = 0;
    int untracked = 0;
};
thread_local HeldSections t_held;
}  // namespace

HeldLock::HeldLock(CRITICAL_SECTION* section) : section_(section) {
    EnterCriticalSection(section);
    HeldSections& held = t_held;
    if (held.depth < kMaxHeld) held.sections[held.depth++] = section;
    else ++held.untracked;
}

HeldLock::~HeldLock() {
    HeldSections& held = t_held;
    if (held.untracked > 0) {
        --held.untracked;
    } else {
        // Scopes end innermost first; search anyway, a lock moved between
        // scopes must not leave the wrong one tracked.
        for (int i = held.depth - 1; i >= 0; --i) {
            if (held.sections[i] != section_) continue;
            for (int j = i; j + 1 < held.depth; ++j) held.sections[j] = held.sections[j + 1];
            --held.depth;
            break;
        }
    }
    LeaveCriticalSection(section_);
}

bool RunFaultGuarded(RpcGuardedFn fn, void* context) {
    HeldSections& held = t_held;
    const int depth = held.depth;
    const int untracked = held.untracked;
    if (RpcGuardedCall(fn, context) == 0) return true;
    // The work ended inside its scopes: leave what it had entered since.
    HeldSections& now = t_held;
    while (now.depth > depth) LeaveCriticalSection(now.sections[--now.depth]);
    now.untracked = untracked;
    return false;
}

int HeldLockDepth() {
    return t_held.depth + t_held.untracked;
}

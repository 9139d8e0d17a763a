#pragma once
#include <cstddef>
#include <cstdint>

// The bytes that call a hooked function's original code: its first
// instructions (at least `kPatchSize` bytes of them), moved to another
// address with their relative operands fixed up, then a jump back to the
// first instruction not moved.
struct Trampoline {
    static const int kPatchSize = 5;  // E9 rel32 written over the target
    uint8_t code[96];
    int codeSize = 0;
    int patchLength = 0;  // target bytes replaced (saved for restoring)
};

// Builds the trampoline of the code at `target` as it will run from
// `placedAt`. False when an instruction is not understood, a relative
// operand cannot reach from there, a jump leads back into the bytes to be
// replaced, or the function ends before `kPatchSize` bytes unless only
// padding follows.
bool BuildTrampoline(const uint8_t* target, uintptr_t placedAt, bool x64, Trampoline* out);

// Writes a jump from `from` to `to`: E9 rel32 when it reaches (always in
// 32-bit code), else an absolute jump (14 bytes). Returns the bytes written.
int WriteJump(uint8_t* at, uintptr_t from, uintptr_t to, bool x64);

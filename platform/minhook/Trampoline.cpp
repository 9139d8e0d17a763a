#include "Trampoline.h"

#include <cstring>

#include "InstructionDecoder.h"

namespace {
bool FitsRel32(int64_t delta) {
    return delta >= INT32_MIN && delta <= INT32_MAX;
}

void Put32(uint8_t* at, int32_t value) {
    memcpy(at, &value, 4);
}

// FF 25 00000000 <address>: jump through the quadword that follows.
int WriteAbsoluteJump(uint8_t* at, uintptr_t to) {
    at[0] = 0xFF, at[1] = 0x25;
    Put32(at + 2, 0);
    uint64_t address = to;
    memcpy(at + 6, &address, 8);
    return 14;
}

bool IsPadding(const uint8_t* p, int count) {
    for (int i = 0; i < count; ++i)
        if (p[i] != 0xCC && p[i] != 0x90 && p[i] != 0x00) return false;
    return true;
}

// Moves one relative jump or call; `to` is its absolute destination.
int MoveBranch(const DecodedInstruction& d, uintptr_t to, uint8_t* out, uintptr_t outAddress, bool x64) {
    if (d.isJump) return WriteJump(out, outAddress, to, x64);
    if (d.isCall) {
        int64_t delta = static_cast<int64_t>(to) - static_cast<int64_t>(outAddress + 5);
        if (!x64 || FitsRel32(delta)) {
            out[0] = 0xE8;
            Put32(out + 1, static_cast<int32_t>(delta));
            return 5;
        }
        // call [rip+2]; jmp over the address; the address.
        const uint8_t call[] = {0xFF, 0x15, 0x02, 0x00, 0x00, 0x00, 0xEB, 0x08};
        memcpy(out, call, sizeof(call));
        uint64_t address = to;
        memcpy(out + 8, &address, 8);
        return 16;
    }
    // A conditional jump: the opposite condition skips an unconditional jump.
    int64_t delta = static_cast<int64_t>(to) - static_cast<int64_t>(outAddress + 6);
    if (!x64 || FitsRel32(delta)) {
        out[0] = 0x0F, out[1] = static_cast<uint8_t>(0x80 | d.condition);
        Put32(out + 2, static_cast<int32_t>(delta));
        return 6;
    }
    out[0] = static_cast<uint8_t>(0x70 | (d.condition ^ 1));
    out[1] = 14;
    return 2 + WriteAbsoluteJump(out + 2, to);
}
}  // namespace

int WriteJump(uint8_t* at, uintptr_t from, uintptr_t to, bool x64) {
    int64_t delta = static_cast<int64_t>(to) - static_cast<int64_t>(from + 5);
    if (!x64 || FitsRel32(delta)) {
        at[0] = 0xE9;
        Put32(at + 1, static_cast<int32_t>(delta));
        return 5;
    }
    return WriteAbsoluteJump(at, to);
}

bool BuildTrampoline(const uint8_t* target, uintptr_t placedAt, bool x64, Trampoline* out) {
    uintptr_t base = reinterpret_cast<uintptr_t>(target);
    int in = 0, size = 0;
    bool ended = false;
    while (in < Trampoline::kPatchSize) {
        if (ended) {
            // The function ended early: only padding may be overwritten.
            if (!IsPadding(target + in, Trampoline::kPatchSize - in)) return false;
            in = Trampoline::kPatchSize;
            break;
        }
        DecodedInstruction d = DecodeInstruction(target + in, x64);
        if (d.length == 0 || size + 24 > static_cast<int>(sizeof(out->code))) return false;
        const uint8_t* at = target + in;
        uintptr_t next = base + in + d.length;
        uint8_t* dst = out->code + size;
        uintptr_t dstAddress = placedAt + size;
        if (d.relSize) {
            int64_t rel = d.relSize == 1 ? static_cast<int8_t>(at[d.relOffset]) : static_cast<int32_t>(0);
            if (d.relSize == 4) {
                int32_t r32;
                memcpy(&r32, at + d.relOffset, 4);
                rel = r32;
            }
            uintptr_t to = next + static_cast<intptr_t>(rel);
            if (to > base && to < base + Trampoline::kPatchSize) return false;  // into the replaced bytes
            size += MoveBranch(d, to, dst, dstAddress, x64);
        } else {
            memcpy(dst, at, d.length);
            if (d.ripDispOffset) {
                int32_t disp;
                memcpy(&disp, at + d.ripDispOffset, 4);
                int64_t moved = static_cast<int64_t>(disp) + static_cast<int64_t>(base + in) -
                                static_cast<int64_t>(dstAddress);
                if (!FitsRel32(moved)) return false;
                Put32(dst + d.ripDispOffset, static_cast<int32_t>(moved));
            }
            size += d.length;
        }
        in += d.length;
        ended = d.endsFlow;
    }
    if (!ended) size += WriteJump(out->code + size, placedAt + size, base + in, x64);
    out->codeSize = size;
    out->patchLength = in;
    return true;
}

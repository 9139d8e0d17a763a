#include "InstructionDecoder.h"

namespace {
// Length of a ModRM operand (ModRM byte, SIB, displacement) at `p`; records
// a RIP-relative displacement's offset (relative to the instruction start).
int ModRmLength(const uint8_t* p, bool x64, int start, DecodedInstruction* d) {
    uint8_t modrm = p[0];
    int mod = modrm >> 6, rm = modrm & 7, length = 1;
    if (mod == 3) return length;
    if (rm == 4) {
        uint8_t sib = p[1];
        ++length;
        if (mod == 0 && (sib & 7) == 5) return length + 4;
    } else if (mod == 0 && rm == 5) {
        if (x64) d->ripDispOffset = start + 1;
        return length + 4;
    }
    if (mod == 1) return length + 1;
    if (mod == 2) return length + 4;
    return length;
}

bool IsAluModRm(uint8_t op) {
    return op < 0x40 && (op & 7) < 4;
}
bool IsAluAccImm(uint8_t op) {
    return op < 0x40 && ((op & 7) == 4 || (op & 7) == 5);
}

// Two-byte opcodes (after 0F) found in prologues: -1 when unknown, else
// the immediate size; a ModRM always follows except for the jumps.
int TwoByteImmediate(uint8_t op, bool* hasModRm, DecodedInstruction* d) {
    *hasModRm = true;
    if (op >= 0x80 && op <= 0x8F) {
        *hasModRm = false;
        d->isCondJump = true;
        d->condition = op & 0x0F;
        d->relSize = 4;
        return 0;
    }
    if (op == 0x1F || (op >= 0x40 && op <= 0x4F) || op == 0x10 || op == 0x11 || op == 0x28 || op == 0x29 ||
        op == 0x57 || op == 0xAF || op == 0xB6 || op == 0xB7 || op == 0xBE || op == 0xBF || op == 0x6F ||
        op == 0x7F || op == 0xD6 || op == 0xEF)
        return 0;
    return -1;
}
}  // namespace

DecodedInstruction DecodeInstruction(const uint8_t* code, bool x64) {
    DecodedInstruction d;
    const uint8_t* p = code;
    bool operand16 = false, rexW = false;
    for (int i = 0; i < 4; ++i) {  // legacy prefixes
        uint8_t b = *p;
        if (b == 0x66) operand16 = true;
        else if (!(b == 0x67 || b == 0xF2 || b == 0xF3 || b == 0xF0 || b == 0x2E || b == 0x3E || b == 0x26 ||
                   b == 0x36 || b == 0x64 || b == 0x65))
            break;
        ++p;
    }
    if (x64 && (*p & 0xF0) == 0x40) rexW = (*p++ & 0x08) != 0;
    uint8_t op = *p++;
    int immediate = 0, immOperand = operand16 ? 2 : 4;
    bool hasModRm = false;
    if (op == 0x0F) {
        immediate = TwoByteImmediate(*p++, &hasModRm, &d);
        if (immediate < 0) return DecodedInstruction();
    } else if (IsAluModRm(op) || op == 0x84 || op == 0x85 || op == 0x86 || op == 0x87 || (op >= 0x88 && op <= 0x8B) ||
               op == 0x8D || (op == 0x63 && x64)) {
        hasModRm = true;
    } else if (IsAluAccImm(op)) {
        immediate = (op & 7) == 4 ? 1 : immOperand;
    } else if ((op >= 0x50 && op <= 0x5F) || op == 0x90 || op == 0xCC || op == 0xC3) {
        d.endsFlow = op == 0xC3;
    } else if (op == 0xC2) {
        immediate = 2;
        d.endsFlow = true;
    } else if (op == 0x68) {
        immediate = 4;
    } else if (op == 0x6A) {
        immediate = 1;
    } else if (op == 0x80 || op == 0x83 || op == 0xC6) {
        hasModRm = true, immediate = 1;
    } else if (op == 0x81 || op == 0xC7) {
        hasModRm = true, immediate = immOperand;
    } else if (op >= 0xB0 && op <= 0xB7) {
        immediate = 1;
    } else if (op >= 0xB8 && op <= 0xBF) {
        immediate = rexW ? 8 : immOperand;
    } else if (op == 0xE8 || op == 0xE9) {
        d.isCall = op == 0xE8, d.isJump = op == 0xE9, d.endsFlow = op == 0xE9, d.relSize = 4;
    } else if (op == 0xEB) {
        d.isJump = true, d.endsFlow = true, d.relSize = 1;
    } else if (op >= 0x70 && op <= 0x7F) {
        d.isCondJump = true, d.condition = op & 0x0F, d.relSize = 1;
    } else if (op == 0xFF) {
        int reg = (*p >> 3) & 7;
        if (reg != 0 && reg != 1 && reg != 2 && reg != 4 && reg != 6) return DecodedInstruction();
        hasModRm = true;
        d.endsFlow = reg == 4;
    } else {
        return DecodedInstruction();
    }
    int start = static_cast<int>(p - code);
    if (hasModRm) p += ModRmLength(p, x64, start, &d);
    if (d.relSize) {
        d.relOffset = static_cast<int>(p - code);
        p += d.relSize;
    }
    p += immediate;
    d.length = static_cast<int>(p - code);
    if (d.ripDispOffset) d.immAfterDisp = d.length - (d.ripDispOffset + 4);
    return d;
}

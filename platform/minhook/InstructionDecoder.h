#pragma once
#include <cstdint>

// What the hook layer needs to know of one machine instruction to move it
// elsewhere: its length and any operand relative to the instruction pointer.
struct DecodedInstruction {
    int length = 0;        // 0: not understood
    int relOffset = 0;     // where a relative jump/call displacement starts
    int relSize = 0;       // 1 or 4 bytes; 0 none
    int ripDispOffset = 0; // x64: where a RIP-relative memory displacement starts (0 none)
    int immAfterDisp = 0;  // bytes of immediate after that displacement
    bool isCall = false;   // E8 rel32
    bool isJump = false;   // EB / E9
    bool isCondJump = false;
    int condition = 0;     // low nibble of a conditional jump
    bool endsFlow = false; // ret or unconditional jump: nothing after it runs
};

// Decodes the instruction at `code` (64-bit mode when `x64`). Supports the
// instructions that make up ordinary function prologues; anything else
// gives length 0.
DecodedInstruction DecodeInstruction(const uint8_t* code, bool x64);

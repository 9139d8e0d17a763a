// Instruction lengths and the moving of relative operands, on byte strings.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "InstructionDecoder.h"
#include "Trampoline.h"

namespace {

TEST(InstructionDecoderTest, LengthsOfPrologueInstructions) {
    struct Case {
        std::vector<uint8_t> bytes;
        bool x64;
        int length;
    } cases[] = {
        {{0x53}, true, 1},                                            // push rbx
        {{0x41, 0x57}, true, 2},                                      // push r15
        {{0x48, 0x83, 0xEC, 0x28}, true, 4},                          // sub rsp, 0x28
        {{0x48, 0x81, 0xEC, 0x00, 0x01, 0x00, 0x00}, true, 7},        // sub rsp, 0x100
        {{0x48, 0x89, 0x5C, 0x24, 0x08}, true, 5},                    // mov [rsp+8], rbx
        {{0x48, 0x8D, 0xAC, 0x24, 0x80, 0x00, 0x00, 0x00}, true, 8},  // lea rbp, [rsp+0x80]
        {{0x48, 0x8B, 0x05, 1, 2, 3, 4}, true, 7},                    // mov rax, [rip+x]
        {{0xC7, 0x05, 1, 2, 3, 4, 5, 6, 7, 8}, true, 10},             // mov dword [rip+x], imm32
        {{0x48, 0xB8, 1, 2, 3, 4, 5, 6, 7, 8}, true, 10},             // mov rax, imm64
        {{0x66, 0x0F, 0x1F, 0x44, 0x00, 0x00}, true, 6},              // nop word [rax+rax]
        {{0x0F, 0x29, 0x74, 0x24, 0x20}, true, 5},                    // movaps [rsp+0x20], xmm6
        {{0xFF, 0x25, 0, 0, 0, 0}, true, 6},                          // jmp [rip]
        {{0x8B, 0xFF}, false, 2},                                     // mov edi, edi (x86)
        {{0x55}, false, 1},                                           // push ebp
        {{0x0F, 0xA2}, true, 0},                                      // cpuid: not moved
        {{0xF4}, true, 0},                                            // hlt: not moved
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> code(c.bytes);
        code.resize(16, 0xCC);
        EXPECT_EQ(DecodeInstruction(code.data(), c.x64).length, c.length) << "first byte " << int(c.bytes[0]);
    }
    std::vector<uint8_t> rip = {0xC7, 0x05, 1, 2, 3, 4, 5, 6, 7, 8};
    DecodedInstruction d = DecodeInstruction(rip.data(), true);
    EXPECT_EQ(d.ripDispOffset, 2);
    EXPECT_EQ(d.immAfterDisp, 4);
}

int32_t Rel32(const uint8_t* p) {
    int32_t v;
    memcpy(&v, p, 4);
    return v;
}

TEST(TrampolineTest, RelativeOperandsStillReachTheirTargetsFromTheNewPlace) {
    // mov eax, [rip+0x100]; call +0x20; ret, placed 0x1000 bytes further on.
    uint8_t code[32] = {0x8B, 0x05, 0x00, 0x01, 0x00, 0x00, 0xE8, 0x20, 0x00, 0x00, 0x00, 0xC3};
    uintptr_t base = reinterpret_cast<uintptr_t>(code);
    Trampoline t;
    ASSERT_TRUE(BuildTrampoline(code, base + 0x1000, true, &t));
    EXPECT_EQ(t.patchLength, 6);
    EXPECT_EQ(Rel32(t.code + 2), 0x100 - 0x1000);
    ASSERT_EQ(t.code[6], 0xE9);  // then back to the call
    EXPECT_EQ(base + 0x1000 + 11 + Rel32(t.code + 7), base + 6);

    // A short conditional jump becomes a long one to the same place.
    uint8_t sign[32] = {0x85, 0xC9, 0x78, 0x06, 0xB8, 0x01, 0x00, 0x00, 0x00, 0xC3};
    base = reinterpret_cast<uintptr_t>(sign);
    ASSERT_TRUE(BuildTrampoline(sign, base + 0x40, true, &t));
    EXPECT_EQ(t.patchLength, 9);
    ASSERT_EQ(t.code[2], 0x0F);
    EXPECT_EQ(t.code[3], 0x88);
    EXPECT_EQ(base + 0x40 + 8 + Rel32(t.code + 4), base + 4 + 6);
}

TEST(TrampolineTest, RefusesWhatCannotBeMoved) {
    Trampoline t;
    uint8_t cpuid[16] = {0x0F, 0xA2, 0xC3};
    EXPECT_FALSE(BuildTrampoline(cpuid, 0x1000, true, &t));
    // A loop back into the replaced bytes.
    uint8_t loop[16] = {0x90, 0x90, 0x75, 0xFD, 0x90, 0x90, 0xC3};
    EXPECT_FALSE(BuildTrampoline(loop, reinterpret_cast<uintptr_t>(loop) + 0x100, true, &t));
    // Returns within the first five bytes: only padding may follow.
    uint8_t tiny[16] = {0x31, 0xC0, 0xC3, 0xB8, 0x07};
    EXPECT_FALSE(BuildTrampoline(tiny, 0x1000, true, &t));
    uint8_t padded[16] = {0x31, 0xC0, 0xC3, 0xCC, 0xCC, 0xCC};
    ASSERT_TRUE(BuildTrampoline(padded, 0x1000, true, &t));
    EXPECT_EQ(t.codeSize, 3);  // the return needs no jump back
    // A RIP-relative operand that cannot reach from a far place.
    uint8_t rip[16] = {0x8B, 0x05, 0, 0, 0, 0, 0xC3};
    EXPECT_FALSE(BuildTrampoline(rip, reinterpret_cast<uintptr_t>(rip) + 0x100000000ull, true, &t));
}

}  // namespace

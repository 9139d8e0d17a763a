#include "HookTargets.h"

#if defined(__x86_64__)
int hooktest_value = 40;

asm(R"(
    .text
    .p2align 4
    .globl hooktest_add
hooktest_add:
    push %rbx
    mov %rcx, %rbx
    add %rdx, %rbx
    mov %rbx, %rax
    pop %rbx
    ret

    .p2align 4
    .globl hooktest_rip
hooktest_rip:
    movl hooktest_value(%rip), %eax
    addl %ecx, %eax
    ret

    .p2align 4
    .globl hooktest_sign
hooktest_sign:
    testl %ecx, %ecx
    js 1f
    movl $1, %eax
    ret
1:  movl $-1, %eax
    ret

    .p2align 4
    .globl hooktest_thunk
hooktest_thunk:
    .byte 0xE9
    .long hooktest_add - . - 4

    .p2align 4
    .globl hooktest_unsupported
hooktest_unsupported:
    push %rbx
    cpuid
    pop %rbx
    movl %ecx, %eax
    ret

    .p2align 4
    .globl hooktest_tiny
hooktest_tiny:
    xorl %eax, %eax
    ret
    .globl hooktest_after_tiny
hooktest_after_tiny:
    movl $7, %eax
    ret
)");
#endif

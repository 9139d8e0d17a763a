#pragma once
// Functions written in machine code, so their first instructions (the part
// a hook moves) are known exactly. x86-64 only.
extern "C" {
// push/mov/add prologue: returns a + b.
long long hooktest_add(long long a, long long b);
// RIP-relative load first: returns hooktest_value + a.
int hooktest_rip(int a);
extern int hooktest_value;
// A short conditional jump inside the moved bytes: 1 for a >= 0, else -1.
int hooktest_sign(int a);
// Starts with a jump (E9 rel32) to hooktest_add.
long long hooktest_thunk(long long a, long long b);
// Starts with an instruction the hook layer does not move (cpuid).
int hooktest_unsupported(int a);
// Returns at once and is followed by another function's code.
int hooktest_tiny(void);
int hooktest_after_tiny(void);
}

#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>

#include "custom/CustomizationHooks.h"
#include "custom/SkinOverrideRegistry.h"

namespace {

TEST(CustomizationHooks, UnknownHooksAndHooksWithoutHandlerDoNothing) {
    int value = 7;
    for (int hook : {-1, 26, 12, 6, 7, 14, 22, 23}) {
        RunHook(hook, Hooks::ExitVeto.point, static_cast<void*>(nullptr), &value);
        EXPECT_EQ(value, 7) << hook;
    }
}

TEST(CustomizationHooks, ExitVetoIsClearedOnlyWithTheRightCount) {
    int veto = 5;
    RunHook(Hooks::ExitVeto, &veto);  // count 1: nothing is read
    EXPECT_EQ(veto, 5);
    RunHook(Hooks::ExitVeto, static_cast<void*>(nullptr), &veto);
    EXPECT_EQ(veto, 0);
}

TEST(CustomizationHooks, SignOutFlagIsCleared) {
    bool flag = true;
    RunHook(Hooks::SignOut, &flag);
    EXPECT_FALSE(flag);
}

TEST(CustomizationHooks, ArgumentsArePointerSized) {
    // A pointer above 4 GiB must reach the handler whole: with a 32-bit
    // argument slot the write below would land elsewhere (or crash).
    void* high = VirtualAlloc(reinterpret_cast<void*>(static_cast<UINT_PTR>(0x300000000ull)), 4096,
                              MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
    if (!high) high = VirtualAlloc(nullptr, 4096, MEM_RESERVE | MEM_COMMIT | MEM_TOP_DOWN, PAGE_READWRITE);
    ASSERT_NE(high, nullptr);
    ASSERT_GT(reinterpret_cast<UINT_PTR>(high), static_cast<UINT_PTR>(0xFFFFFFFFull)) << "no memory above 4 GiB";
    int* veto = static_cast<int*>(high);
    *veto = 3;
    RunHook(Hooks::ExitVeto, static_cast<void*>(nullptr), veto);
    EXPECT_EQ(*veto, 0);
    bool* flag = reinterpret_cast<bool*>(static_cast<char*>(high) + 64);
    *flag = true;
    RunHook(Hooks::SignOut, flag);
    EXPECT_FALSE(*flag);
    VirtualFree(high, 0, MEM_RELEASE);
}

TEST(CustomizationHooks, SkinRegistryIsEmptiedByStartUpPoint) {
    SkinOverrideRegistry::Set(10, 900);
    EXPECT_EQ(SkinOverrideRegistry::Find(10), 900);
    RunHook(Hooks::ModuleInit, static_cast<void*>(nullptr));
    EXPECT_EQ(SkinOverrideRegistry::Size(), 0u);
}

TEST(CustomizationHooks, ShortcutPointWithoutOptionsLeavesTheInteger) {
    for (int id : {219, 220, 226, 227}) {
        int value = 0;
        RunHook(Hooks::ShortcutDisabled, id, &value);
        EXPECT_EQ(value, 0) << id;  // no host options object: never set
    }
}

}  // namespace

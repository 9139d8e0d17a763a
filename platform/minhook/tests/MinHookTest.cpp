// Hooks on functions of this program: the detour runs while a hook is
// enabled, the trampoline calls the original, and disabling or removing a
// hook restores the function.
#include <gtest/gtest.h>

#include "HookTargets.h"
#include "MinHook.h"

#if defined(__x86_64__)
namespace {

typedef long long (*AddFn)(long long, long long);
typedef int (*IntFn)(int);
AddFn g_originalAdd = nullptr;
IntFn g_originalInt = nullptr;

long long AddDetour(long long a, long long b) {
    return 1000 + g_originalAdd(a, b);
}
int IntDetour(int a) {
    return 500 + g_originalInt(a);
}

// Calls through a volatile pointer, so the compiler cannot fold the call.
template <typename F>
F Opaque(F f) {
    F volatile p = f;
    return p;
}

class MinHookTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(MH_Initialize(), MH_OK); }
    void TearDown() override { EXPECT_EQ(MH_Uninitialize(), MH_OK); }
};

TEST_F(MinHookTest, DetourRunsAndCallsTheOriginalThroughTheTrampoline) {
    AddFn add = Opaque(hooktest_add);
    ASSERT_EQ(MH_CreateHook(reinterpret_cast<void*>(hooktest_add), reinterpret_cast<void*>(AddDetour),
                            reinterpret_cast<void**>(&g_originalAdd)), MH_OK);
    EXPECT_EQ(add(2, 3), 5);  // created, not yet enabled
    ASSERT_EQ(MH_EnableHook(reinterpret_cast<void*>(hooktest_add)), MH_OK);
    EXPECT_EQ(add(2, 3), 1005);
    EXPECT_EQ(g_originalAdd(2, 3), 5);
    EXPECT_EQ(MH_EnableHook(reinterpret_cast<void*>(hooktest_add)), MH_ERROR_ENABLED);
    ASSERT_EQ(MH_DisableHook(reinterpret_cast<void*>(hooktest_add)), MH_OK);
    EXPECT_EQ(add(2, 3), 5);
    EXPECT_EQ(MH_DisableHook(reinterpret_cast<void*>(hooktest_add)), MH_ERROR_DISABLED);
    ASSERT_EQ(MH_EnableHook(MH_ALL_HOOKS), MH_OK);
    EXPECT_EQ(add(4, 4), 1008);
    ASSERT_EQ(MH_RemoveHook(reinterpret_cast<void*>(hooktest_add)), MH_OK);
    EXPECT_EQ(add(4, 4), 8);
    EXPECT_EQ(MH_RemoveHook(reinterpret_cast<void*>(hooktest_add)), MH_ERROR_NOT_CREATED);
}

TEST_F(MinHookTest, MovedRelativeOperandsKeepTheirMeaning) {
    struct Case {
        IntFn target;
        int argument, hooked;
    } cases[] = {
        {hooktest_rip, 2, 542},     // RIP-relative load
        {hooktest_sign, -3, 499},   // short conditional jump taken
        {hooktest_sign, 3, 501},    // and not taken
    };
    for (const Case& c : cases) {
        IntFn call = Opaque(c.target);
        ASSERT_EQ(MH_CreateHook(reinterpret_cast<void*>(c.target), reinterpret_cast<void*>(IntDetour),
                                reinterpret_cast<void**>(&g_originalInt)), MH_OK);
        ASSERT_EQ(MH_EnableHook(reinterpret_cast<void*>(c.target)), MH_OK);
        EXPECT_EQ(call(c.argument), c.hooked);
        ASSERT_EQ(MH_RemoveHook(reinterpret_cast<void*>(c.target)), MH_OK);
        EXPECT_EQ(call(c.argument), c.hooked - 500);
    }
    // A function that starts with a jump: the trampoline follows it.
    AddFn thunk = Opaque(hooktest_thunk);
    ASSERT_EQ(MH_CreateHook(reinterpret_cast<void*>(hooktest_thunk), reinterpret_cast<void*>(AddDetour),
                            reinterpret_cast<void**>(&g_originalAdd)), MH_OK);
    ASSERT_EQ(MH_EnableHook(reinterpret_cast<void*>(hooktest_thunk)), MH_OK);
    EXPECT_EQ(thunk(1, 1), 1002);
}

TEST_F(MinHookTest, RefusalsLeaveTheFunctionAlone) {
    void* original = nullptr;
    EXPECT_EQ(MH_Initialize(), MH_ERROR_ALREADY_INITIALIZED);
    EXPECT_EQ(MH_CreateHook(reinterpret_cast<void*>(hooktest_unsupported), reinterpret_cast<void*>(IntDetour),
                            &original), MH_ERROR_UNSUPPORTED_FUNCTION);
    EXPECT_EQ(MH_CreateHook(reinterpret_cast<void*>(hooktest_tiny), reinterpret_cast<void*>(IntDetour), &original),
              MH_ERROR_UNSUPPORTED_FUNCTION);
    EXPECT_EQ(Opaque(hooktest_after_tiny)(), 7);
    static int data = 0;
    EXPECT_EQ(MH_CreateHook(&data, reinterpret_cast<void*>(IntDetour), &original), MH_ERROR_NOT_EXECUTABLE);
    EXPECT_EQ(MH_EnableHook(reinterpret_cast<void*>(hooktest_rip)), MH_ERROR_NOT_CREATED);
    ASSERT_EQ(MH_CreateHook(reinterpret_cast<void*>(hooktest_add), reinterpret_cast<void*>(AddDetour), &original),
              MH_OK);
    EXPECT_EQ(MH_CreateHook(reinterpret_cast<void*>(hooktest_add), reinterpret_cast<void*>(AddDetour), &original),
              MH_ERROR_ALREADY_CREATED);
    ASSERT_EQ(MH_EnableHook(reinterpret_cast<void*>(hooktest_add)), MH_OK);
    // Uninitializing (in TearDown) restores it; checked below.
}

TEST(MinHookLifetimeTest, UninitializeRestoresEveryHookAndCallsNeedInitialize) {
    AddFn add = Opaque(hooktest_add);
    EXPECT_EQ(add(1, 2), 3);  // left hooked by the test above, restored by its MH_Uninitialize
    void* original = nullptr;
    EXPECT_EQ(MH_CreateHook(reinterpret_cast<void*>(hooktest_add), reinterpret_cast<void*>(AddDetour), &original),
              MH_ERROR_NOT_INITIALIZED);
    EXPECT_EQ(MH_Uninitialize(), MH_ERROR_NOT_INITIALIZED);
    EXPECT_STREQ(MH_StatusToString(MH_ERROR_UNSUPPORTED_FUNCTION), "MH_ERROR_UNSUPPORTED_FUNCTION");
}

}  // namespace
#endif

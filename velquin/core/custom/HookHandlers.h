#pragma once

#include <windows.h>

#include "custom/HookPoints.h"

// The arguments a hook request carried: `count` values, or -1 when the
// request's count could not be read.
struct HookArgs {
    int count = 0;
    INT_PTR values[4] = {};

    bool Has(int expected) const { return count == expected; }
    template <class T>
    T* Ptr(int i) const {
        return reinterpret_cast<T*>(values[i]);
    }
};

// Default handlers of the hook groups (see CustomizationHooks.h). Hooks 3
// and 4 share one.
void HandleHook0(int point, const HookArgs& args);
void HandleHook1(int point, const HookArgs& args);
void HandleHook2(int point, const HookArgs& args);
void HandleHook3(int point, const HookArgs& args);
void HandleHook5(int point, const HookArgs& args);
void HandleHook8(int point, const HookArgs& args);
void HandleHook9(int point, const HookArgs& args);
void HandleHook10(int point, const HookArgs& args);
void HandleHook11(int point, const HookArgs& args);
void HandleHook13(int point, const HookArgs& args);
void HandleHook19(int point, const HookArgs& args);
void HandleHook20(int point, const HookArgs& args);
void HandleHook21(int point, const HookArgs& args);
void HandleHook24(int point, const HookArgs& args);
void HandleHook25(int point, const HookArgs& args);
// The window points of hooks 9 and 10 (the customized windows).
void HandleHook9Window(int point, const HookArgs& args);
void HandleHook10Window(int point, const HookArgs& args);

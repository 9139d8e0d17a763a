#pragma once

#include <windows.h>

#include <type_traits>

#include "custom/HookPoints.h"

// The one entry point of edition-specific behaviour. Callers all over the
// module request a hook id (0..25) and a point number with `count` further
// arguments; the default handler of that point acts or does nothing. Every
// argument is read as one INT_PTR (an object or out-value pointer, or an
// integer), and only when `count` equals the count the point expects.
// The result has no defined meaning. UI thread only.
int RunCustomizationHook(int hook, int point, int count, ...);

// Told of every hook request before it runs (diagnostics and tests); null
// removes it. Returns the previous observer.
using HookObserver = void (*)(int hook, int point, int count, const INT_PTR* values);
HookObserver SetHookObserver(HookObserver observer);

// Every hook argument travels as one INT_PTR.
template <class T>
INT_PTR ToHookArg(T value) {
    if constexpr (std::is_pointer_v<T>) {
        return reinterpret_cast<INT_PTR>(value);
    } else {
        static_assert(std::is_integral_v<T> || std::is_enum_v<T>, "hook arguments are pointers or integers");
        return static_cast<INT_PTR>(value);
    }
}

// Typed front end: passes each argument as an INT_PTR, so an int, a pointer
// or a handle all arrive pointer-sized.
template <class... Args>
int RunHook(int hook, int point, Args... args) {
    return RunCustomizationHook(hook, point, static_cast<int>(sizeof...(Args)), ToHookArg(args)...);
}

// The same for a named point.
template <class... Args>
int RunHook(HookPoint at, Args... args) {
    return RunHook(at.hook, at.point, args...);
}

#include "custom/CustomizationHooks.h"

#include <cstdarg>

#include "custom/HookHandlers.h"

namespace {

using Handler = void (*)(int point, const HookArgs& args);

// One default handler per hook group; null where the group has none.
const Handler kHandlers[26] = {
    &HandleHook0,  &HandleHook1,  &HandleHook2,  &HandleHook3,  &HandleHook3,  &HandleHook5,
    nullptr,       nullptr,       &HandleHook8,  &HandleHook9,  &HandleHook10, &HandleHook11,
    nullptr,       &HandleHook13, nullptr,       nullptr,       nullptr,       nullptr,
    nullptr,       &HandleHook19, &HandleHook20, &HandleHook21, nullptr,       nullptr,
    &HandleHook24, &HandleHook25,
};

HookObserver g_observer = nullptr;

}  // namespace

HookObserver SetHookObserver(HookObserver observer) {
    const HookObserver previous = g_observer;
    g_observer = observer;
    return previous;
}

int RunCustomizationHook(int hook, int point, int count, ...) {
    if (static_cast<unsigned>(hook) > 25u) return 0;
    HookArgs args;
    if (count > 0 && count <= 4) {
        va_list ap;
        va_start(ap, count);
        for (int i = 0; i < count; ++i) args.values[i] = va_arg(ap, INT_PTR);
        va_end(ap);
        args.count = count;
    } else if (count != 0) {
        args.count = -1;  // a count no point expects: nothing is read
    }
    if (g_observer) g_observer(hook, point, count, args.values);
    if (const Handler handler = kHandlers[hook]) handler(point, args);
    return 0;
}

#include "custom/CustomizationHooks.h"

#include <cstdarg>

#include "custom/HookHandlers.h"

namespace {

using Handler = void (*)(int point, const HookArgs& args);

// One default handler per hook group; null where the group has none.
const Handler kHandlers[26] = {
    &HandleHook0,  &HandleHook1, nullptr,      &HandleHook3, &HandleHook3, &HandleHook5,
    nullptr,       nullptr,      &HandleHook8, &HandleHook9, &HandleHook10, &HandleHook11,
    nullptr,       nullptr,      nullptr,      nullptr,      nullptr,      nullptr,
    nullptr,       nullptr,      &HandleHook20, nullptr,     nullptr,      nullptr,
    nullptr,       nullptr,
};

}  // namespace

int RunCustomizationHook(int hook, int point, int count, ...) {
    if (static_cast<unsigned>(hook) > 25u) return 0;
    const Handler handler = kHandlers[hook];
    if (!handler) return 0;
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
    handler(point, args);
    return 0;
}

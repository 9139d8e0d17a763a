#include "DwmThemeApi.h"

namespace {
DwmThemeApi g_api;
INIT_ONCE g_once = INIT_ONCE_STATIC_INIT;

template <typename T>
void Bind(HMODULE m, const char* name, T* slot) {
    *slot = m ? reinterpret_cast<T>(reinterpret_cast<void*>(GetProcAddress(m, name))) : nullptr;
}

BOOL CALLBACK LoadOnce(PINIT_ONCE, PVOID, PVOID*) {
    HMODULE dwm = LoadLibraryW(L"dwmapi.dll");
    HMODULE theme = LoadLibraryW(L"uxtheme.dll");
    Bind(dwm, "DwmIsCompositionEnabled", &g_api.DwmIsCompositionEnabled);
    Bind(dwm, "DwmEnableComposition", &g_api.DwmEnableComposition);
    Bind(dwm, "DwmGetWindowAttribute", &g_api.DwmGetWindowAttribute);
    Bind(theme, "DrawThemeTextEx", &g_api.DrawThemeTextEx);
    Bind(theme, "OpenThemeData", &g_api.OpenThemeData);
    Bind(theme, "CloseThemeData", &g_api.CloseThemeData);
    Bind(theme, "GetThemeSysFont", &g_api.GetThemeSysFont);
    return TRUE;
}
}  // namespace

void LoadDwmAndThemeApi() {
    InitOnceExecuteOnce(&g_once, LoadOnce, nullptr, nullptr);
}

const DwmThemeApi& GetDwmThemeApi() {
    return g_api;
}

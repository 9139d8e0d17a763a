#include <windows.h>

// The module keeps its own instance for the UI framework and resources.
HINSTANCE g_velquinInstance = nullptr;

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) {
        g_velquinInstance = instance;
        DisableThreadLibraryCalls(instance);
    }
    return TRUE;
}

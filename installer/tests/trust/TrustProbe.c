/* A tiny DLL that the publisher-check tests sign in several ways. */
#include <windows.h>

#ifndef PROBE_VALUE
#define PROBE_VALUE 42
#endif

__declspec(dllexport) int ProbeValue(void) { return PROBE_VALUE; }

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved) {
    (void)instance; (void)reason; (void)reserved;
    return TRUE;
}

/* A tiny DLL that the publisher-check tests sign in several ways. */
#include <windows.h>

#ifndef PROBE_VALUE
#define PROBE_VALUE 42
#endif

static int g_deleteOpened = -1;

__declspec(dllexport) int ProbeValue(void) { return PROBE_VALUE; }

/* 1 when this file could be opened for deletion while it was being loaded,
   0 when not, -1 when not tried. */
__declspec(dllexport) int ProbeDeleteOpenedDuringLoad(void) { return g_deleteOpened; }

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved) {
    (void)reserved;
    if (reason == DLL_PROCESS_ATTACH) {
        wchar_t path[MAX_PATH];
        if (GetModuleFileNameW(instance, path, MAX_PATH)) {
            HANDLE h = CreateFileW(path, DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, NULL,
                                   OPEN_EXISTING, 0, NULL);
            g_deleteOpened = h != INVALID_HANDLE_VALUE;
            if (h != INVALID_HANDLE_VALUE) CloseHandle(h);
        }
    }
    return TRUE;
}

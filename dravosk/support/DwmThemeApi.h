#pragma once
#include <windows.h>

// Desktop-window-manager and theme functions, bound at run time so the host
// starts where they are missing; every user checks for null.
struct DwmThemeApi {
    HRESULT(WINAPI* DwmIsCompositionEnabled)(BOOL*) = nullptr;
    HRESULT(WINAPI* DwmEnableComposition)(UINT) = nullptr;
    HRESULT(WINAPI* DwmGetWindowAttribute)(HWND, DWORD, PVOID, DWORD) = nullptr;
    FARPROC DrawThemeTextEx = nullptr;
    FARPROC OpenThemeData = nullptr;
    FARPROC CloseThemeData = nullptr;
    FARPROC GetThemeSysFont = nullptr;
};

// Loads dwmapi.dll and uxtheme.dll and binds what they export (once).
void LoadDwmAndThemeApi();
// The bound functions (all null before LoadDwmAndThemeApi).
const DwmThemeApi& GetDwmThemeApi();

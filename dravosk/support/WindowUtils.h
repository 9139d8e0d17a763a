#pragma once
#include <windows.h>

// Window, region and desktop-composition helpers.

// A window's title without sending it a message, so any thread may ask
// while the window's own thread is busy or waiting on the caller
// (GetWindowText sends WM_GETTEXT to windows of other threads of this
// process). Always terminated; the return value is the length.
int ReadWindowTitle(HWND window, wchar_t* text, int capacity);
// The same in the ANSI code page, cut to fit.
int ReadWindowTitleA(HWND window, char* text, int capacity);
bool IsLayeredWindow(HWND window);
bool IsMenuWindow(HWND window);
bool IsTaskbarWindow(HWND window);
// DWM cloaked attribute on Windows 8 and later; false when unavailable.
bool IsWindowCloaked(HWND window);
// 0 when not minimised; -31999 when both left and top are below -31999,
// else -32000.
int GetMinimizedWindowMarker(HWND window);
// 1 full-screen, 2 lens, 3 docked window of the system magnifier; else 0.
int GetMagnifierWindowKind(HWND window, const wchar_t* title);
// Same, for a window whose image path is already known.
int MagnifierKindFor(const wchar_t* imagePath, const wchar_t* title);
bool IsRegionEmpty(HRGN region);
bool IsRegionOffscreen(HRGN region);
bool RectCovers(const RECT& outer, const RECT& inner);
void DeleteRegion(HRGN* region);

// DwmIsCompositionEnabled, 0 when not bound.
BOOL IsCompositionEnabled();
// TRUE without change on Windows 8 and later; else DwmEnableComposition.
BOOL EnableComposition(BOOL enable);

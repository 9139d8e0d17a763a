#pragma once

#include <windows.h>

// The one tooltip window the compose boxes and their popups share
// ("tooltips_class32", topmost, always shown, no prefix; 500 wide at most,
// shown after 100 ms for 15 s). UI thread only.

// The window, created on first use; null when it cannot be created.
HWND GetSharedTooltipWindow();
// Gives `window` a tool with `text` on `tooltip`, replacing its old one;
// null `text` only removes it.
void SetSharedTooltipText(HWND tooltip, HWND window, const wchar_t* text);
// Destroys the window; the next use creates it again.
void DestroySharedTooltipWindow();

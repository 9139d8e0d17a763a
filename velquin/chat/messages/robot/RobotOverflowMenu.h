#pragma once

#include <windows.h>

class CSafeDrawMenu;

// The one "..." menu every robot card of the module shares, counted by the
// cards that hold it: the first makes it, the last one out closes and
// destroys it (even while it is open). UI thread only.

// Counts a card in (`held` is the card's flag; nothing when already set).
// The first card makes the menu with `parent` as its parent window.
void AcquireRobotOverflowMenu(bool& held, HWND parent);
// Counts a card out (nothing unless `held`): the menu closes and forgets its
// sink; the last card destroys it.
void ReleaseRobotOverflowMenu(bool& held);
// The menu while a card holds it, else null.
CSafeDrawMenu* GetRobotOverflowMenu();

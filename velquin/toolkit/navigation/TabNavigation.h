#pragma once

#include <windows.h>

// Moves the keyboard focus to the next (forward) or previous tab stop of the
// window that received `message`; true when the focus moved.
bool NavigateTab(const MSG* message, bool forward);

#pragma once

#include <windows.h>

// The keyboard-shortcut manager. No shortcuts are configured yet, so it never
// takes a message.
class CAcceleratorAcion {
public:
    // True when `message` is one of its shortcuts and it acted on it.
    bool TranslateMessage(HWND /*mainFrame*/, const MSG* /*message*/) { return false; }
};

// The manager (a function-local static).
CAcceleratorAcion& GetAcceleratorAction();

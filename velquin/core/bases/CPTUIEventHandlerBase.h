#pragma once

#include <windows.h>

#include <cstdint>

// Receives a view's life events and, for window views, its window messages.
class CPTUIEventHandlerBase {
public:
    virtual ~CPTUIEventHandlerBase() = default;
    // Event 0: the view has been initialised; 1: it is being destroyed.
    // `param2` is the event's data, pointer-sized since views pass rows and
    // strings there.
    virtual void OnViewEvent(int event, int32_t param1, INT_PTR param2, BOOL* handled) = 0;
    // Window views pass their window messages here; 0 by default.
    virtual LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, BOOL* handled) {
        (void)message, (void)wParam, (void)lParam, (void)handled;
        return 0;
    }
};

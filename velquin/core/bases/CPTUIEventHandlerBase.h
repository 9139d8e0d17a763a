#pragma once

#include <windows.h>

#include <cstdint>

// Receives a view's life events and, for window views, its window messages.
class CPTUIEventHandlerBase {
public:
    virtual ~CPTUIEventHandlerBase() = default;
    // Event 0: the view has been initialised; 1: it is being destroyed.
    virtual void OnViewEvent(int event, int32_t param1, int32_t param2, BOOL* handled) = 0;
    // Window views pass their window messages here; 0 by default.
    virtual LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, BOOL* handled) {
        (void)message, (void)wParam, (void)lParam, (void)handled;
        return 0;
    }
};

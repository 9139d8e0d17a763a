#pragma once

#include <windows.h>

#include <cstdint>

// The kind of a view's report to its event handler (OnViewEvent's first
// argument). Every view reports init and destroy; the others are used by
// the views that need them, with the code and value each view defines.
enum PTUI_EVENT_KIND : int {
    kViewEventInit = 0,
    kViewEventDestroy = 1,
    kViewEventValueChanged = 2,
    kViewEventCommand = 3,
    kViewEventLink = 5,
    kViewEventMouseEnter = 9,
    kViewEventMouseLeave = 10,
    kViewEventKeyDown = 11,
    kViewEventScrolledToEnd = 12,
};

// Receives a view's life events and, for window views, its window messages.
class CPTUIEventHandlerBase {
public:
    virtual ~CPTUIEventHandlerBase() = default;
    // A PTUI_EVENT_KIND.
    // `param2` is the event's data, pointer-sized since views pass rows and
    // strings there.
    virtual void OnViewEvent(int event, int32_t param1, INT_PTR param2, BOOL* handled) = 0;
    // Window views pass their window messages here; 0 by default.
    virtual LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, BOOL* handled) {
        (void)message, (void)wParam, (void)lParam, (void)handled;
        return 0;
    }
};

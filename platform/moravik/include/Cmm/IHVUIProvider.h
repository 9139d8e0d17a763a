#pragma once
#include <windows.h>

namespace Cmm {

// The UI module's face towards the host program. The host finds it on the
// module's message-queue client (a run-time type check) and drives the
// user interface with it on its UI thread.
class IHVUIProvider {
public:
    virtual ~IHVUIProvider() {}
    // The main window, or null.
    virtual HWND GetMainWindow() = 0;
    // Starts the user interface; returns 1.
    virtual int Init(UINT_PTR reserved1, UINT_PTR reserved2) = 0;
    // Tears the user interface down; returns 1.
    virtual int Uninit(UINT_PTR reserved) = 0;
    // Whether the top-level window of `kind` is visible (0 when absent).
    virtual int IsWindowVisible(int kind) = 0;
    // Shows or hides the current top-level window.
    virtual int ShowWindow(int command, int mode) = 0;
    virtual int OnHostCommand(int command, UINT_PTR param1, UINT_PTR param2) {
        (void)command; (void)param1; (void)param2;
        return 0;
    }
    virtual int OnHostQuery(int query, UINT_PTR param) {
        (void)query; (void)param;
        return 0;
    }
};

}  // namespace Cmm

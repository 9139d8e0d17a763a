#pragma once

#include <windows.h>

class MethodInvoke;

// Private message that carries a deferred call (WM_APP + 43).
constexpr UINT WM_PTUI_METHOD_INVOKE = 0x802B;

// Creates the hidden "MethodInvokeWnd" window whose procedure runs deferred
// calls in the order they were posted. The window belongs to the creating
// thread, so the calls run there.
class CMethodInvokeManager {
public:
    // Registers the window class and creates the window with `instance`.
    explicit CMethodInvokeManager(HINSTANCE instance);
    // The created window, or null on failure.
    HWND Window() const { return window_; }
    operator HWND() const { return window_; }

private:
    HWND window_ = nullptr;
};

// The stored handle of the deferred-call window (null until CHVPTUI creates
// it and after it is destroyed).
HWND& GetMethodInvokeWnd();

// Queues `call` to `window`; non-zero when queued. The call object belongs to
// the window from then on; when it cannot be queued it is deleted unrun.
BOOL PostMethodInvoke(HWND window, MethodInvoke* call);

// Destroys the window when it is live and clears `window`; queued calls are
// deleted without running.
void DestroyMethodInvokeWnd(HWND& window);

// Marks every queued call whose target is `owner` (the complete object) as
// dropped: it is deleted without running. Targets that can die before their
// calls run (windows, dialogs) call this from their destructors.
void DropMethodInvokes(const void* owner);

// Number of calls queued and not yet run or deleted.
size_t PendingMethodInvokeCount();

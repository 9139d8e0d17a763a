#pragma once

#include <windows.h>

namespace qpref {
class IPolicyUpdateObserver;
}

// The keyboard-shortcut manager. No shortcuts are configured yet, so it never
// takes a message; it already keeps the policy observer the module attaches
// at sign-in.
class CAcceleratorAcion {
public:
    // True when `message` is one of its shortcuts and it acted on it.
    bool TranslateMessage(HWND /*mainFrame*/, const MSG* /*message*/) { return false; }
    // Sign-in: records the observer for the shortcut policies and (once
    // shortcuts exist) loads them. Sign-out: forgets the observer and drops
    // the accelerator table.
    void Attach(qpref::IPolicyUpdateObserver* observer) { observer_ = observer; }
    void Detach() { observer_ = nullptr; }
    // The observer attached, null when signed out.
    qpref::IPolicyUpdateObserver* GetObserver() const { return observer_; }

private:
    qpref::IPolicyUpdateObserver* observer_ = nullptr;
};

// The manager (a function-local static).
CAcceleratorAcion& GetAcceleratorAction();

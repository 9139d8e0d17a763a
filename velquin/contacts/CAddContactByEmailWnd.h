#pragma once

#include "window/CPlaceholderWindow.h"

class ISessionService;

// The window that adds a contact by e-mail. Its window comes with its own
// subsystem; until then it creates none, and the operations below keep what
// they are given and do nothing more.
class CAddContactByEmailWnd : public CPlaceholderWindow {
public:
    explicit CAddContactByEmailWnd(ISessionService* sessions) : sessions(sessions) {}
    // Creates its own window under `parent`.
    virtual HWND CreateOwnWindow(HWND /*parent*/) { return nullptr; }
    virtual void Reset() {}

    ISessionService* sessions = nullptr;
};

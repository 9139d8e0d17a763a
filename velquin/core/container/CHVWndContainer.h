#pragma once

#include <windows.h>

#include "container/IMessageCmdEvent.h"

// Owner of the module's top-level windows that are not main-frame pages. For
// now it owns no window: every entry point is a no-op and every query answers
// "no window".
class CHVWndContainer : public IMessageCmdEvent, public CSimpleDlgNotify {
public:
    // The one container (a function-local static).
    static CHVWndContainer& GetInstance();

    // Start-up: refreshes the monitor list and prepares the container.
    void Init();
    // Shutdown: destroys every window the container owns.
    void Uninit();
    // Whether the top-level window of `kind` is visible; 0 when there is none.
    int IsTopWindowVisible(int kind);
    // Shows or hides the current top-level window; the container's result.
    int ShowTopWindow(int command, int mode);
    // Closes the windows of the signed-in session.
    void CloseSessionWindows();
    // The invite dialog's window, or null.
    HWND GetInviteDialogHwnd() const { return nullptr; }

    void OnMessageCommand(DLG_CMD_CODE code, UINT_PTR value, const Cmm::CStringT<wchar_t>& text,
                          int32_t option) override;
    void OnSimpleDlgCommand(DLG_CMD_CODE code, UINT_PTR value, const Cmm::CStringT<wchar_t>& text) override;

private:
    CHVWndContainer() = default;
};

#pragma once

#include <windows.h>

#include "container/IMessageCmdEvent.h"
#include "container/tagSimpleDlgParams.h"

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
    // The main frame's window, null without one.
    HWND GetMainFrameHwnd();
    // Brings the current top window forward.
    void ShowCurrentTopWindow();
    // Switches back to the first-run window.
    void ShowFirstRunWindow(int attachInput);
    void HideFirstRunWindow();
    void HideMainFrame();

    // Simple message dialogs: one at a time; a new one replaces the open one.
    void ShowSimpleDialog(const tagSimpleDlgParams& params);
    // A one-button notice with `text` as its title, topmost.
    void ShowSimpleNoticeDialog(HWND parent, const Cmm::CStringT<wchar_t>& text);

    // Message boxes.
    void ShowMessageBox1032(HWND parent, int number);
    void ShowMessageBox39002();

    // Standalone windows, shown by their own subsystems' classes.
    void ShowReportProblemWindow(int source, const Cmm::CStringT<wchar_t>& text);
    void ShowReportCrashWindow();
    void ShowConsentWindow(const Cmm::CStringT<wchar_t>& text, const Cmm::CStringT<wchar_t>& title);
    void ShowLoginDisclaimer(const void* texts);
    void ShowForceUpdateWindow(const void* record);

    void OnMessageCommand(DLG_CMD_CODE code, UINT_PTR value, const Cmm::CStringT<wchar_t>& text,
                          int32_t option) override;
    void OnSimpleDlgCommand(DLG_CMD_CODE code, UINT_PTR value, const Cmm::CStringT<wchar_t>& text) override;

private:
    CHVWndContainer() = default;
};

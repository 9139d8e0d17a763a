#pragma once
#include <windows.h>

#include <map>

class SharingSession;

// The window-event hooks of one session. They are installed, receive their
// events and are removed on the session's capturer message thread only
// (events of out-of-context hooks arrive on the thread that set them), so
// sessions on other threads never touch them.
class WindowEventHooks {
public:
    explicit WindowEventHooks(SharingSession* receiver);
    ~WindowEventHooks();  // removes them
    WindowEventHooks(const WindowEventHooks&) = delete;
    WindowEventHooks& operator=(const WindowEventHooks&) = delete;

    // With thread and process ids: minimise events of that thread and
    // location changes everywhere; without: location changes of the client
    // and its parent. Always foreground, desktop switch and show/hide.
    // True when the desktop-switch and show/hide hooks exist.
    bool Install(DWORD threadId, DWORD processId);
    // Unhooks all six; the AND of the results.
    bool Remove();
    size_t InstalledCount() const;

    // Maps one WinEvent to a window-event code (0 when ignored); location
    // changes count only when the window's rectangle changed since last seen.
    int Map(DWORD event, HWND window, LONG object, LONG child);

private:
    static void CALLBACK OnWinEvent(HWINEVENTHOOK hook, DWORD event, HWND window, LONG object, LONG child, DWORD,
                                    DWORD);

    SharingSession* receiver_;
    DWORD thread_;
    HWINEVENTHOOK hooks_[6] = {};
    std::map<HWND, RECT> rects_;
};

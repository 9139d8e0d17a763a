#pragma once

#include <windows.h>

#include "window/CQUIWindowBaseImpl.h"

// A hidden shell app bar whose only job is to hear the shell's full-screen
// notices: while a full-screen presentation ("screenClass") is up it raises
// the chat data manager's flag and drops every toast. Made once with the
// window container, kept for the module's life. UI thread only.
class CPTNotificationAppBarWnd : public CQUIWindowBaseImpl {
public:
    static constexpr UINT kAppBarCallbackMessage = 0x8028;
    static constexpr UINT kFullScreenAppNotice = 2;  // ABN_FULLSCREENAPP

    // Makes the object into `holder` when it is empty and its window when
    // there is none, then registers it as an app bar. True when registered,
    // or at once when the window already existed.
    static bool Create(CPTNotificationAppBarWnd*& holder);
    using CQUIWindowBaseImpl::Create;
    // Unregisters the app bar (before its window goes).
    void RemoveAppBar();

    UINT GetSkinResId() override { return 321; }
    // The shell's notice: only full-screen changes count; always handled, 0.
    LRESULT OnAppBarNotify(WPARAM notice, LPARAM entered);

protected:
    LPCTSTR GetWindowClassName() const override { return L"qumo_pt_notification_app_bar_wnd"; }
    UINT GetClassStyle() const override { return CS_HREDRAW | CS_VREDRAW; }
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    bool registered_ = false;
};

// True when a top-level "screenClass" window (a presentation's slide show)
// covers its whole monitor.
bool IsPresentationFullScreen();
// True when the window's rectangle is its monitor's rectangle.
bool IsWindowFullScreen(HWND window);

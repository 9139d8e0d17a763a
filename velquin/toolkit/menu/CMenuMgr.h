#pragma once

#include <windows.h>

#include "UIlib.h"
#include "atl/Atl.h"

// The hidden window that owns the tray menu while it tracks. WM_CLOSE and
// WM_DESTROY both end a tracking menu; WM_CLOSE leaves the window in place.
class CMenuHandlerWnd
    : public DuiLib::CWindowImplHdpi<CMenuHandlerWnd, ATL::CWindowImpl<CMenuHandlerWnd, ATL::CWindow, ATL::CNullTraits>> {
public:
    DECLARE_WND_CLASS_EX(L"QPMenuHandlerWnd", 0, 0)

    // Creates the hidden WS_POPUP tool window (no owner); false on failure.
    bool CreateHidden();

    BEGIN_MSG_MAP(CMenuHandlerWnd)
        if (DuiLib::CHighDpiWnd::ProcessWindowMessage(hWnd, uMsg, wParam, lParam, lResult)) return TRUE;
        MESSAGE_HANDLER(WM_CLOSE, OnClose)
        MESSAGE_HANDLER(WM_DESTROY, OnDestroy)
    END_MSG_MAP()

private:
    LRESULT OnClose(UINT, WPARAM, LPARAM, BOOL& handled);
    LRESULT OnDestroy(UINT, WPARAM, LPARAM, BOOL& handled);
};

// Shows the tray icon's standard pop-up menu (menu resource 104: sub-menu 0
// while signed in, 1 while signed out) and carries out the chosen command.
// One per module, with one hidden window. UI thread only.
class CMenuMgr {
public:
    static constexpr UINT kTrayMenu = 104;

    // The manager; its hidden window is created on first use and again
    // after Uninit.
    static CMenuMgr& GetInstance();
    // Whether GetInstance has ever been called.
    static bool WasCreated();
    // The manager as it is (its window may be gone), or null before the
    // first GetInstance.
    static CMenuMgr* Existing();
    // The hidden menu window, or null.
    HWND GetMenuWindow() const;

    // Builds the tray menu for the current sign-in state, tracks it at the
    // cursor and runs the chosen command. Nothing without the hidden window,
    // the host API, the host's profile or the menu resource.
    void ShowTrayMenu();
    // Ends a tracking menu (WM_CANCELMODE to the hidden window).
    void CancelTrayMenu();
    // Runs tray command `id`; 0 and unknown ids do nothing, and so does
    // everything without the hidden window or the host API.
    void ExecuteTrayCommand(UINT id);
    // Opens the host's link address in the browser; only http and https.
    void OpenTrayLink();
    // Cancels menu mode and destroys the hidden window.
    void Uninit();

private:
    CMenuMgr();
    ~CMenuMgr();
    static CMenuMgr& Manager();
    void EnsureWindow();
    HMENU PrepareSignedInMenu(HMENU menu);
    HMENU PrepareSignedOutMenu(HMENU menu);
    UINT Track(HMENU popup);

    CMenuHandlerWnd* window_ = nullptr;
};

// The manager of the module (CMenuMgr::GetInstance).
CMenuMgr& GetMenuMgr();

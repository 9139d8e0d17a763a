#pragma once

#include <windows.h>
#include <shellapi.h>

#include <map>
#include <vector>

#include "Cmm/CmmString.h"
#include "Cmm/CmmTimerProc.h"
#include "UIlib.h"
#include "atl/Atl.h"
#include "notification/INotifcationHandler.h"
#include "notify/DeferredTimerRestart.h"

// Window messages of the tray window.
enum TrayWindowMessage : UINT {
    kTrayCallbackMessage = 0x8027,   // the shell's mouse callback for the icon
    kTrayShowMainWindow = WM_APP + 1,  // posted by other processes
    kTraySignOut = WM_APP + 2,
    kTrayQuit = WM_APP + 3,          // the jump list's quit task
    kTrayShowUpdate = 0xB6B9,
};

// Icon resources of the notification area.
enum TrayIconId : unsigned {
    kTrayIconNormal = 124,
    kTrayIconAlert = 125,
};

using TrayWindowTraits = ATL::CWinTraits<WS_POPUP, WS_EX_TOOLWINDOW>;

// The client's icon in the notification area and its hidden window. Keeps the
// icon present across shell failures and Explorer restarts (retrying every
// 5000 ms), flashes it while a message waits, and turns clicks on it into
// the main window (left) or the tray menu (right). The hidden window is also
// the module's well-known message target and the owner of toasts. Made and
// deleted by the main UI object; UI thread only.
class CNotifyIconMgr
    : public DuiLib::CWindowImplHdpi<CNotifyIconMgr, ATL::CWindowImpl<CNotifyIconMgr, ATL::CWindow, TrayWindowTraits>>,
      public Cmm::CTimerProc,
      public INotifcationHandler {
public:
    DECLARE_WND_CLASS_EX(L"QPTrayIconWnd", 0, 0)

    static constexpr UINT kFlashIntervalMs = 700;
    static constexpr UINT kRetryIntervalMs = 5000;
    static constexpr unsigned kFlashCycles = 3;
    // Tooltips: signed out, and the product's name while signed in.
    static constexpr int kNotSignedInTipString = 1002;
    static constexpr int kProductNameTipString = 8015;

    // Subscribes to the notifications it follows; no window yet.
    CNotifyIconMgr();
    ~CNotifyIconMgr() override;
    CNotifyIconMgr(const CNotifyIconMgr&) = delete;
    CNotifyIconMgr& operator=(const CNotifyIconMgr&) = delete;

    // Creates the hidden window, loads both icons and shows the normal one;
    // true when the window exists (the icon may still be waiting for the shell).
    bool Init();
    // Stops flashing, removes the icon, forgets the icons and destroys the window.
    void Uninit();

    // Shows icon `id` (stopping a flash and a pending retry). False with
    // nothing changed for an id never loaded or without the window; false
    // too when the shell refused, and the add is then retried every 5000 ms.
    bool SetIcon(unsigned id);
    // Stops flashing and removes the icon from the notification area; true.
    bool RemoveIcon();
    // Cycles the icon through `ids` every 700 ms; ends after the third
    // wrap, leaving the last icon shown.
    void StartFlash(const std::vector<unsigned>& ids);
    void StopFlash();
    bool IsFlashing() const { return flashing_; }
    // The tooltip used from the next icon change on.
    void SetTooltipText(const Cmm::CStringT<wchar_t>& text) { tooltip_ = text; }
    const Cmm::CStringT<wchar_t>& GetTooltipText() const { return tooltip_; }
    // Loads icon `id` from the resource module at the primary screen's DPI,
    // replacing what was loaded under the id; false when it cannot be loaded.
    bool LoadTrayIcon(unsigned id);
    // Removes the icon first when it is the one shown, then frees it.
    void DestroyTrayIcon(unsigned id);
    // The loaded icon of `id`, or null.
    HICON GetLoadedIcon(unsigned id) const;

    // The hidden window, or null.
    HWND GetHwnd() override { return m_hWnd && ::IsWindow(m_hWnd) ? m_hWnd : nullptr; }
    // The icon shown now (0: none) and the one waiting for a retry (0: none).
    unsigned GetIconId() const { return currentId_; }
    unsigned GetPendingIconId() const { return pendingId_; }

    // Clicks on the icon, after the shell's callback has returned.
    void OnTrayMouse(UINT message, WPARAM wParam, LPARAM lParam);

    // INotifcationHandler
    void RegisterNotifications() override;
    void OnNotification(NotifyCode code, UINT_PTR data, INT_PTR value) override;

    // Cmm::CTimerProc
    void OnTimer(HWND window, UINT message, UINT_PTR timerId, DWORD time) override;

    BEGIN_MSG_MAP(CNotifyIconMgr)
        if (DuiLib::CHighDpiWnd::ProcessWindowMessage(hWnd, uMsg, wParam, lParam, lResult)) return TRUE;
        MESSAGE_HANDLER(WM_DESTROY, OnDestroy)
        MESSAGE_HANDLER(WM_CLOSE, OnClose)
        MESSAGE_HANDLER(kTrayCallbackMessage, OnTrayCallback)
        MESSAGE_HANDLER(kTrayShowMainWindow, OnShowMainWindow)
        MESSAGE_HANDLER(kTraySignOut, OnSignOutRequest)
        MESSAGE_HANDLER(kTrayQuit, OnJumpListTask)
        MESSAGE_HANDLER(kTrayShowUpdate, OnShowUpdate)
        MESSAGE_HANDLER(WM_QUERYENDSESSION, OnQueryEndSession)
        MESSAGE_HANDLER(WM_ENDSESSION, OnEndSession)
        MESSAGE_HANDLER(TaskbarCreatedMessage(), OnTaskbarCreated)
    END_MSG_MAP()

    // The shell's broadcast after Explorer (re)starts.
    static UINT TaskbarCreatedMessage();

protected:
    // DuiLib's DPI change: the icons are loaded again for the new DPI.
    void OnDpiChanged(UINT dpi) override;

private:
    using Base =
        DuiLib::CWindowImplHdpi<CNotifyIconMgr, ATL::CWindowImpl<CNotifyIconMgr, ATL::CWindow, TrayWindowTraits>>;

    bool CreateTrayWindow();
    void FillIconData(HICON icon);
    void OnFlashTimer();
    void RearmFlashTimer(UINT elapseMs);
    void StartRetry(unsigned id);
    void KillRetryTimer();
    void ShowNormalIcon(int tooltipString);

    // Notifications.
    void OnSignInResult(UINT_PTR result);
    void ResetIcon();
    void OnSignedOut(UINT_PTR reason);
    void OnMainFrameHidden();
    void OnChatMessageArrived();

    LRESULT OnDestroy(UINT, WPARAM, LPARAM, BOOL& handled);
    LRESULT OnClose(UINT, WPARAM, LPARAM, BOOL& handled);
    LRESULT OnTrayCallback(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled);
    LRESULT OnShowMainWindow(UINT, WPARAM, LPARAM, BOOL& handled);
    LRESULT OnSignOutRequest(UINT, WPARAM, LPARAM, BOOL& handled);
    LRESULT OnJumpListTask(UINT, WPARAM, LPARAM, BOOL& handled);
    LRESULT OnShowUpdate(UINT, WPARAM, LPARAM, BOOL& handled);
    LRESULT OnQueryEndSession(UINT, WPARAM, LPARAM, BOOL& handled);
    LRESULT OnEndSession(UINT, WPARAM, LPARAM, BOOL& handled);
    LRESULT OnTaskbarCreated(UINT, WPARAM, LPARAM, BOOL& handled);

    std::map<unsigned, HICON> icons_;
    std::vector<unsigned> flashList_;
    unsigned currentId_ = 0;
    NOTIFYICONDATAW iconData_ = {};
    Cmm::CStringT<wchar_t> tooltip_;
    UINT_PTR flashTimer_ = 0;
    // Restarts of a running flash, put off to its next tick.
    CDeferredTimerRestart flashRestart_;
    unsigned flashCycles_ = 0;
    unsigned pendingId_ = 0;
    UINT_PTR retryTimer_ = 0;
    bool flashing_ = false;
};

// Clears the started-hidden flags and shows the current top window (the
// first-run window or the main window).
void ShowMainWindowFromTray();

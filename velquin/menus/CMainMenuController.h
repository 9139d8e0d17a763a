#pragma once

#include <windows.h>

#include "CDialogBuilder.h"
#include "Cmm/CmmString.h"
#include "Cmm/CmmTimerProc.h"
#include "bases/CPTUIControllerBase.h"
#include "bases/CPTUIDataSourceBase.h"
#include "menus/CMainMenuWnd.h"
#include "menus/CPTMenuController.h"
#include "notification/INotifcationHandler.h"
#include "toolkit/windows/CNewTooltipWnd.h"

class CPTUIViewBase;
class CSubMenuController;

// The main (avatar) menu controller, id 10823 under the menu root. It owns
// the menu window and the do-not-disturb (10824) and help (10826) sub-menu
// controllers, carries out every choice (commands that open windows or call
// the host run after the menu has closed; presence, the note and the
// opt-out option at once), keeps the personal note and follows the
// profile and status notifications (278, 26, 103, 102).
class CMainMenuController : public CPTUIControllerBase,
                            public CMainMenuWndEventHandler,
                            public ISubMenuMsgHandler,
                            public CPTUIDataSourceBase,
                            public INotifcationHandler,
                            public Cmm::CTimerProc,
                            public ITooltipLinkListener {
public:
    using Text = Cmm::CStringT<wchar_t>;
    static constexpr UINT kHoverDelayMs = 200;
    static constexpr UINT kTooltipDelayMs = 500;

    explicit CMainMenuController(CPTUIControllerBase* parent);
    ~CMainMenuController() override;

    CPTUIControllerBase* GetOrCreateChildController(int32_t id) override;
    void* CreateView(DuiLib::CPaintManagerUI* paintManager) override;
    void* GetView() override;
    CPTUIViewBase* GetMenuView();
    CMainMenuWnd* GetMenuWindow() const { return window_; }

    // Opens the menu for `parent` with its right edge at the anchor; mode 0
    // selects the first row, 1 the last. 0 when no window could be made.
    int Show(HWND parent, POINT anchor, int selectionMode);
    void Close();
    bool IsMenuOpen() const;

    // CPTUIEventHandlerBase
    void OnViewEvent(int kind, int32_t code, INT_PTR value, BOOL* result) override;
    // CMainMenuWndEventHandler
    bool IsSubMenuVisible(int32_t id) override;
    void CloseSubMenu(int32_t id) override;
    void ShowSubMenu(int32_t id, POINT anchor) override;
    void CloseAllSubMenus() override;
    bool OnListKey(UINT key, int row) override;
    HWND GetSubMenuHwnd(int32_t id) override;
    void SelectSubMenuItem(int32_t id, bool forward) override;
    void ActivateSubMenuSelection(int32_t id) override;
    bool IsMenuTooltipWindow(HWND window) override;
    void SetSubMenuHoverTimer(bool on) override;
    // ISubMenuMsgHandler
    LRESULT PreHandleMessage(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled) override;
    // INotifcationHandler
    void RegisterNotifications() override;
    void OnNotification(NotifyCode code, UINT_PTR data, INT_PTR value) override;
    // Cmm::CTimerProc
    void OnTimer(HWND window, UINT message, UINT_PTR timerId, DWORD time) override;

    // ITooltipLinkListener: the account-type tooltip's link (posted: closes
    // the menu and opens page 19) and its losing the focus to `window`
    // (posted: closes the menu unless the focus stayed with it).
    void OnTooltipLinkClicked() override;
    void OnTooltipFocusLost(HWND window) override;

    void ReloadPersonalNote();
    void RefreshOptOut();
    // True when the option was set (the state differs and the host took it).
    bool SetOptOut(bool state);
    // The SIP plug-in's main-menu operation: re-reads the opt-out row.
    int OnPluginOperation(const int* record);

    const Text& GetCachedNote() const { return cachedNote_; }
    const Text& GetNoteRequest() const { return noteRequest_; }
    UINT_PTR GetHoverTimer() const { return hoverTimer_; }
    UINT_PTR GetTooltipTimer() const { return tooltipTimer_; }
    CSubMenuController* GetSubMenu(int32_t id);

protected:
    void OnInitMenu();
    void RefreshUserInfo();
    void RefreshDndStatus();
    void OnPersonalNoteFocus(bool gotFocus);
    void ClearPersonalNote();
    // Deferred commands.
    void DoSettings();
    void DoSwitchView();
    void DoMyProfile();
    void DoTryTopFeatures();
    void DoCheckUpdates();
    void DoSignOut();
    void DoSwitchAccount();
    void DoTellOthers();
    void DoCloseUnless(HWND window);
    void DoTooltipLink();
    // The container's link tooltip above the account-type button.
    void ShowUserTypeTooltip();
    // The sub-menu's top-left for a row anchor: beside the menu, or on its
    // left side when it would leave the monitor.
    POINT SubMenuPosition(POINT anchor);

    Text cachedNote_;
    Text noteRequest_;
    Text noteAtFocus_;

private:
    CMainMenuWnd* window_ = nullptr;
    bool pointerInside_ = false;
    UINT_PTR tooltipTimer_ = 0;
    UINT_PTR hoverTimer_ = 0;
};

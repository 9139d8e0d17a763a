#pragma once

#include "Cmm/CmmString.h"
#include "bases/CPTUIControllerBase.h"
#include "notification/INotifcationHandler.h"

class CMainMenuWnd;
class CPTUIViewBase;

// The main (avatar) menu controller, id 10823 under the menu root. It
// follows the profile and status notifications (278, 26, 103, 102); the
// menu window itself comes with the menus.
class CMainMenuController : public CPTUIControllerBase, public INotifcationHandler {
public:
    explicit CMainMenuController(CPTUIControllerBase* parent);
    CPTUIControllerBase* GetOrCreateChildController(int32_t id) override { return FindChild(id); }
    void* CreateView(DuiLib::CPaintManagerUI*) override { return nullptr; }
    // The view face of the main menu window, or null without one.
    void* GetView() override;
    CPTUIViewBase* GetMenuView();

    // Shows the main menu of `menuController` (its child 10823) for
    // `window` at a screen point; the menu window comes with the menus.
    static void ShowAt(CPTUIControllerBase* menuController, HWND window, POINT point, int flag) {
        (void)menuController;
        (void)window;
        (void)point;
        (void)flag;
    }

    // The main menu window shown now, or null (not owned).
    void SetMenuWindow(CMainMenuWnd* window) { menuWindow_ = window; }
    CMainMenuWnd* GetMenuWindow() const { return menuWindow_; }

    void RegisterNotifications() override;
    void OnNotification(NotifyCode code, UINT_PTR data, INT_PTR value) override;

    // A text being changed (the personal note) and the menu item's copy.
    Cmm::CStringT<wchar_t> pendingText;
    Cmm::CStringT<wchar_t> itemText;

protected:
    // Refreshes the menu's items, or the controller's own state.
    virtual void RefreshMenu() {}
    virtual void RefreshState() {}

private:
    CMainMenuWnd* menuWindow_ = nullptr;
};

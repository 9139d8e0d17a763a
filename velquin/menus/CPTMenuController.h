#pragma once

#include <windows.h>

#include "bases/CPTUIControllerBase.h"
#include "bases/CPTUIDataSourceBase.h"
#include "bases/CPTUIEventHandlerBase.h"

class CMenuWndBase;
class CSubMenuWnd;
class ISubMenuMsgHandler;

// Controller ids of the menus under the root.
enum MenuControllerId : int32_t {
    kMenuRootControllerId = 10821,
    kNewMeetingMenuControllerId = 10822,
    kMainMenuControllerId = 10823,
    kDndSubMenuControllerId = 10824,
    kPMISubMenuControllerId = 10825,
    kHelpSubMenuControllerId = 10826,
    kUpcomingBarMenuControllerId = 10827,
    kShareMenuControllerId = 10828,
};

// The menu root controller (id 10821, owned by the controller manager). It
// creates the new-meeting, main, upcoming-meeting bar and share menu
// controllers on their first request; it has no view of its own.
class CPTMenuController : public CPTUIControllerBase, public CPTUIEventHandlerBase, public CPTUIDataSourceBase {
public:
    CPTMenuController() : CPTUIControllerBase(nullptr, kMenuRootControllerId) {}
    CPTUIControllerBase* GetOrCreateChildController(int32_t id) override;
    void* CreateView(DuiLib::CPaintManagerUI*) override { return nullptr; }
    void* GetView() override { return nullptr; }
    void OnViewEvent(int, int32_t, INT_PTR, BOOL*) override {}
};

// Opening a menu window (the controller has made the window object):
// creates the native window owned by `parent` at the main window's scale
// factor and shows it at the anchor; an open menu is left as it is. 0 for
// a null window object, else 1.
int OpenMenuWindow(CMenuWndBase* window, HWND parent, POINT anchor);

// A sub-menu's controller: child of the menu whose rows open it.
class CSubMenuController : public CPTUIControllerBase {
public:
    CSubMenuController(CPTUIControllerBase* parent, int32_t id) : CPTUIControllerBase(parent, id) {}
    ~CSubMenuController() override;
    CPTUIControllerBase* GetOrCreateChildController(int32_t id) override { return FindChild(id); }
    void* GetView() override;

    virtual HWND GetMenuHwnd();
    // Opens the sub-menu at `anchor` with `owner` seeing its messages first;
    // 0 when no window object can be made, else 1.
    virtual int Show(HWND parent, POINT anchor, ISubMenuMsgHandler* owner);
    virtual void Close();
    virtual void ClearItemHover();
    virtual void SelectItem(bool forward);
    virtual void ActivateSelectedItem();
    virtual bool IsMenuVisible();

    CSubMenuWnd* GetSubMenuWnd() const { return window_; }

protected:
    // The window object the derived controller's CreateView made.
    CSubMenuWnd* window_ = nullptr;
};

// The show operations other parts of the module call with the menu root.
int ShowMainMenu(CPTUIControllerBase* root, HWND parent, POINT anchor, int selectionMode);
void CloseMainMenu(CPTUIControllerBase* root);
int ShowNewMeetingMenu(CPTUIControllerBase* root, HWND parent, POINT anchor);
int ShowShareMenu(CPTUIControllerBase* root, HWND parent, POINT anchor);
int ShowUpcomingBarMenu(CPTUIControllerBase* root, HWND parent, POINT anchor);

#pragma once

#include <windows.h>

#include <cstdint>

#include "Cmm/CmmString.h"
#include "Cmm/CmmTimerProc.h"
#include "menus/CMenuWndBase.h"
#include "menus/CPTMenuController.h"

class CNewMeetingMenuWnd;
class CPMISubMenuController;

// What the new-meeting menu window reports to its controller beside
// OnViewEvent (kind 3: code 0 start with video, 1 use PMI, value = ticked).
class INewMeetingMenuEventHandler : public CPTUIEventHandlerBase {
public:
    // Opens the personal-meeting-ID sub-menu beside the PMI row (`anchor`:
    // the row's top right, screen, logical units).
    virtual void ShowPMISubMenu(POINT anchor) = 0;
    virtual void ClosePMISubMenu() = 0;
    // A key of the list (type 3 down, 4 up) or one forwarded from the
    // sub-menu, with the list's row; false when the list must not go on
    // with it.
    virtual bool OnMenuKey(int type, UINT key, int row) = 0;
    virtual bool IsPMISubMenuVisible() = 0;
    virtual HWND GetPMISubMenuHwnd() = 0;
    // Starts (200 ms) or stops the timer that opens the sub-menu when the
    // pointer rests on the PMI row.
    virtual void SetPMIHoverTimer(bool on) = 0;
};

// What the new-meeting menu window asks its controller.
class INewMeetingMenuWndDataSource : public CPTUIDataSourceBase {
public:
    // 1 without the meeting-option model.
    virtual int IsStartWithVideo() = 0;
    virtual int IsUsePMI() = 0;
    virtual int CanUsePMI() = 0;
    virtual int64_t GetPMINumber() = 0;
    virtual int IsPersonalMeetingIdHidden() = 0;
};

// The new-meeting menu (10822 under the menu root) and its personal-
// meeting-ID sub-menu (10825): options change at once and the menu stays
// open; the sub-menu opens on Enter, Space or Right on its row, or when
// the pointer rests on the row for 200 ms. UI thread.
class CNewMeetingMenuController : public CPTUIControllerBase,
                                  public INewMeetingMenuEventHandler,
                                  public ISubMenuMsgHandler,
                                  public INewMeetingMenuWndDataSource,
                                  public Cmm::CTimerProc {
public:
    static constexpr UINT kHoverMs = 200;
    static constexpr int kPMIRow = 2;

    explicit CNewMeetingMenuController(CPTUIControllerBase* parent);
    ~CNewMeetingMenuController() override;

    // CPTUIControllerBase: the PMI sub-menu (10825) is the one child.
    CPTUIControllerBase* GetOrCreateChildController(int32_t id) override;
    void* CreateView(DuiLib::CPaintManagerUI* paintManager) override;
    void* GetView() override;

    // Opens the menu under `parent` centred on `anchor` (screen, logical); an
    // open menu stays as it is. 0 when no window object can be made.
    int Show(HWND parent, POINT anchor);
    void Close();
    CNewMeetingMenuWnd* GetWindow() const { return window_; }
    CPMISubMenuController* GetPMIController();
    UINT_PTR GetHoverTimerId() const { return hoverTimer_; }

    // INewMeetingMenuEventHandler
    void OnViewEvent(int kind, int32_t code, INT_PTR value, BOOL* result) override;
    void ShowPMISubMenu(POINT anchor) override;
    void ClosePMISubMenu() override;
    bool OnMenuKey(int type, UINT key, int row) override;
    bool IsPMISubMenuVisible() override;
    HWND GetPMISubMenuHwnd() override;
    void SetPMIHoverTimer(bool on) override;

    // ISubMenuMsgHandler: the sub-menu's focus loss and keys.
    LRESULT PreHandleMessage(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled) override;

    // INewMeetingMenuWndDataSource
    int IsStartWithVideo() override;
    int IsUsePMI() override;
    int CanUsePMI() override;
    int64_t GetPMINumber() override;
    int IsPersonalMeetingIdHidden() override;

    void OnTimer(HWND window, UINT message, UINT_PTR timerId, DWORD time) override;

private:
    bool WindowExists() const;
    // Opens the sub-menu at the PMI row and selects its first row.
    void OpenPMISubMenuAndSelectFirst();

    CNewMeetingMenuWnd* window_ = nullptr;  // owned
    UINT_PTR hoverTimer_ = 0;
};

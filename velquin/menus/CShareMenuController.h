#pragma once

#include <windows.h>

#include "bases/CPTUIViewBase.h"
#include "menus/CMenuWndBase.h"
#include "menus/CPTMenuController.h"

namespace DuiLib {
class CCheckBoxUI;
}

// What the share menu window reports beside OnViewEvent (kind 3 code 8137,
// value = ticked).
class CShareMenuWndEventHandler : public CPTUIEventHandlerBase {
public:
    // A key of the list (type 3 down, 4 up) with the list's row; the list
    // always goes on with it.
    virtual bool OnMenuKey(int type, UINT key, int row) = 0;
};

// What the share menu window asks.
class IShareMenuWndDataSource : public CPTUIDataSourceBase {
public:
    virtual int GetShareSoundState(bool& locked) = 0;
};

// The share menu window (layout 870): the share-computer-sound check box.
// It never takes the activation and closes on any focus loss.
class CShareMenuWnd : public CMenuWndBase, public CPTUIViewBase {
public:
    static constexpr int kShareSound = 8137;

    CShareMenuWnd() : CPTUIViewBase(kShareMenuControllerId) {}
    UINT GetSkinResId() override { return 870; }
    bool IsActivatable() override { return false; }
    void OnInitWindow() override;
    // x = anchor x - half the width, y = anchor y (screen, logical units);
    // the list takes the focus.
    void ShowAt(POINT point) override;
    void BuildAccItems() override;
    DuiLib::CControlUI* CreateControl(LPCTSTR className) override;
    void SetShareSound(bool checked, bool notify);
    DuiLib::CCheckBoxUI* GetShareSoundBox() const { return box_; }

protected:
    LPCTSTR GetWindowClassName() const override { return L"QPPTShareMenuWndClass"; }
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnNotify(DuiLib::TNotifyUI& msg) override;

private:
    CShareMenuWndEventHandler* handler_ = nullptr;
    IShareMenuWndDataSource* source_ = nullptr;
    DuiLib::CCheckBoxUI* box_ = nullptr;
};

// The share menu (10828 under the menu root): share computer sound, which
// the host may lock. Ticking keeps the menu open.
class CShareMenuController : public CPTUIControllerBase,
                             public CShareMenuWndEventHandler,
                             public IShareMenuWndDataSource {
public:
    explicit CShareMenuController(CPTUIControllerBase* parent)
        : CPTUIControllerBase(parent, kShareMenuControllerId) {}
    ~CShareMenuController() override;

    CPTUIControllerBase* GetOrCreateChildController(int32_t) override { return nullptr; }
    void* CreateView(DuiLib::CPaintManagerUI* paintManager) override;
    void* GetView() override;

    // Opens the menu under `parent` centred on `anchor` (screen, logical); an
    // open menu stays as it is. 0 when no window object can be made.
    int Show(HWND parent, POINT anchor);
    void Close();
    CShareMenuWnd* GetWindow() const { return window_; }

    void OnViewEvent(int kind, int32_t code, INT_PTR value, BOOL* result) override;
    bool OnMenuKey(int type, UINT key, int row) override;
    int GetShareSoundState(bool& locked) override;

private:
    CShareMenuWnd* window_ = nullptr;  // owned
};

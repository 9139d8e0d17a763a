#pragma once

#include "bases/CPTUIViewBase.h"
#include "menus/CMainSubMenus.h"
#include "menus/CPTMenuController.h"

// The personal meeting ID's sub-menu window (layout 349): copy the ID,
// copy the invitation, edit. As wide as its longest row; its top-left
// corner at the anchor.
class CPMISubMenuWnd : public CEntrySubMenuWnd {
public:
    CPMISubMenuWnd();
    UINT GetSkinResId() override { return 349; }
    // Finds the rows, sets their texts and sizes the window.
    void SetUp();
    // The width of the last opening (0 before the first), logical units.
    int GetMenuWidth() const { return width_; }

protected:
    LPCTSTR GetWindowClassName() const override { return L"QPPTPMISubMenuWndClass"; }

private:
    int width_ = 0;
};

// The personal meeting ID's sub-menu (10825 under the new-meeting menu).
// A choice closes the new-meeting menu first; copying runs at once, the
// editor opens after the menus have gone.
class CPMISubMenuController : public CSubMenuController, public CPTUIEventHandlerBase, public CPTUIDataSourceBase {
public:
    static constexpr int kCopyId = 10, kEdit = 11, kCopyInvitation = 12;

    explicit CPMISubMenuController(CPTUIControllerBase* parent)
        : CSubMenuController(parent, kPMISubMenuControllerId) {}
    ~CPMISubMenuController() override;
    void* CreateView(DuiLib::CPaintManagerUI* paintManager) override;
    void OnViewEvent(int kind, int32_t code, INT_PTR value, BOOL* result) override;
    CPMISubMenuWnd* GetWindow() const { return pmi_; }

    // Asks for the personal meeting with the waiting window; its editor
    // opens when it arrives.
    void EditPersonalMeeting();

private:
    void CopyInvitation();

    CPMISubMenuWnd* pmi_ = nullptr;  // owned
};

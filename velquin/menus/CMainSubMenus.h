#pragma once

#include <windows.h>

#include "bases/CPTUIDataSourceBase.h"
#include "bases/CPTUIEventHandlerBase.h"
#include "bases/CPTUIViewBase.h"
#include "menus/CMenuWndBase.h"
#include "menus/CPTMenuController.h"

// One entry of a sub-menu: its row and label, the label's text (resource
// string) and the command code and value it reports.
struct SubMenuEntry {
    const wchar_t* element;
    const wchar_t* label;
    int textId;
    int code;
    int value;
};

// A sub-menu window made of a fixed list of entries: reports kind 0 when
// created and kind 3 when an entry is chosen; the selection moves the
// accessibility focus; 190 wide and as high as its visible rows.
class CEntrySubMenuWnd : public CSubMenuWnd, public CPTUIViewBase {
public:
    static constexpr int kSubMenuWidth = 190;
    CEntrySubMenuWnd(int32_t id, const SubMenuEntry* entries, int count, const wchar_t* listName)
        : CPTUIViewBase(id), entries_(entries), count_(count), listName_(listName) {}

    void OnInitWindow() override;
    // Hovering the row opens the sub-menu again and again: its window stays.
    bool KeepsWindow() override { return true; }
    void OnNotify(DuiLib::TNotifyUI& msg) override;
    void OnDialogCancel() override { Close(); }
    void BuildAccItems() override;
    void OnUninit() override;
    // Finds the rows and sets the label texts; registers the list once.
    void SetUpControls();
    void FitSize() { FitSubMenuSize(kSubMenuWidth); }
    DuiLib::CControlUI* Row(int index) const { return index >= 0 && index < count_ ? rows_[index] : nullptr; }
    int GetEntryCount() const { return count_; }

protected:
    static constexpr int kMaxEntries = 8;
    const SubMenuEntry* entries_;
    int count_;
    const wchar_t* listName_;
    DuiLib::CControlUI* rows_[kMaxEntries] = {};
    DuiLib::CControlUI* labels_[kMaxEntries] = {};
};

class CDndSubMenuWnd : public CEntrySubMenuWnd {
public:
    CDndSubMenuWnd();
    UINT GetSkinResId() override { return 350; }
    void OnUninit() override;
    // The schedule row's label shows its full text as tooltip when cut.
    bool OnPeriodTitleSize(void* param);

protected:
    LPCTSTR GetWindowClassName() const override { return L"QPPTDndSubMenuWndClass"; }
};

class CHelpSubMenuWnd : public CEntrySubMenuWnd {
public:
    CHelpSubMenuWnd();
    UINT GetSkinResId() override { return 872; }
    void OnInitWindow() override;

protected:
    LPCTSTR GetWindowClassName() const override { return L"QPPTHelpSubMenuWndClass"; }
};

// Do-not-disturb sub-menu (10824): turn off, snooze 20 minutes to 24 hours,
// the notification schedule in the settings. Acts at once after closing
// the main menu.
class CDndSubMenuController : public CSubMenuController, public CPTUIEventHandlerBase, public CPTUIDataSourceBase {
public:
    explicit CDndSubMenuController(CPTUIControllerBase* parent)
        : CSubMenuController(parent, kDndSubMenuControllerId) {}
    ~CDndSubMenuController() override;
    void* CreateView(DuiLib::CPaintManagerUI* paintManager) override;
    void OnViewEvent(int kind, int32_t code, INT_PTR value, BOOL* result) override;
    // Minutes of snooze value 1-6, 0 for any other value.
    static int SnoozeMinutes(INT_PTR value);
    CDndSubMenuWnd* GetWindow() const { return dnd_; }

private:
    CDndSubMenuWnd* dnd_ = nullptr;
};

// Help sub-menu (10826): about, help center, report a problem; each runs
// after the menus have closed.
class CHelpSubMenuController : public CSubMenuController, public CPTUIEventHandlerBase, public CPTUIDataSourceBase {
public:
    explicit CHelpSubMenuController(CPTUIControllerBase* parent)
        : CSubMenuController(parent, kHelpSubMenuControllerId) {}
    ~CHelpSubMenuController() override;
    void* CreateView(DuiLib::CPaintManagerUI* paintManager) override;
    void OnViewEvent(int kind, int32_t code, INT_PTR value, BOOL* result) override;
    CHelpSubMenuWnd* GetWindow() const { return help_; }

    void ShowAbout();
    void OpenHelpCenter();
    void ShowReportProblem();

private:
    CHelpSubMenuWnd* help_ = nullptr;
};

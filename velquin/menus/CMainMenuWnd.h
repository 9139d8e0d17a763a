#pragma once

#include <windows.h>

#include "Cmm/CmmString.h"
#include "bases/CPTUIEventHandlerBase.h"
#include "bases/CPTUIViewBase.h"
#include "menus/CMenuWndBase.h"

namespace DuiLib {
class CButtonUI;
class CControlUI;
class CLabelUI;
class COptionUI;
class CRichEditUI;
struct TEventUI;
}  // namespace DuiLib
class CCustomizeTabButton;
class CListContainerElementUIEx;

// What the main menu window asks of its controller beyond the view events.
class CMainMenuWndEventHandler : public CPTUIEventHandlerBase {
public:
    virtual bool IsSubMenuVisible(int32_t id) = 0;
    virtual void CloseSubMenu(int32_t id) = 0;
    virtual void ShowSubMenu(int32_t id, POINT anchor) = 0;
    virtual void CloseAllSubMenus() = 0;
    // The keyboard logic of the list; whether the list goes on with the key.
    virtual bool OnListKey(UINT key, int row) = 0;
    virtual HWND GetSubMenuHwnd(int32_t id) = 0;
    virtual void SelectSubMenuItem(int32_t id, bool forward) = 0;
    virtual void ActivateSubMenuSelection(int32_t id) = 0;
    virtual bool IsMenuTooltipWindow(HWND window) = 0;
    virtual void SetSubMenuHoverTimer(bool on) = 0;
};

// The main (avatar) menu window: class "QPPTMainMenuWndClass", layout 348,
// double clicks on. Sixteen list rows (user, note, presence, commands);
// nineteen accessibility items map onto them. It reports choices to its
// controller and moves the focus between the list, the account-type button,
// the note edit and its delete button by keyboard.
class CMainMenuWnd : public CMenuWndBase, public CPTUIViewBase, public DuiLib::IMessageFilterUI {
public:
    using Text = Cmm::CStringT<wchar_t>;
    // The list rows by index.
    enum Row {
        kRowUser = 0, kRowNote, kRowSettings, kRowAvailable, kRowAway, kRowDnd, kRowOptOut, kRowMyProfile,
        kRowTryTopFeatures, kRowHelp, kRowCheckUpdate, kRowTellOthers, kRowSwitchView, kRowSwitchAccount,
        kRowSignOut, kRowUpgrade, kRowCount
    };
    static constexpr int kAccItemCount = 19;
    static constexpr int kMenuWidth = 266;

    CMainMenuWnd() : CPTUIViewBase(10823) {}
    UINT GetSkinResId() override { return 348; }

    // The main frame keeps the menu open while it is deactivated when set.
    bool stayOpen = false;

    // Right edge at the anchor's x, top at its y; the list takes the focus.
    void ShowAt(POINT point) override;
    void OnUninit() override;
    void BuildAccItems() override;
    void OnInitWindow() override;
    // The avatar opens the menu again and again: its window stays.
    bool KeepsWindow() override { return true; }
    void OnDialogCancel() override;
    void OnNotify(DuiLib::TNotifyUI& msg) override;
    RECT GetItemScreenRect(int index) override;

    // Finds the controls and sets their fixed texts.
    void InitMenuControls();
    void SetUserName(const Text& name, bool paid, bool secondFlag);
    void SetUserMail(const Text& text);
    void ShowPersonalNote(const Text& text);
    Text GetPersonalNoteText();
    void ShowImEntries(bool on);
    void ShowDndPeriod(bool on);
    void SetDndTexts(const Text& period, const Text& time, bool timeVisible);
    void SetOptOutRow(bool visible, bool ticked, bool enabled);
    void SetOptOutChecked(bool ticked);
    bool IsOptOutChecked();
    void FocusPersonalNote(bool intoEdit);
    void UpdateDndAccName();
    void UpdateOptOutAccItem(bool ticked);
    // Width 266 and the height of the visible rows (637 or 647 less hidden rows).
    void UpdateSize();
    int ComputeHeight();
    // Fits the e-mail, the account-type button and the name into the user row.
    void FitUserRow();
    bool IsRowNamed(int row, const wchar_t* name);
    // The row anchor: right edge and top less 2 of the selected row, screen.
    bool GetRowAnchor(POINT& anchor);
    // The own presence state used for the accessible names.
    void SetOwnPresenceState(int state) { ownPresence_ = state; }
    void SetPaidLook(bool paid);
    void SetSwitchViewText(const Text& text, const Text& shortcut);

    // Named controls (null until the window is initialized).
    DuiLib::CControlUI* Find(const wchar_t* name);
    DuiLib::CRichEditUI* NoteEdit() const { return note_; }
    DuiLib::CButtonUI* NoteDeleteButton() const { return noteDelete_; }
    CCustomizeTabButton* UserTypeButton() const { return userType_; }
    DuiLib::CRichEditUI* NameEdit() const { return userName_; }
    DuiLib::CLabelUI* MailLabel() const { return userMail_; }
    const Text& GetUserName() const { return name_; }

    // IMessageFilterUI: the note edit's key filter.
    LRESULT MessageHandler(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) override;

    // Cuts `full` by halving until `fits` answers true for the cut text
    // followed by "..." (never shorter than three characters); the full
    // text when it fits as it is.
    template <class Fits>
    static Text FitWithEllipsis(const Text& full, Fits fits);

protected:
    LPCTSTR GetWindowClassName() const override { return L"QPPTMainMenuWndClass"; }
    UINT GetClassStyle() const override { return CMenuWndBase::GetClassStyle() | CS_DBLCLKS; }
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    CMainMenuWndEventHandler* Handler();
    void ReportCommand(int code, INT_PTR value);
    bool OnListKey(UINT key);
    bool IsListFocus(DuiLib::CControlUI* focus);
    bool OnUserRowSize(void* param);
    bool OnEllipsisSize(void* param);
    bool OnDndArrowSize(void* param);
    bool HandleTabKey();
    void TabOutOfNote();
    bool HandleUpDown(bool down);
    void OnFocusLost(HWND next);
    void OnItemSelect(int row, int old);
    void MarkRowLook(int row, bool selected);
    void SetRowAccFocus(int row);
    int NextSelectableAfter(int row, bool forward);
    void SelectRow(int row);
    void FocusControl(DuiLib::CControlUI* control);
    int AccItemForRow(int row);

    CMainMenuWndEventHandler* handler_ = nullptr;
    Text name_;
    int ownPresence_ = 0;
    DuiLib::CRichEditUI* note_ = nullptr;
    DuiLib::CButtonUI* noteDelete_ = nullptr;
    CCustomizeTabButton* userType_ = nullptr;
    DuiLib::CRichEditUI* userName_ = nullptr;
    DuiLib::CLabelUI* userMail_ = nullptr;
    DuiLib::COptionUI* optOut_ = nullptr;
    DuiLib::CControlUI* rows_[kRowCount] = {};
    bool optOutSilently_ = false;
    // Whether the do-not-disturb period line is shown (its own flag, kept
    // while the row itself is hidden).
    bool dndPeriodShown_ = false;
};

template <class Fits>
Cmm::CStringT<wchar_t> CMainMenuWnd::FitWithEllipsis(const Text& full, Fits fits) {
    const int length = static_cast<int>(full.GetLength());
    if (fits(full)) return full;
    auto cut = [&full](int n) { return Text(full.Left(n)) + L"..."; };
    // The longest prefix (at least three characters) whose cut form fits:
    // the same as dropping one character at a time, found by halving.
    int low = 3, high = length - 1;
    if (length <= 3) return full;
    if (!fits(cut(low))) return cut(low);
    while (low < high) {
        const int mid = low + (high - low + 1) / 2;
        if (fits(cut(mid))) low = mid;
        else high = mid - 1;
    }
    return cut(low);
}

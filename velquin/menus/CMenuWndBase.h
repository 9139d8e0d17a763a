#pragma once

#include <windows.h>

#include <vector>

#include "Cmm/CmmString.h"
#include "bases/CPTUIWinPopupBase.h"
#include "menu/IQAccViewMenuStub.h"

namespace DuiLib {
class CListUI;
class CListContainerElementUI;
}  // namespace DuiLib

class ISubMenuMsgHandler;

// One entry of a list menu as screen readers see it.
class CListMenuItem : public IQAccViewMenuItemStub {
public:
    CListMenuItem() = default;
    explicit CListMenuItem(const Cmm::CStringT<wchar_t>& text) : name(text) {}
    virtual ~CListMenuItem() = default;

    Cmm::CStringT<wchar_t> GetName() override { return name; }
    bool IsDisabled() override { return first != 0; }
    bool IsSeparator() override { return second != 0; }
    bool IsHeader() override { return third != 0; }
    bool IsHovered() override { return focused != 0; }
    bool IsChecked() override { return checkState != 0; }
    int GetUserFlag() override { return checkRole; }
    bool HasSubMenu() override { return false; }
    int QueryState(int) override { return 0; }
    void SetAccessibleName(const wchar_t* text) override { name = text ? text : L""; }
    int GetOwnProxy(void** proxy) override {
        if (proxy) *proxy = hasOwnProxy ? ownProxy : nullptr;
        return hasOwnProxy;
    }

    Cmm::CStringT<wchar_t> name;
    int first = 0;
    int second = 0;
    int third = 0;
    int focused = 0;
    int checkState = 0;
    int checkRole = 0;
    int hasOwnProxy = 0;
    void* ownProxy = nullptr;
};

// Base of the list menus: a borderless popup around one list whose rows are
// the entries. It creates and places the window, closes it, selects the row
// under the pointer, moves the selection by keyboard, builds the custom list
// controls of its layouts and answers screen readers through its
// accessibility items (proxy from the accessibility library).
class CMenuWndBase : public CPTUIWinPopupBase, public IQAccViewMenuStub {
public:
    CMenuWndBase() = default;
    ~CMenuWndBase() override;

    virtual bool IsActivatable() { return true; }
    // A menu that keeps its native window between openings: closing hides
    // it and gives the end notice a destroyed window gives; the next
    // opening fills it again (OnInitWindow) and shows it. Making a popup
    // window is the dearest part of opening a menu.
    virtual bool KeepsWindow() { return false; }
    // The native window is kept hidden after a close.
    bool IsParked() const { return parked_; }
    // Makes a kept window ready for another opening owned by `parent` at
    // `scaleFactor`; false (nothing done) when there is none or it cannot
    // serve (another owner or scale): the caller makes a new one.
    bool Reopen(HWND parent, int scaleFactor);
    using CPTUIWinPopupBase::Create;
    // Creates the native window owned by `parent` (popup, tool window, no
    // activation when not activatable) at the given scale factor (-1: the
    // default); zero size until shown.
    virtual HWND Create(HWND parent, int scaleFactor);
    // Shows the window with its top-left corner at `point`, size unchanged.
    virtual void ShowAt(POINT point);
    // Closes the native window when it exists.
    virtual void Close();
    // Escape closes the menu.
    void OnDialogCancel() override { Close(); }
    // Called while the native window is destroyed.
    virtual void OnUninit() {}
    // Rebuilds the accessibility items.
    virtual void BuildAccItems() {}
    // Called at the end of the window's creation.
    virtual void OnInitWindow() {}

    // The list operations of the controllers.
    void ClearItemHover();
    void SelectItem(bool forward);
    void ActivateSelectedItem();
    // Registers the menu's list (hover tracking, accessibility) and tells
    // screen readers the menu popped up.
    void RegisterAccList(DuiLib::CListUI* list);
    DuiLib::CListUI* GetMenuList() const { return menuList_; }
    // The list element at `index` of the menu list, or null.
    DuiLib::CListContainerElementUI* GetListElement(int index) const;
    // The current selection of the menu list, -1 for none.
    int GetCurSel() const;

    // The accessibility items and proxy.
    const std::vector<CListMenuItem*>& GetAccItems() const { return accItems_; }
    void DeleteAccItems();
    void* GetAccProxy() const { return accProxy_; }
    // Marks item `index` focused (when it is below `limit` and inside the
    // list; -1 for any) and raises the focus event for it.
    void SetAccFocusItem(int index, int limit = -1);

    // IQAccViewMenuStub
    int GetItemCount() override { return static_cast<int>(accItems_.size()); }
    IQAccViewMenuItemStub* GetItem(int index) override;
    HWND GetWindow() override { return m_hWnd; }
    int GetHoveredIndex() override;
    RECT GetWindowRect() override;
    RECT GetItemScreenRect(int index) override;

    // The screen rectangle of list element `index`; empty when missing.
    RECT ElementScreenRect(int index);
    // Raises a WinEvent for the window's client object.
    void RaiseAccEvent(DWORD event, LONG child = CHILDID_SELF);

    // IDialogBuilderCallback: the menu list controls.
    DuiLib::CControlUI* CreateControl(LPCTSTR className) override;

protected:
    void InitControls() final {
        if (!rebuilding_) OnInitWindow();
    }
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    // The shared menu messages; true when `result` is the answer.
    bool HandleMenuMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
    // The end notice: OnUninit, items deleted, popup-end event.
    void OnMenuDestroy();
    // A kept window closed: the end notice, then its content built anew.
    void Park();
    void RebuildParked();
    void CloseOwnedWindows();
    void PaintAhead();
    LRESULT OnGetObject(WPARAM wParam, LPARAM lParam);
    void OnHoverMove(LPARAM lParam);
    // The size applied with the window's DPI (a kept window filled while
    // hidden takes it when it shows).
    void SetMenuSize(int width, int height, UINT flags);
    // Shows the window at (x, y) (logical) with `flags`, with a size set
    // while it was hidden.
    void ShowWindowAt(int x, int y, UINT flags);
    // The menu's size (logical), a size waiting for the showing included.
    SIZE GetMenuSize();

    DuiLib::CListUI* menuList_ = nullptr;
    POINT lastMouse_ = {0, 0};
    std::vector<CListMenuItem*> accItems_;
    IUnknown* accProxy_ = nullptr;
    bool parked_ = false;
    // The kept window's content is as a new window's (built since it closed).
    bool fresh_ = false;
    bool rebuilding_ = false;
    SIZE pendingSize_ = {0, 0};
    bool hasPendingSize_ = false;
};

// A sub-menu: its owner's controller sees its messages first.
class CSubMenuNavigateMap {
public:
    void SetOwner(ISubMenuMsgHandler* owner) { owner_ = owner; }
    ISubMenuMsgHandler* GetOwner() const { return owner_; }
    // Offers a message to the owner; true when the owner handled it.
    bool OfferToOwner(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);

private:
    ISubMenuMsgHandler* owner_ = nullptr;
};

class CSubMenuWnd : public CMenuWndBase, public CSubMenuNavigateMap {
protected:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    // The fixed width of the sub-menu and the height of its visible rows
    // (plus the insets of "ver_frame").
    void FitSubMenuSize(int width);
};

// A sub-menu reports to the parent menu's controller, which interprets
// its keys and focus changes.
class ISubMenuMsgHandler {
public:
    virtual LRESULT PreHandleMessage(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled) = 0;

protected:
    ~ISubMenuMsgHandler() = default;
};

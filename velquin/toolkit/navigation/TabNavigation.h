#pragma once

#include <windows.h>

#include <vector>

#include "atl/Atl.h"

// Keyboard navigation between the module's windows. Windows talk about the
// focus through five messages registered under fixed GUID names; the
// direction travels in wParam (1 forward, Tab; 0 backward, Shift+Tab).
//   is-root:    answer non-zero when the walk stops at this window;
//   get-next:   lParam the child the focus leaves; answer the next window;
//   can-focus:  answer non-zero when the window takes focus from navigation;
//   take-focus: answer non-zero when the window took the focus;
//   inner-move: answer non-zero when the window moved the focus inside itself.
UINT GetIsRootMessage();
UINT GetNextWindowMessage();
UINT GetCanFocusMessage();
UINT GetTakeFocusMessage();
UINT GetInnerMoveMessage();

// Moves the focus onward from `window`, which received the Tab key: inside
// it, to the next part of the window tree, or to the root that takes it.
// False when the key should take its ordinary course.
bool NavigateTab(HWND window, int direction);
// The message filter's form: the window the key was sent to.
bool NavigateTab(const MSG* message, bool forward);

// The module's top-level pop-ups that take part in navigation, in order of
// creation (no duplicates, no child windows). Lives as long as the module.
std::vector<HWND>& GetNavigablePopupList();
// False for a null, dead or child window; appends it once.
bool AddNavigablePopup(HWND window, std::vector<HWND>& list);
void RemoveNavigablePopup(std::vector<HWND>& list, HWND window);

// The message map of a window that answers navigation.
class CConfTabNavigateMap : public ATL::CMessageMap {
public:
    virtual ~CConfTabNavigateMap() = default;
};

// The top container of a navigation tree (the main frame): answers the five
// messages through its operations, and gives the focus back to the child
// that had it when the container was deactivated.
class CConfTabTopContainerNavigateMap : public CConfTabNavigateMap {
public:
    BOOL ProcessWindowMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result,
                              DWORD mapId) override;
    virtual bool IsRoot() { return true; }
    virtual bool TakeFocus(int direction) = 0;
    virtual bool CanFocus(int direction) = 0;
    virtual HWND GetNextWindow(int direction, HWND leavingChild) = 0;
    virtual bool InnerMove(int direction) {
        (void)direction;
        return false;
    }
    // Not used by the navigation itself.
    virtual bool CheckNavigation(int value) {
        (void)value;
        return true;
    }
    // The container's top-level window.
    virtual HWND GetContainerWindow() = 0;

    HWND GetSavedFocus() const { return savedFocus_; }

private:
    HWND savedFocus_ = nullptr;
};

// The message map of a pop-up that takes part in navigation: it joins the
// navigable list when created and leaves it when destroyed, and handles no
// message itself.
template <class T>
class CConfPopupWndNavigateMap : public ATL::CMessageMap {
public:
    BOOL ProcessWindowMessage(HWND window, UINT message, WPARAM, LPARAM, LRESULT&, DWORD) override {
        if (message == WM_CREATE || message == WM_INITDIALOG) AddNavigablePopup(window, GetNavigablePopupList());
        else if (message == WM_DESTROY) RemoveNavigablePopup(GetNavigablePopupList(), window);
        return FALSE;
    }
};

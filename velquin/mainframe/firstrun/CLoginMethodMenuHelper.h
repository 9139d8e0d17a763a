#pragma once

#include <windows.h>

#include <memory>
#include <vector>

#include "mainframe/firstrun/CFTEWindowEx.h"
#include "menu/IDrawMenu.h"

class CSafeDrawMenu;

// The menu of further sign-in methods on the first-run window: one per
// process. It lists at most four methods (ids 8132-8135) and reports the
// chosen one to its owner as view event 3 with the method type.
class CLoginMethodMenuHelper : public IDrawMenuSink {
public:
    CLoginMethodMenuHelper();
    virtual ~CLoginMethodMenuHelper();

    // Prepares the menu for `parent` and remembers the owner (borrowed; a
    // later Init replaces both).
    void Init(HWND parent, CPTUIEventHandlerBase* owner);
    // False when the parent is not a window, the menu is showing or the list
    // is missing or empty.
    bool ShowMenu(const std::vector<SignInMethodEntry>* methods, POINT point, DuiLib::IScalable* scaling);
    // A first-run window going away stops being the owner.
    void Forget(CPTUIEventHandlerBase* owner) {
        if (owner_ == owner) owner_ = nullptr;
    }
    // The ids and method types of the items now in the menu.
    std::vector<std::pair<int, int>> Items() const { return items_; }

    // IDrawMenuSink
    void OnMenuCommand(int id) override;
    void OnMenuItemHover(int) override {}
    void OnMenuItemLeave(int) override {}
    void OnSubMenuOpening(int) override {}

private:
    std::unique_ptr<CSafeDrawMenu> menu_;
    CPTUIEventHandlerBase* owner_ = nullptr;
    HWND parent_ = nullptr;
    std::vector<std::pair<int, int>> items_;
};

// The process's menu helper, made on first use.
CLoginMethodMenuHelper& GetLoginMethodMenuHelper();

#pragma once

#include <windows.h>

#include <memory>

#include "Cmm/CmmString.h"
#include "menu/IDrawMenu.h"

class CPTUIEventHandlerBase;
class CSafeDrawMenu;

// A contacts menu whose commands carry a context text (the id the menu was
// opened for). The detail pane attaches one that nothing fills; the
// custom-group options menu builds on it. UI thread only.
class CSimpleContactsMenuHelper : public IDrawMenuSink {
public:
    using Text = Cmm::CStringT<wchar_t>;

    CSimpleContactsMenuHelper();
    virtual ~CSimpleContactsMenuHelper();

    // The owner window and the handler told of commands (borrowed; a later
    // Attach replaces both). The menu's look is set up on the first attach.
    void Attach(HWND owner, CPTUIEventHandlerBase* handler);

    CSafeDrawMenu* GetMenu() const { return menu_.get(); }
    const Text& GetContextText() const { return context_; }

    // IDrawMenuSink: command `id` with the context text as value (the
    // address of the text, valid during the call).
    void OnMenuCommand(int id) override;
    void OnMenuItemHover(int) override {}
    void OnMenuItemLeave(int) override {}
    void OnSubMenuOpening(int) override {}

protected:
    CPTUIEventHandlerBase* handler_ = nullptr;
    std::unique_ptr<CSafeDrawMenu> menu_;
    int state_[2] = {0, 0};
    bool initialised_ = false;
    HWND owner_ = nullptr;
    Text context_;
};

// The module's simple contacts menu helper, made on first use.
CSimpleContactsMenuHelper* GetSimpleContactsMenuHelper();

// Deletes the module's simple and custom-group menu helpers (module end).
void EndSimpleContactsMenuHelpers();

#pragma once

#include <windows.h>

#include <memory>

#include "Cmm/CmmString.h"
#include "menu/IDrawMenu.h"

class CPTUIEventHandlerBase;
class CSafeDrawMenu;
namespace DuiLib {
class CControlUI;
}

// The contacts page's own menus: the "more" menu of a channel member row in
// the detail pane and the menu under the page's add button. A chosen item
// goes to the attached handler as a command report (kind 3, the item id),
// which carries it out. One per module (GetContactsMenuHelper); UI thread
// only.
class CContactsMenuHelper : public IDrawMenuSink {
public:
    using Text = Cmm::CStringT<wchar_t>;

    CContactsMenuHelper();
    virtual ~CContactsMenuHelper();

    // The page window that owns the menus and the handler told of commands
    // (borrowed; a later Attach replaces both). Sets the menu's look.
    void Attach(HWND owner, CPTUIEventHandlerBase* handler);
    // The member menu at a screen point (logical pixels): chat and phone
    // when `fullMenu`, meet, star and the contact entries by the member's
    // state. False, nothing shown, without a live owner, with the menu open,
    // without a ready messenger or for an unknown member.
    bool ShowMemberMenu(POINT point, const Text& memberJid, bool fullMenu, DuiLib::CControlUI* anchor);
    // The add menu: add a contact, new custom group, create and join a
    // channel, the host's web page, as the account allows. False as above.
    bool ShowAddMenu(POINT point, DuiLib::CControlUI* anchor);

    // The menu (for its owner's tests and the page's key handling).
    CSafeDrawMenu* GetMenu() const { return menu_.get(); }

    // IDrawMenuSink: the item goes to the handler as command `id`.
    void OnMenuCommand(int id) override;
    void OnMenuItemHover(int) override {}
    void OnMenuItemLeave(int) override {}
    void OnSubMenuOpening(int) override {}

private:
    // What every show checks first; clears the items.
    bool BeginShow();
    void AddItem(int id, int stringId, bool enabled = true);
    void AddSeparator(int id);
    // Adds the member's meet, star and contact items.
    void AddMemberActions(const Text& jid);
    void Track(POINT point, DuiLib::CControlUI* anchor);

    std::unique_ptr<CSafeDrawMenu> menu_;
    HWND owner_ = nullptr;
    CPTUIEventHandlerBase* handler_ = nullptr;
};

// The module's contacts menu helper, made on first use.
CContactsMenuHelper* GetContactsMenuHelper();

// Deletes the module's contacts menu helpers (module end).
void EndContactsMenuHelpers();

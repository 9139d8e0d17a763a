#pragma once

#include <vector>

#include "Cmm/CmmString.h"
#include "menu/IDrawMenu.h"
#include "richedit/CKVHLayoutUI.h"

class CSafeDrawMenu;
namespace DuiLib {
class CRichEditUI;
}

// The command of the contact information's copy menu.
constexpr int CONTACT_COPY_MENU_ITEM = 94;

// The handler of contact-information rows (profile card, contact details):
// activating a telephone value dials it through the SIP-call plug-in, and a
// value's context menu offers to copy it. An owner view holds one and hands
// it to each row it makes. All handlers share one copy menu, made on first
// use; destroying any handler destroys it (the next request makes a new
// one). An e-mail row opens its own address and never reaches the handler.
// UI thread only.
class ContactInfoEventHandler : public IKVHLayoutUIEventHandler, public IDrawMenuSink {
public:
    ContactInfoEventHandler() = default;
    virtual ~ContactInfoEventHandler();
    ContactInfoEventHandler(const ContactInfoEventHandler&) = delete;
    ContactInfoEventHandler& operator=(const ContactInfoEventHandler&) = delete;

    // IKVHLayoutUIEventHandler. A telephone value (kinds 1, 2, 3, 5, 8) is
    // dialled after the shared profile card closes; other kinds do nothing.
    void OnKVHLinkActivated(CLinkRichEditUI* value, int actionKind) override;
    // Selects all of a value without selection, then opens the copy menu
    // once the right click has been handled (a deferred call).
    void OnKVHMenuRequested(CLinkRichEditUI* value) override;

    // IDrawMenuSink: item 94 copies the value the menu was opened for.
    void OnMenuCommand(int id) override;
    void OnMenuItemHover(int) override {}
    void OnMenuItemLeave(int) override {}
    void OnSubMenuOpening(int) override {}

    // The copy menu for `value` near the pointer (below its bottom-right
    // corner when the pointer is outside it); nothing while the menu shows.
    void ShowCopyMenu(CLinkRichEditUI* value);
    // Makes the shared menu when needed and fills it for `value`; false
    // without menu or paint manager.
    bool BuildCopyMenu(CLinkRichEditUI* value);
    // Copies the value of the item's data to the clipboard, as Ctrl+C would:
    // only while the chat allows copying.
    void CopyMenuText(int id);

    // The shared copy menu, null until first used.
    static CSafeDrawMenu* GetSharedMenu();

private:
    // A value this handler may still hear of (a queued menu request, the
    // menu's data) lets it know when it goes.
    void Watch(CLinkRichEditUI* value);
    bool OnValueDestroyed(void* param);

    std::vector<CLinkRichEditUI*> watched_;
};

// Dials `number` through the SIP-call plug-in: notifications 287 and 288
// first (popups that showed the number close on them). Nothing without the
// plug-in or for an empty number.
void DialContactNumber(const Cmm::CStringT<wchar_t>& number);

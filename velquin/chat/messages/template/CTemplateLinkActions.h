#pragma once

#include <memory>

#include "Cmm/CmmString.h"
#include "UIlib.h"
#include "chat/messages/template/TemplateRichText.h"
#include "menu/IDrawMenu.h"

class CMarkdownUIRichEdit;

// Commands of the template text menus.
enum TemplateMenuCommand {
    kTemplateMenuCopySelection = 1,  // 2610
    kTemplateMenuCopyLink = 2,       // 2610
    kTemplateMenuMeeting = 3,        // 2902
    kTemplateMenuCall = 4,           // 2611
};

// What an app-template message does with the mouse messages of its rich
// edits (the edits' message filter): the copy menu of a selection, the
// action of a clicked link, and the link menu with copy, meeting and call
// commands, all on the shared template menu. The message item derives from
// it and passes itself as `owner` (its paint manager is the one used; not
// owned, outlives this). UI thread only.
class CTemplateLinkActions : public DuiLib::IMessageFilterUI, public IDrawMenuSink {
public:
    explicit CTemplateLinkActions(DuiLib::CControlUI* owner) : m_linkOwner(owner) {}
    virtual ~CTemplateLinkActions();

    // WM_CONTEXTMENU on an edit is consumed (the selection menu when it has
    // a selection); the edit's link click (WM_MARKDOWN_REGISTERED_LINK, the
    // edit as wParam) acts on its active link. Always returns 0.
    LRESULT MessageHandler(UINT uMsg, WPARAM wParam, LPARAM lParam, bool& bHandled) override;

    // IDrawMenuSink: the template menu commands; other ids do nothing.
    void OnMenuCommand(int id) override;
    void OnMenuItemHover(int) override {}
    void OnMenuItemLeave(int) override {}
    void OnSubMenuOpening(int) override {}

    // The copy menu for the edit's selection, at the cursor (only when
    // copying is allowed and the menu is not showing).
    void ShowSelectionMenu(CMarkdownUIRichEdit* edit);
    // The menu of a link (meeting, call and copy entries as they apply).
    void ShowLinkMenu(const TemplateLinkRange& link);
    // What a click on `link` does, by its kind (`item` the clicked message's
    // control, may be null).
    void OnTemplateLinkClicked(const TemplateLinkRange& link, DuiLib::CControlUI* item);
    // Hands `url` to the window's shell request ("asyncop_shellexecute"),
    // which opens it through the module's one opener.
    void OpenUrlAsync(const Cmm::CStringT<wchar_t>& url);
    void CopySelectedText();
    void CopyMenuLink();
    void CallMenuNumber();
    void RequestMeetingByNumber();
    // Calls through the SIP-call plug-in when it can; else nothing.
    void CallPhoneNumber(const Cmm::CStringT<wchar_t>& number);

    const TemplateLinkRange& MenuLink() const { return m_menuLink; }
    const Cmm::CStringT<wchar_t>& MenuPhoneNumber() const { return m_menuPhoneNumber; }

protected:
    // Counts the owner in as a user of the shared menu (from its DoInit),
    // and out (before it goes).
    void HoldMarkdownMenu();
    void DropMarkdownMenu();

    int m_holdsMarkdownMenu = 0;
    TemplateLinkRange m_menuLink;
    Cmm::CStringT<wchar_t> m_menuPhoneNumber;

private:
    // Fills nothing and shows the shared menu at the cursor with this as
    // sink; false without a manager or menu.
    bool TrackMenuAtCursor();

    DuiLib::CControlUI* m_linkOwner;
    // The edit whose selection the open menu copies (it may go while the
    // menu is open: its life token tells).
    CMarkdownUIRichEdit* m_menuEdit = nullptr;
    std::weak_ptr<int> m_menuEditLife;
};

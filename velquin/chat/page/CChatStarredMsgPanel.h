#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include "Cmm/CmmString.h"
#include "UIlib.h"
#include "bases/CPTUIViewBase.h"
#include "chat/messages/CAddMessageHandler.h"
#include "chat/messages/list/CStarredMessageListHelper.h"
#include "chat/page/CChatStarredMsgController.h"
#include "menu/CSafeDrawMenu.h"

class CLinkActionItem;
class CListUIEx;
struct ChatMessageItem;

// The starred-messages page: layout 432 with its message list and the empty
// state. The item builder makes a row per starred message (replies as rows
// of their own, ordered by server time, newest at the bottom); the starred
// list helper runs the rows' menu, hover bar and keys. The panel keeps, per
// listed message, its id and row, so unstarring finds what to take away.
// View id 10014.
class CChatStarredMsgPanel : public CPTUIViewBase,
                             public DuiLib::CContainerUI,
                             public IDrawMenuSink,
                             public IAddMessageHandlerSink,
                             public ILinkActionItemSink,
                             public DuiLib::IMessageFilterUI {
public:
    using Text = Cmm::CStringT<wchar_t>;
    struct Entry {
        Text messageId;
        DuiLib::CControlUI* row = nullptr;  // in the list
        bool hidden = false;
    };
    using EntryMap = std::map<StarredMessageKey, Entry, StarredMessageKeyOrder>;

    CChatStarredMsgPanel(DuiLib::CPaintManagerUI* manager, CChatStarredMsgController* controller);
    ~CChatStarredMsgPanel() override;

    // Finds the controls, sets the empty state's texts, listens to the list,
    // sets the builder up for a starred list and attaches the list helper.
    void DoInit() override;
    // The controller is going first.
    void DetachController() { controller = nullptr; }

    // Hides the list, takes every row away and shows the empty state.
    void ClearList();
    // Lists the messages of `page` that are held locally; the others go
    // into `missing` when given. Then RefreshItemVisibility.
    void AddStarredEntries(const StarredMessageKeySet& page, StarredMessageKeySet* missing);
    // One message starred or unstarred while the page exists.
    void AddStarredMessage(const Text& sessionId, int64_t serverTime);
    void RemoveStarredMessage(const Text& sessionId, int64_t serverTime);
    // Messages of hidden sessions hidden; the page is empty when nothing but
    // hidden messages is listed (the view-more row always counts).
    void RefreshItemVisibility();
    // The view-more row at the top of the list (one at most).
    void AddViewMoreItem();
    void RemoveViewMoreItem();
    CLinkActionItem* GetViewMoreItem() const;
    // A link row was used: the view-more row loads the next page.
    void OnLinkActionClicked(CLinkActionItem* item) override;
    // Text rows (and the text replies inside thread rows) render their
    // self-mention highlight and bubble again.
    void RefreshTextItems();
    // The list's custom scale factor (percent); returns the previous one.
    int SetListScale(int percent);
    int GetListScale() const;
    // The list goes to its end after its next layout pass.
    void ScrollToEndLater();

    const EntryMap& GetEntries() const { return entries; }
    CListUIEx* GetList() const { return list; }
    DuiLib::CControlUI* GetEmptyState() const { return emptyState; }
    CAddMessageHandler* GetBuilder() const { return builder.get(); }
    CStarredMessageListHelper& GetListHelper() { return listHelper; }
    CSafeDrawMenu& GetMenu() { return menu; }

    // IAddMessageHandlerSink: the rows report to the list helper; a starred
    // list has no date dividers.
    IMessageContextMenuSink* GetMessageContextMenuSink() override;
    bool InsertDateDivider(int64_t, DuiLib::CListUI*) override { return false; }
    // IDrawMenuSink: the rows' menu acts through the list helper.
    void OnMenuCommand(int) override {}
    void OnMenuItemHover(int) override {}
    void OnMenuItemLeave(int) override {}
    void OnSubMenuOpening(int) override {}
    // The paint manager's messages: Up/Down through the rows, Ctrl+C held
    // back when copying chat content is not allowed, and link clicks of the
    // message texts.
    LRESULT MessageHandler(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) override;

    // A link of a message text was clicked (private message 0xBA98): a link
    // the host takes runs the text's own link action, unless text is
    // selected; an e-mail address opens as "mailto:" through the window; a
    // phone number clears the selection and asks for its menu ("menu").
    void OnMessageLinkClicked(DuiLib::CControlUI* control);

private:
    // The control of the list at that address, or null.
    DuiLib::CControlUI* FindListControl(WPARAM value) const;
    bool OnListNotify(void* param);
    // Lists one message; false when it cannot be found locally or gives no
    // row (the key is then fetched from the server).
    bool AddStarredItem(const StarredMessageKey& key);
    // Gives the row's menu container the starred bar's width (the bar learns
    // it the first time it is shown; at least 75 when it had to be shown).
    void ReserveHoverBarRoom(CMessageItemBase* row);
    void ConfigureBuilder();
    void AttachListHelper();
    void Hook(bool on);

    DuiLib::CPaintManagerUI* paintManager;
    CChatStarredMsgController* controller;  // clears itself when it goes
    CStarredMessageListHelper listHelper;
    CSafeDrawMenu menu;
    std::unique_ptr<CAddMessageHandler> builder;
    CListUIEx* list = nullptr;
    DuiLib::CControlUI* emptyState = nullptr;
    DuiLib::CLabelUI* tip1 = nullptr;
    DuiLib::CLabelUI* tip2 = nullptr;
    EntryMap entries;
    int scrollToEndPending = 0;
    bool hooked = false;
    bool helperAttached = false;
};

#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include "Cmm/CmmString.h"
#include "UIlib.h"
#include "bases/CPTUIViewBase.h"
#include "chat/page/CChatStarredMsgController.h"

class CAddMessageHandler;
class CLinkActionItem;
class CListUIEx;
struct ChatMessageItem;

// The starred-messages page: layout 432 with its message list and the empty
// state. It keeps, per starred message it lists, the message's id and the
// row the item builder made for it (null until the message list's rows
// come), so unstarring finds what to take away. View id 10014.
class CChatStarredMsgPanel : public CPTUIViewBase, public DuiLib::CContainerUI {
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

    // Finds the controls, sets the empty state's texts, listens to the list.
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
    void OnLinkAction(CLinkActionItem* item);
    // Text rows render their highlights again (their renderers come with
    // the message list; until then there is nothing to render).
    void RefreshTextItems() {}
    // The list's text scale (percent); returns the previous one.
    int SetListScale(int percent);
    int GetListScale() const { return listScale; }
    // The list goes to its end after its next layout pass.
    void ScrollToEndLater();

    const EntryMap& GetEntries() const { return entries; }
    CListUIEx* GetList() const { return list; }
    DuiLib::CControlUI* GetEmptyState() const { return emptyState; }

private:
    bool OnListNotify(void* param);
    // Lists one message; false when it cannot be found locally.
    bool AddStarredItem(const StarredMessageKey& key);
    void Hook(bool on);

    DuiLib::CPaintManagerUI* paintManager;
    CChatStarredMsgController* controller;  // clears itself when it goes
    std::unique_ptr<CAddMessageHandler> builder;
    CListUIEx* list = nullptr;
    DuiLib::CControlUI* emptyState = nullptr;
    DuiLib::CLabelUI* tip1 = nullptr;
    DuiLib::CLabelUI* tip2 = nullptr;
    EntryMap entries;
    int listScale = 100;
    int scrollToEndPending = 0;
    bool hooked = false;
};

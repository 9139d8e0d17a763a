#pragma once

#include <vector>

#include "Cmm/CmmString.h"
#include "bases/CPTUIControllerBase.h"

// One row of the session list.
class CChatSessionListItem {
public:
    virtual ~CChatSessionListItem() = default;
    // Whether the row stands in for another one ("<id>_substitute" rows).
    virtual bool IsSubstituteActive() { return false; }
};

class CChatListItem;

// The session list of the chat page (child 12 of the chat page
// controller). Its rows come with the chat page; until then it lists
// nothing and its refreshes do nothing.
class CChatListController : public CPTUIControllerBase {
public:
    explicit CChatListController(CPTUIControllerBase* parent = nullptr) : CPTUIControllerBase(parent, 12) {}
    ~CChatListController() override = default;
    CPTUIControllerBase* GetOrCreateChildController(int32_t) override { return nullptr; }
    // The list view; none yet (the layout then has no list pane).
    void* CreateView(DuiLib::CPaintManagerUI*) override { return nullptr; }
    void* GetView() override { return nullptr; }

    // What the chat page asks of the list (no-ops until the list's owner
    // fills them). Adds the session's row (and makes it current with
    // `select`); adds or refreshes it; removes it for `reason`; updates it by
    // update kind; empties the list; selects a row (scrolled into view with
    // `scroll`; 0 when the row is missing); whether a row exists.
    virtual CChatListItem* AddSessionItem(const Cmm::CStringT<wchar_t>& /*id*/, bool /*select*/) { return nullptr; }
    virtual CChatListItem* AddOrUpdateSessionItem(const Cmm::CStringT<wchar_t>& /*id*/) { return nullptr; }
    virtual CChatListItem* AddContactRequestSessionItem(const Cmm::CStringT<wchar_t>& /*id*/) { return nullptr; }
    virtual void RemoveSessionItem(const Cmm::CStringT<wchar_t>& /*id*/, int /*reason*/) {}
    virtual void UpdateSessionItem(const Cmm::CStringT<wchar_t>& /*id*/, int /*kind*/) {}
    virtual void ClearList() {}
    virtual int SelectSession(const Cmm::CStringT<wchar_t>& /*id*/, bool /*scroll*/) { return 0; }
    virtual bool HasSessionItem(const Cmm::CStringT<wchar_t>& /*id*/) { return false; }
    // The fixed entries: new chat (added and selected, or dropped), starred
    // messages, all files and contact requests (selected, dropped).
    virtual void AddNewChatEntry() {}
    virtual void DropNewChatEntry() {}
    virtual void SelectNewChatEntry() {}
    virtual void SelectStarredEntry() {}
    virtual void SelectAllFilesEntry() {}
    virtual void SelectContactRequestsEntry() {}
    virtual void DropContactRequestsEntry() {}
    // The contact-requests entry: re-placed when its starred state changed;
    // added when wanted, and refreshed.
    virtual void MoveContactRequestsEntry(const Cmm::CStringT<wchar_t>& /*id*/) {}
    virtual void RefreshContactRequestsEntry() {}
    // The starred-messages entry: whether it is shown, whether it is wanted,
    // adding and dropping it.
    virtual bool HasStarredEntry() { return false; }
    virtual bool StarredEntryWanted() { return false; }
    virtual void AddStarredEntry() {}
    virtual void DropStarredEntry() {}
    // The first header row of category 1..3, or null.
    virtual CChatListItem* FindCategoryHeader(int /*category*/) { return nullptr; }
    // The first-use tip at the add button of the category's header (its
    // ShowAddTip); closing the tip sets `*closedFlag`.
    virtual void ShowAddTipOnHeader(int /*category*/, int* /*closedFlag*/) {}
    // Whether a row other than a header lies in category 2 or 3.
    virtual bool HasSessionRowInCategory2Or3() { return false; }
    // Whether the list view exists and is visible.
    virtual bool IsViewVisible() { return false; }
    // The list view refreshes the presence badges of its visible rows.
    virtual void RefreshPresenceOfVisibleRows() {}
    // The channel-hint step after the page's start timer.
    virtual bool IsChannelHintTimerRunning() { return false; }
    virtual void StartChannelHintTimer(unsigned /*elapseMs*/) {}

    // Set by the page while a conversation is taken out of it (the next
    // removal opens the row then selected); the hint waits for the page's
    // start timer.
    int removalInProgress = 0;
    int channelHintPending = 1;
    // Adds the conversation with the edition's special contact, once.
    virtual void AddSpecialConversationItem() {}

    // The row keyed `key`, or null.
    virtual CChatSessionListItem* FindSessionItem(const Cmm::CStringT<wchar_t>& /*key*/) { return nullptr; }
    // The ids of every row, in list order.
    virtual void GetItemIds(std::vector<Cmm::CStringT<wchar_t>>& out) { out.clear(); }
    // Refreshes one row, and the system-notification row.
    virtual void RefreshItem(const Cmm::CStringT<wchar_t>& /*sessionId*/) {}
    virtual void RefreshSystemNotificationItem() {}
    // Refreshes: the next one rebuilds every row; one now; one after the
    // 1000 ms refresh timer.
    virtual void MarkFullRefresh() {}
    virtual void RefreshNow() {}
    virtual bool IsRefreshTimerRunning() { return false; }
    virtual void StartRefreshTimer(unsigned /*elapseMs*/) {}
    // The messenger's connection came back in `state`.
    virtual void SetConnectionState(int /*state*/) {}
};

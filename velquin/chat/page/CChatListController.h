#pragma once

#include <vector>

#include "Cmm/CmmString.h"

class CChatListItem;

// The session list of the chat page (child 12 of the chat page
// controller). Its rows come with the chat page; until then it lists
// nothing and its refreshes do nothing.
class CChatListController {
public:
    virtual ~CChatListController() = default;
    // Adds the conversation with the edition's special contact, once.
    virtual void AddSpecialConversationItem() {}

    // The row keyed `key`, or null.
    virtual CChatListItem* FindSessionItem(const Cmm::CStringT<wchar_t>& /*key*/) { return nullptr; }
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

    // What the list's panel calls; the list controller's own work fills
    // them (until then they do nothing).
    void ExpandCategory(int /*category*/) {}
    int SelectSession(const Cmm::CStringT<wchar_t>& /*id*/, bool /*scroll*/) { return 0; }
    void ActivateRow(CChatListItem* /*row*/) {}
    virtual void OnListWidthDragged(int /*width*/) {}
    virtual void OnListContainerSized() {}
};

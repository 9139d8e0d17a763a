#pragma once

#include "Cmm/CmmString.h"
#include "bases/CPTUIEventHandlerBase.h"

// What the quick-search popup asks its controller to do (the controller
// implements it). Texts are copies that live for the call.
class CSearchWindowUIEventHandler : public CPTUIEventHandlerBase {
public:
    using Text = Cmm::CStringT<wchar_t>;

    void OnViewEvent(int, int32_t, INT_PTR, BOOL*) override {}

    // A session row was used: opens its chat (or calls a room system).
    virtual void OnSessionItemClick(const Text& id, const Text& name) = 0;
    virtual void OpenContactsDetail() = 0;
    virtual void OnSearchMessagesItemClick() = 0;
    virtual void OnBrowseFilesItemClick() = 0;
    virtual void OnMoreItemClick() = 0;
    // The popup was shown (true) or hidden.
    virtual void OnPopupShown(bool shown) = 0;
    // Rebuilds the rows for `text`; true when the popup has something to show.
    virtual bool OnSearch(const Text& text) = 0;
    virtual void OnSearchHistoryItemClick(const Text& text, int kind) = 0;
    // Asks the host to forget a history entry; its answer.
    virtual bool RemoveSearchHistory(const Text& text, int kind) = 0;
};

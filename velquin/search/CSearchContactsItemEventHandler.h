#pragma once

#include "Cmm/CmmString.h"

// What a contact row of the search view reports to the search controller:
// which actions to show for the row at `index`, and its buttons. UI thread.
class CSearchContactsItemEventHandler {
public:
    using Text = Cmm::CStringT<wchar_t>;
    // The row's actions are shown (hovered or selected) or not.
    virtual void UpdateContactActions(const Text& id, int index, bool shown) = 0;
    virtual void ChatWithContact(const Text& id) = 0;
    virtual void MeetWithContact(const Text& id) = 0;
    virtual void CallContactNumber(const Text& id) = 0;
    // The row's "more" menu; `atRow` non-zero places it at the row.
    virtual void ShowContactMenu(int index, const Text& id, int atRow) = 0;
    virtual bool CanVideoCallContact(const Text& id) = 0;

protected:
    ~CSearchContactsItemEventHandler() = default;
};

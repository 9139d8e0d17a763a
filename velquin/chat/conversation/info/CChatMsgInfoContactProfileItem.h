#pragma once

#include <windows.h>

#include "Cmm/CmmString.h"
#include "chat/conversation/info/CChatMsgInfoItemBase.h"
#include "chat/conversation/info/ChatMsgInfoSinks.h"

// The contact-profile row of a one-to-one session.
class CChatMsgInfoContactProfileItem : public CChatMsgInfoItemBase {
public:
    using Text = Cmm::CStringT<wchar_t>;
    using CChatMsgInfoItemBase::CChatMsgInfoItemBase;
    // The entry (phone, e-mail, ... line) that has the focus, -1 for none.
    int FindFocusedEntry() const { return -1; }
    // Moves the focus to the next (`down`) or previous entry; past the ends
    // the key goes to the accessibility sink. Whether the row took the key.
    bool MoveFocus(bool down) {
        (void)down;
        return false;
    }
    void FillFromBuddy(const Text& id) { buddyId = id; }
    void LayoutRow() {}
    Text buddyId;
};

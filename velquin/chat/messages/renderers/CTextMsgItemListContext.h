#pragma once

#include <cstdint>
#include <map>

#include "Cmm/CmmString.h"
#include "list/IListExContext.h"

class CTextMsgItemUI;
class CListUIEx;

// What a message list keeps for its text rows: for each link (canonical
// form) the row that shows its preview card, with the time and message it
// claimed with. The list owns it (stored under "CTextMsgItemUI"); rows
// release their entries before they go.
class CTextMsgItemListContext : public IListExContext {
public:
    using Text = Cmm::CStringT<wchar_t>;
    struct Claim {
        CTextMsgItemUI* item = nullptr;  // the holder; it releases before it goes
        int64_t time = 0;                // seconds: its edited time when set, else its message time
        Text altMessageId;
    };

    // The list's context, made and stored when it has none; null without a list.
    static CTextMsgItemListContext* ForList(CListUIEx* list);

    std::map<Text, Claim> claims;
};

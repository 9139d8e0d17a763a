#pragma once

#include <vector>

#include "Cmm/CmmString.h"

namespace DuiLib {
class CControlUI;
class CListUI;
class CPaintManagerUI;
class IDialogBuilderCallback;
}  // namespace DuiLib
struct ChatMessageItem;
class IMessageContextMenuSink;

// The item builder of a message list. Until the message list's renderers
// land it builds no rows: every operation answers "nothing done" and only
// the thread mode is kept.
class CAddMessageHandler {
public:
    virtual ~CAddMessageHandler() = default;
    // Builds and inserts the row of a record; the row, or null.
    virtual DuiLib::CControlUI* AddMessage(const ChatMessageItem& /*item*/, DuiLib::CControlUI* /*list*/, int /*flag*/) {
        return nullptr;
    }
    // Removes the row of a message; non-zero when it did.
    virtual int RemoveMessage(DuiLib::CControlUI* /*list*/, const Cmm::CStringT<wchar_t>& /*messageId*/,
                              const Cmm::CStringT<wchar_t>& /*sessionId*/) {
        return 0;
    }
    virtual int RemoveAll(DuiLib::CControlUI* /*list*/) { return 0; }
    // Makes the list show exactly these messages (updated, removed, added,
    // re-sorted).
    virtual int ShowExactly(DuiLib::CControlUI* /*list*/, const std::vector<Cmm::CStringT<wchar_t>>& /*ids*/,
                            const Cmm::CStringT<wchar_t>& /*sessionId*/, int /*flag*/) {
        return 0;
    }
    // Thread mode: replies inside their thread items.
    virtual void SetThreadMode(bool enabled) { threadMode = enabled; }

    // Where the row of `item` goes in `list`; until rows are sorted, the
    // end (the start when prepending).
    virtual int FindInsertIndex(const ChatMessageItem& item, DuiLib::CListUI* list, bool prepend);
    // Asks the owner for a date divider before index `index`; whether a row
    // was inserted there.
    virtual bool InsertDateDividerIfNeeded(const ChatMessageItem& /*item*/, DuiLib::CListUI* /*list*/,
                                           int /*index*/) {
        return false;
    }

    bool threadMode = false;
    // What the row builders give every new row (borrowed; the owner's).
    DuiLib::CPaintManagerUI* paintManager = nullptr;
    DuiLib::IDialogBuilderCallback* builderCallback = nullptr;
    IMessageContextMenuSink* menuSink = nullptr;
    int headerMode = 1;
    bool showMarkUnread = true;
};

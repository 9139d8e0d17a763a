// The rows a thread shows in place of a root it cannot load.
#include <algorithm>

#include "chat/messages/CAddMessageHandler.h"
#include "chat/messages/items/CMessageNotLoadableThreadItem.h"
#include "chat/messages/list/MessageRowBuilders.h"
#include "chat/services/CChatSessionService.h"

CMessageItemBase* BuildNotLoadableThreadRow(CAddMessageHandler& handler, const ChatMessageItem& record,
                                            DuiLib::CListUI* list, bool prepend) {
    if (!GetChatSessionService() || !list) return nullptr;
    auto* row = new CMessageNotLoadableThreadItem(handler.paintManager, handler.builderCallback);
    row->SetMenuSink(handler.menuSink);
    row->SetSessionId(record.sessionId);
    row->SetMessageId(record.messageId);
    row->SetAltMessageId(record.altMessageId);
    row->SetNotLoadableKind(record.threadDeleted ? 1 : 2);
    row->SetTimeMode(handler.headerMode);
    int index = handler.FindInsertIndex(record, list, prepend);
    if (handler.InsertDateDividerIfNeeded(record, list, index)) ++index;
    if (!list->AddAt(row, std::min(index, list->GetCount()))) {
        delete row;
        return nullptr;
    }
    row->SetTimes(record.serverTime, record.sortTimeMs);
    row->SetThreadUiFlags(record.threadUiFlags);
    return row;
}

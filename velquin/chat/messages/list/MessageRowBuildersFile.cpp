// The file rows of a message list.
#include "chat/messages/CAddMessageHandler.h"
#include "chat/messages/list/MessageItemSinks.h"
#include "chat/messages/list/MessageRowBuilders.h"
#include "chat/messages/renderers/CFileTransferItemUI.h"
#include "chat/services/CChatSessionService.h"
#include "chat/services/ChatMessageItem.h"

// The list helper that takes the rows' menus also runs their file actions.
CMessageItemBase* BuildFileRow(CAddMessageHandler& handler, const ChatMessageItem& record, DuiLib::CListUI* list,
                               bool prepend) {
    if (!GetChatSessionService() || !list) return nullptr;
    auto* row = new CFileTransferItemUI(handler.paintManager, handler.builderCallback,
                                        dynamic_cast<IFileTransferItemSink*>(handler.menuSink));
    row->SetFixedHeight(60);
    // The ids first: placing the row reads its thread's times by them.
    row->SetFileData(record);
    if (!PlaceHeaderRow(handler, row, record, list, prepend)) return nullptr;
    return row;
}

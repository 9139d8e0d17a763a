// The code-snippet rows of a message list.
#include "chat/messages/CAddMessageHandler.h"
#include "chat/messages/list/MessageItemSinks.h"
#include "chat/messages/list/MessageRowBuilders.h"
#include "chat/messages/snippet/CCodeSnippetMsgItemUI.h"
#include "chat/services/CChatSessionService.h"
#include "chat/services/ChatMessageItem.h"

CMessageItemBase* BuildCodeSnippetRow(CAddMessageHandler& handler, const ChatMessageItem& record,
                                      DuiLib::CListUI* list, bool prepend) {
    if (!GetChatSessionService() || !list) return nullptr;
    ICodeSnippetMessageItemSink* sink = handler.sink ? handler.sink->GetCodeSnippetMessageItemSink()
                                                     : dynamic_cast<ICodeSnippetMessageItemSink*>(handler.menuSink);
    auto* row = new CCodeSnippetMsgItemUI(handler.paintManager, handler.builderCallback);
    row->SetSink(sink);
    // The ids first: placing the row reads its thread's times by them.
    row->SetMessageId(record.messageId);
    if (!PlaceHeaderRow(handler, row, record, list, prepend)) return nullptr;
    row->LoadSnippet(true, CCodeSnippetMsgItemUI::kSnippetNormal);
    return row;
}

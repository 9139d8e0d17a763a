// The app-template rows of a message list.
#include "chat/messages/CAddMessageHandler.h"
#include "chat/messages/list/MessageRowBuilders.h"
#include "chat/messages/template/CAppTemplateMsgItemUI.h"
#include "chat/services/CChatSessionService.h"
#include "chat/services/ChatMessageItem.h"

CMessageItemBase* BuildAppTemplateRow(CAddMessageHandler& handler, const ChatMessageItem& record,
                                      DuiLib::CListUI* list, bool prepend) {
    if (!GetChatSessionService() || !list) return nullptr;
    IMessageContextMenuSink* sink = handler.sink ? handler.sink->GetMessageContextMenuSink() : handler.menuSink;
    if (!sink) return nullptr;
    auto* row = new CAppTemplateMsgItemUI(handler.paintManager, handler.builderCallback);
    row->SetMenuSink(sink);
    row->SetMessageId(record.messageId);
    if (!PlaceHeaderRow(handler, row, record, list, prepend)) return nullptr;
    row->LoadTemplateHead();
    row->LoadTemplateBody();
    row->SetKeyboardNavigable(false);
    row->NeedUpdate();
    return row;
}

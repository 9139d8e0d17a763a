// The app-template rows of a message list.
#include "chat/messages/CAddMessageHandler.h"
#include "chat/messages/list/MessageRowBuilders.h"
#include "chat/messages/template/CAppTemplateMsgItemUI.h"
#include "chat/services/CChatSessionService.h"
#include "chat/services/ChatMessageItem.h"
#include "data/ModuleLoadTimeData.h"

namespace {

// The record shown as a text message instead (type 0), its id forgotten
// so the text row may take it.
CMessageItemBase* AddAsText(CAddMessageHandler& handler, ChatMessageItem record, DuiLib::CListUI* list,
                            bool prepend) {
    record.type = 0;
    handler.ForgetId(record.messageId);
    return handler.AddMessage(record, list, prepend);
}

}  // namespace

CMessageItemBase* BuildAppTemplateRow(CAddMessageHandler& handler, const ChatMessageItem& record,
                                      DuiLib::CListUI* list, bool prepend) {
    CChatSessionService* service = GetChatSessionService();
    if (!service || !list) return nullptr;
    if (service->IsAppMessageUnsupported(record.sessionId, record.messageId)) {
        ChatMessageItem notice = record;
        Cmm::CStringT<wchar_t> name;
        bool isMe = false;
        GetSenderDisplayName(record, name, isMe);
        notice.body.Format(ModuleTexts::kNotificationUpgradeNotice.c_str(), name.c_str());
        return AddAsText(handler, notice, list, prepend);
    }
    IMessageContextMenuSink* sink = handler.sink ? handler.sink->GetMessageContextMenuSink() : handler.menuSink;
    if (!sink) return nullptr;
    auto* row = new CAppTemplateMsgItemUI(handler.paintManager, handler.builderCallback);
    row->SetMenuSink(sink);
    row->SetMessageId(record.messageId);
    if (!PlaceHeaderRow(handler, row, record, list, prepend)) return nullptr;
    if (record.messageId.IsEmpty() || record.body.IsEmpty()) {
        handler.RemoveItem(list, row);
        return AddAsText(handler, record, list, prepend);
    }
    row->LoadTemplateHead();
    row->LoadTemplateBody();
    row->SetKeyboardNavigable(false);
    row->NeedUpdate();
    return row;
}

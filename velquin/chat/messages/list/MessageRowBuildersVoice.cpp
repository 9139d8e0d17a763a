// The voice rows of a message list.
#include "chat/messages/CAddMessageHandler.h"
#include "chat/messages/list/MessageItemSinks.h"
#include "chat/messages/list/MessageRowBuilders.h"
#include "chat/messages/renderers/CVoiceMsgItemUI.h"
#include "chat/services/CChatSessionService.h"
#include "chat/services/ChatMessageItem.h"

CMessageItemBase* BuildVoiceRow(CAddMessageHandler& handler, const ChatMessageItem& record, DuiLib::CListUI* list,
                                bool prepend) {
    if (!GetChatSessionService() || !list) return nullptr;
    IVoiceMessageItemSink* sink = handler.sink ? handler.sink->GetVoiceMessageItemSink()
                                               : dynamic_cast<IVoiceMessageItemSink*>(handler.menuSink);
    auto* row = new CVoiceMsgItemUI(handler.paintManager, handler.builderCallback, sink);
    row->SetVoiceData(record.body, record.messageId, record.voiceValue);
    if (!PlaceHeaderRow(handler, row, record, list, prepend)) return nullptr;
    row->SetVoiceFileReady(CVoiceMsgItemUI::IsRecordFileReady(record));
    row->SetSentByMe(record.isFromMe != 0);
    row->RecalcHeight();
    return row;
}

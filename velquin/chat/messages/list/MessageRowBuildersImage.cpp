// The picture rows of a message list.
#include "chat/messages/CAddMessageHandler.h"
#include "chat/messages/list/MessageItemSinks.h"
#include "chat/messages/list/MessageRowBuilders.h"
#include "chat/messages/renderers/CImageMsgItemUI.h"
#include "chat/services/ChatMessageItem.h"
#include "chat/services/MessageStates.h"

CMessageItemBase* BuildImageRow(CAddMessageHandler& handler, const ChatMessageItem& record, DuiLib::CListUI* list,
                                bool prepend) {
    IImageMessageItemSink* sink = handler.sink ? handler.sink->GetImageMessageItemSink()
                                               : dynamic_cast<IImageMessageItemSink*>(handler.menuSink);
    auto* row = new CImageMsgItemUI(handler.paintManager, handler.builderCallback, sink);
    if (!PlaceHeaderRow(handler, row, record, list, prepend)) return nullptr;
    row->SetImageData(Cmm::CStringT<wchar_t>(), record.messageId, record.localPath, false);
    if (IsFailedPictureSend(record)) {
        row->SetDisplayState(TransferState::SendFailed);
        row->UpdateDisplay();
    }
    return row;
}

bool IsFailedPictureSend(const ChatMessageItem& record) {
    return record.state == MessageState::Undelivered ||
           (record.state == MessageState::SendStopped && record.isFromMe != 0);
}

// The GIF rows of a message list.
#include "chat/messages/CAddMessageHandler.h"
#include "chat/messages/list/MessageItemSinks.h"
#include "chat/messages/list/MessageRowBuilders.h"
#include "chat/messages/renderers/CSessionGiphyMsgItemUI.h"
#include "chat/services/ChatMessageItem.h"

// A send that failed shows the failure bar (GIF state 8).
CMessageItemBase* BuildGiphyRow(CAddMessageHandler& handler, const ChatMessageItem& record, DuiLib::CListUI* list,
                                bool prepend, const Cmm::CStringT<wchar_t>&) {
    IGiphyMessageItemSink* sink = handler.sink ? handler.sink->GetGiphyMessageItemSink()
                                               : dynamic_cast<IGiphyMessageItemSink*>(handler.menuSink);
    auto* row = new CSessionGiphyMsgItemUI(handler.paintManager, handler.builderCallback, sink);
    if (!PlaceHeaderRow(handler, row, record, list, prepend)) return nullptr;
    row->SetGiphyData(record.giphyUrl, record.messageId);
    if (IsFailedPictureSend(record)) row->SetGiphyState(8);
    return row;
}

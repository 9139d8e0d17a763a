// Robot message rows: the envelope is unpacked first; a message that
// cannot be shown as a card is shown once, as a text row.
#include <tinyxml.h>

#include <memory>
#include <new>

#include "UIlib.h"
#include "chat/messages/CAddMessageHandler.h"
#include "chat/messages/list/MessageRowBuilders.h"
#include "chat/messages/robot/CRobotMsgItemUI.h"
#include "chat/messages/robot/RobotMessageXml.h"
#include "chat/services/CChatSessionService.h"
#include "chat/services/ChatMessageItem.h"

namespace {

// The record again as a text message with `text` as its body.
CMessageItemBase* AddAsText(CAddMessageHandler& handler, const ChatMessageItem& record, const Cmm::CStringT<wchar_t>& text,
                            DuiLib::CListUI* list, bool prepend) {
    ChatMessageItem changed = record;
    changed.type = 0;
    changed.body = text;
    handler.ForgetId(record.messageId);
    return handler.AddMessage(changed, list, prepend);
}

}  // namespace

CMessageItemBase* BuildRobotRow(CAddMessageHandler& handler, const ChatMessageItem& record, DuiLib::CListUI* list,
                                bool prepend) {
    if (!GetChatSessionService() || !list) return nullptr;
    Cmm::CStringT<wchar_t> document;
    int kind = 11;
    std::unique_ptr<TiXmlDocument> card;
    if (!ExtractRobotMessageXml(record.body, document, kind, card) || kind != 11)
        return AddAsText(handler, record, document, list, prepend);
    // Far from the view of a page just opened, the row makes its frame and
    // card only when it is measured after the page's first paint.
    auto* row = new (std::nothrow)
        CRobotMsgItemUI(handler.paintManager, handler.builderCallback, BuildsLightRow(handler, list, prepend));
    if (!row) return nullptr;
    row->SetMenuSink(handler.menuSink);
    if (!PlaceHeaderRow(handler, row, record, list, prepend)) return nullptr;
    if (!row->SetRobotDocument(record.messageId, std::move(card))) {
        // No empty robot row stays behind.
        list->Remove(row);
        return AddAsText(handler, record, document, list, prepend);
    }
    row->SetKeyboardNavigable(false);
    return row;
}

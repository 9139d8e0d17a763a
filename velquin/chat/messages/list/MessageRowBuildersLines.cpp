// The line rows of a message list: system lines and call lines.
#include "chat/messages/list/MessageRowBuilders.h"

CMessageItemBase* BuildSystemLineRow(CAddMessageHandler&, const ChatMessageItem&, DuiLib::CListUI*, bool) {
    return nullptr;
}
CMessageItemBase* BuildCallRow(CAddMessageHandler&, const ChatMessageItem&, DuiLib::CListUI*, bool) { return nullptr; }
CMessageItemBase* CreateIncomingCallMsgItem(DuiLib::CPaintManagerUI*, CPTUIControllerBase*) { return nullptr; }

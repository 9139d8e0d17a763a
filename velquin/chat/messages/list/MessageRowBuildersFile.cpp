// The file rows of a message list.
#include "chat/messages/list/MessageRowBuilders.h"

CMessageItemBase* BuildFileRow(CAddMessageHandler&, const ChatMessageItem&, DuiLib::CListUI*, bool) { return nullptr; }

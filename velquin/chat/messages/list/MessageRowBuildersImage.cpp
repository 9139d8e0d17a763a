// The picture rows of a message list.
#include "chat/messages/list/MessageRowBuilders.h"

CMessageItemBase* BuildImageRow(CAddMessageHandler&, const ChatMessageItem&, DuiLib::CListUI*, bool) { return nullptr; }

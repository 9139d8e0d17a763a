// The rows a thread shows in place of a root it cannot load.
#include "chat/messages/list/MessageRowBuilders.h"

CMessageItemBase* BuildNotLoadableThreadRow(CAddMessageHandler&, const ChatMessageItem&, DuiLib::CListUI*, bool) {
    return nullptr;
}

// The GIF rows of a message list.
#include "chat/messages/list/MessageRowBuilders.h"

CMessageItemBase* BuildGiphyRow(CAddMessageHandler&, const ChatMessageItem&, DuiLib::CListUI*, bool,
                                const Cmm::CStringT<wchar_t>&) {
    return nullptr;
}

// The voice rows of a message list.
#include "chat/messages/list/MessageRowBuilders.h"

CMessageItemBase* BuildVoiceRow(CAddMessageHandler&, const ChatMessageItem&, DuiLib::CListUI*, bool) { return nullptr; }

// Jumps to a message and the temporary list shown around a target.
#include "chat/conversation/panel/CChatMsgPanel.h"

int CChatMsgPanel::JumpToMessage(const ChatMessageItem& /*target*/) { return 0; }

int CChatMsgPanel::OpenTemporaryMessageList(const std::vector<ChatMessageItem>& /*records*/) { return 0; }

int CChatMsgPanel::CloseTemporaryMessageList() { return 1; }

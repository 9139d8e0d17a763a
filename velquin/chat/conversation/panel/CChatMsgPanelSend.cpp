// Sending what the compose box holds: text runs, slash commands and the pictures between them.
#include "chat/conversation/panel/CChatMsgPanel.h"

void CChatMsgPanel::SendComposedMessage() {}

bool CChatMsgPanel::RunTypedSlashCommand() { return false; }

bool CChatMsgPanel::ParseSlashCommand(WideText& /*command*/) { return false; }

void CChatMsgPanel::SendComposeContent(bool /*confirm*/) {}

void CChatMsgPanel::SendTextMessage(const WideText& /*text*/, INT_PTR /*objects*/) {}

void CChatMsgPanel::OnComposeTextChanged() {}

bool CChatMsgPanel::SendTextRun(const WideText& /*text*/, INT_PTR /*objects*/) { return false; }

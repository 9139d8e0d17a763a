// The notifications and events of the panel's controls.
#include "chat/conversation/panel/CChatMsgPanel.h"

bool CChatMsgPanel::OnNotify(void* /*param*/) { return true; }

void CChatMsgPanel::OnLinkActionClicked(CLinkActionItem* /*item*/) {}

bool CChatMsgPanel::OnSessionNameKey(void* /*param*/) { return true; }

bool CChatMsgPanel::OnHeaderHover(void* /*param*/) { return true; }

bool CChatMsgPanel::OnSessionNameFit(void* /*param*/) { return false; }

bool CChatMsgPanel::CanEditChannel() { return false; }

bool CChatMsgPanel::OnActionBarSized(void* /*param*/) { return false; }

bool CChatMsgPanel::OnEncryptionIconHover(void* /*param*/) { return true; }

bool CChatMsgPanel::OnWelcomeAreaSized(void* /*param*/) { return true; }

// The header's state and what the input area allows.
#include "chat/conversation/panel/CChatMsgPanel.h"

void CChatMsgPanel::RefreshHeader() {}

void CChatMsgPanel::UpdateSessionTitle() {}

void CChatMsgPanel::UpdateStarCheckBox() {}

void CChatMsgPanel::UpdateMemberCount() {}

void CChatMsgPanel::UpdateActionBarButtons() {}

void CChatMsgPanel::SetComposePrompt() {}

void CChatMsgPanel::RemoveNewChatComposer() {}

void CChatMsgPanel::FocusComposeBox(bool /*deferred*/) {}

bool CChatMsgPanel::IsComposeBoxFocused() { return false; }

void CChatMsgPanel::SetComposeText(const WideText& /*text*/) {}

void CChatMsgPanel::UpdateInputHandlerSwitches(bool /*enable*/) {}

bool CChatMsgPanel::IsLimitedBroadcast() { return false; }

int CChatMsgPanel::GetSessionEndToEndValue() { return 0; }

int CChatMsgPanel::MessengerSessionOperation35() { return 0; }

void CChatMsgPanel::ShowFakeInputReason1(bool /*on*/) {}

void CChatMsgPanel::ShowFakeInputReason2(bool /*on*/) {}

void CChatMsgPanel::ShowFakeInputReason3(bool /*on*/) {}

void CChatMsgPanel::ShowLimitedBroadcastNotice(bool /*inputAllowed*/) {}

CChatMsgPanel::WideText CChatMsgPanel::FindSlashCommandOwner(const WideText& /*word*/) { return WideText(); }

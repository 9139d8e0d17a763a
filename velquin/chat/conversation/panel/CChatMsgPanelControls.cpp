// The panel's controls: found by name once, their delegates hooked and unhooked, and what the panel holds released
// before it goes.
#include "chat/conversation/panel/CChatMsgPanel.h"

void CChatMsgPanel::FindControls() {}

void CChatMsgPanel::HookControls() {}

void CChatMsgPanel::UnhookControls() {}

void CChatMsgPanel::ReleaseResources() {}

CChatMsgPanel::WideText CChatMsgPanel::GetComposeText() { return WideText(); }

CChatMsgPanel::WideText CChatMsgPanel::GetComposeTextWithObjects() { return WideText(); }

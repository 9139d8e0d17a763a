// The compose area: its content, the typing notice, line breaks and screenshots placed in it.
#include "chat/conversation/panel/CChatMsgPanel.h"

int CChatMsgPanel::CountComposeObjects() { return 0; }

bool CChatMsgPanel::HasComposeContent() { return false; }

void CChatMsgPanel::GetComposerContacts(std::vector<WideText>& out) { out.clear(); }

void CChatMsgPanel::SetTypingNotifyTimer(bool /*on*/) {}

void CChatMsgPanel::SyncTypingTimeToChatList(bool /*keep*/) {}

void CChatMsgPanel::InsertComposeLineBreak() {}

void CChatMsgPanel::InsertLineBreakInFocusedComment() {}

void CChatMsgPanel::PlaceCapturedImage(HBITMAP /*bitmap*/, const WideText& /*path*/) {}

bool CChatMsgPanel::ConfirmMentionAll() { return true; }

void CChatMsgPanel::SendWave() {}

void CChatMsgPanel::ResetCharFormat() {}

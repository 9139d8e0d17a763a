// Moving through the list: the newest row, the visible rows' read marks, the up and down buttons and the jump target's
// highlight.
#include "chat/conversation/panel/CChatMsgPanel.h"

void CChatMsgPanel::KeepNewestInView() {}

void CChatMsgPanel::ScrollNewestIntoView() {}

bool CChatMsgPanel::IsMessageVisible(const WideText& /*messageId*/) { return false; }

void* CChatMsgPanel::RefreshMessageItem(const WideText& /*messageId*/) { return nullptr; }

int CChatMsgPanel::MarkVisibleMessagesRead(DuiLib::CControlUI* /*list*/) { return 0; }

CChatMsgPanel::WideText CChatMsgPanel::QueryListMessageId() { return WideText(); }

void CChatMsgPanel::PrepareListForJump() {}

CChatMessageListHelper* CChatMsgPanel::GetListHelperFor(DuiLib::CListUI* /*list*/) { return nullptr; }

void CChatMsgPanel::OnDownButton() {}

void CChatMsgPanel::OnUpButton() {}

bool CChatMsgPanel::OnUpButtonKey(void* /*param*/) { return true; }

bool CChatMsgPanel::OnDownButtonKey(void* /*param*/) { return true; }

bool CChatMsgPanel::OnFirstUnreadButtonKey(void* /*param*/) { return true; }

bool CChatMsgPanel::OnLatestButtonKey(void* /*param*/) { return true; }

bool CChatMsgPanel::OnRecentButtonKey(void* /*param*/) { return true; }

void CChatMsgPanel::SelectLastRowAfterKeyJump() {}

void CChatMsgPanel::SetJumpTarget(const ChatMessageItem& /*target*/) {}

void CChatMsgPanel::StoreJumpTarget(CMessageItemBase* /*item*/, const WideText& /*threadId*/, int64_t /*time*/) {}

void CChatMsgPanel::OnHighlightTimer() {}

void CChatMsgPanel::HighlightJumpTarget(CMessageItemBase* /*row*/) {}

void CChatMsgPanel::OnThreadItemGotNewComments(CMessageThreadItem* /*item*/, WideText /*anchorId*/,
                                               int64_t /*anchorTimeMs*/) {}

void CChatMsgPanel::LoadFlaggedMessages() {}

void CChatMsgPanel::RestartUpTextTimer() {}

void CChatMsgPanel::RestartDownTextTimer() {}

void CChatMsgPanel::RestartNewMessageHintTimer() {}

// The rows at the top of the list (loading row, load-more link, outdated-messages tip), the new-message hint and the
// list's notifications.
#include "chat/conversation/panel/CChatMsgPanel.h"

int CChatMsgPanel::ShowTopLoadingItem() { return 0; }

int CChatMsgPanel::RemoveTopLoadingItem() { return 0; }

int CChatMsgPanel::ShowTopLoadMoreLink() { return 0; }

void CChatMsgPanel::RemoveTopLoadMoreLink() {}

int CChatMsgPanel::RemoveTopOutdatedTips() { return 0; }

void CChatMsgPanel::ShowOutdatedTipsIfNeeded() {}

bool CChatMsgPanel::IsAtRetentionLimit(int64_t /*cutoffTime*/) { return false; }

int CChatMsgPanel::ShowOutdatedTipsRow() { return 0; }

void CChatMsgPanel::ReadSessionReadTime() {}

int CChatMsgPanel::FindNewMessageHintIndex() { return -1; }

int CChatMsgPanel::InsertNewMessageHint(int /*index*/) { return 0; }

void CChatMsgPanel::RemoveNewMessageHint() {}

void CChatMsgPanel::RefreshNewMessageHint(bool /*keepShown*/) {}

bool CChatMsgPanel::HasNewMessageHint() { return false; }

void CChatMsgPanel::RequestScrollToNewMessageHint(bool /*withReadMark*/) {}

void CChatMsgPanel::ScrollToNewMessageHint() {}

void CChatMsgPanel::UpdateHintAboveView() {}

void CChatMsgPanel::UpdateJumpButtons() {}

bool CChatMsgPanel::OnMessageListNotify(void* /*param*/) { return true; }

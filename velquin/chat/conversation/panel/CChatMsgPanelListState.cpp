// The list's read state, unread marks, decorations and the rows the panel writes itself.
#include "chat/conversation/panel/CChatMsgPanel.h"

int CChatMsgPanel::MarkSessionReadIfOnScreen() { return 0; }

int CChatMsgPanel::MarkReadOrRefreshUnread() { return 0; }

CMessageItemBase* CChatMsgPanel::AddLocalSystemLine(int64_t /*time*/, const WideText& /*text*/) { return nullptr; }

void CChatMsgPanel::ReloadThreadComments(const WideText& /*messageId*/) {}

void CChatMsgPanel::ToggleUnreadMark(const WideText& /*messageId*/) {}

void CChatMsgPanel::RefreshUnreadMarks(bool /*wholeList*/) {}

int CChatMsgPanel::RefreshTextItemDecorations() { return 0; }

void CChatMsgPanel::RefreshThreadItemDecorations() {}

void CChatMsgPanel::ActivateLeadingLinkAction() {}

void CChatMsgPanel::UpdatePersonalNotePlaceholder() {}

void CChatMsgPanel::PlaceStartChatIndicator() {}

void CChatMsgPanel::UpdateHiddenContentBanner(DuiLib::CListUI* /*list*/) {}

void CChatMsgPanel::AddFlaggedMessage(const ChatMessageItem& /*item*/, IHostMessage* /*message*/) {}

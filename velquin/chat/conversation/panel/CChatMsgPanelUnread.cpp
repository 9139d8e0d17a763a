// The unread and jump buttons over the list.
#include "chat/conversation/panel/CChatMsgPanel.h"

void CChatMsgPanel::UpdateUnreadJumpButton(bool /*deferred*/) {}

int CChatMsgPanel::CountRecentUnreadMarks() { return 0; }

int CChatMsgPanel::IsUnreadMarkStale(CTextMsgItemUI* /*item*/) { return 0; }

void CChatMsgPanel::SyncUnreadMarks(DuiLib::CListUI* /*list*/) {}

void CChatMsgPanel::CountUnreadOutsideView(int& above, int& below) {
    above = 0;
    below = 0;
}

int CChatMsgPanel::JumpToUnreadMessage(bool /*earliest*/) { return 0; }

int CChatMsgPanel::JumpToFlaggedMessage() { return 0; }

void CChatMsgPanel::RefreshUnreadUpDownButtons() {}

void CChatMsgPanel::JumpToFirstMarkedUnread() {}

// The header's and the toolbar's buttons, the typing labels and the list's date dividers.
#include "chat/conversation/panel/CChatMsgPanel.h"

void CChatMsgPanel::UpdateMeetButton() {}

void CChatMsgPanel::ShowMeetButtons(bool /*shown*/) {}

void CChatMsgPanel::ShowPhoneButton(bool /*shown*/) {}

void CChatMsgPanel::ShowStarCheckBox(bool /*shown*/) {}

int CChatMsgPanel::HideInputToolbar() { return 0; }

void CChatMsgPanel::ShowTypingLabels(bool /*shown*/) {}

void CChatMsgPanel::SetTypingText(const WideText& /*text*/) {}

bool CChatMsgPanel::FitLabelHeight(void* /*param*/) { return false; }

void CChatMsgPanel::RelabelDateSeparators() {}

void CChatMsgPanel::ToggleItemUnreadMark(CTextMsgItemUI* /*item*/, DuiLib::CListUI* /*list*/, bool /*delayedHide*/) {}

void CChatMsgPanel::RequestSessionSyncOnce(const WideText& /*id*/) {}

void CChatMsgPanel::RefreshPeerValue() {}

void CChatMsgPanel::RequestGroupSessionUpdate() {}

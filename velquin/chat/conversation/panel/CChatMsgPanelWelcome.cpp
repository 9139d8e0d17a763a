// The welcome of an empty conversation, the emoji-download prompt and docking.
#include "chat/conversation/panel/CChatMsgPanel.h"

void CChatMsgPanel::ShowWelcomeText(bool /*show*/) {}

void CChatMsgPanel::SetWelcomeButtonEnabled(bool /*enabled*/) {}

void CChatMsgPanel::SetRichTextWithEmoji(DuiLib::CRichEditUI* /*edit*/, const WideText& /*text*/) {}

void CChatMsgPanel::CheckEmojiForDownload(DuiLib::CListUI* /*list*/) {}

void CChatMsgPanel::OfferEmojiDownload() {}

int CChatMsgPanel::HideEmojiDownloadPrompt(bool /*remember*/) { return 0; }

void CChatMsgPanel::LayoutEmojiDownloadPrompt() {}

void CChatMsgPanel::PlaceEmojiDownloadPrompt() {}

void CChatMsgPanel::ToggleDock() {}

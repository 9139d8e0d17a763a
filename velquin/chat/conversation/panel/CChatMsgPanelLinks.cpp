// Links and mentions clicked in the conversation's messages.
#include "chat/conversation/panel/CChatMsgPanel.h"

int CChatMsgPanel::OnMessageLinkClicked(DuiLib::CRichEditUI* /*edit*/) { return 0; }

CTextMsgItemUI* CChatMsgPanel::FindTextItemForEdit(DuiLib::CRichEditUI* /*edit*/) { return nullptr; }

CTextMsgItemUI* CChatMsgPanel::FindTextItemInList(DuiLib::CListUI* /*list*/, DuiLib::CRichEditUI* /*edit*/) {
    return nullptr;
}

CChatMsgPanel::WideText CChatMsgPanel::FindMentionIdByName(CTextMsgItemUI* /*item*/, const WideText& /*name*/) {
    return WideText();
}

bool CChatMsgPanel::MatchesSessionRobotName(const WideText& /*command*/) { return false; }

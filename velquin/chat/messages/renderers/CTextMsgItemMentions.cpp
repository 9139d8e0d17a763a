// The mentions of a text row as a clicked link asks for them.
#include "chat/messages/renderers/CTextMsgItemUI.h"

CTextMsgItemUI::Text CTextMsgItemUI::MentionNameAt(long /*position*/) { return Text(); }

void CTextMsgItemUI::CollectMentionIds(std::vector<Text>& out) { out.clear(); }

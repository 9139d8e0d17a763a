// The mentions of a text row as a clicked link asks for them.
#include <algorithm>

#include "chat/messages/renderers/CTextMsgItemUI.h"
#include "chat/services/CTextMsgEmojiParser.h"

// Mentions found by name: each "@name" of the last rendering, wherever the
// shown text holds it; the span that holds `position` (its end included, as
// a selection ending on it does) names the mention.
CTextMsgItemUI::Text CTextMsgItemUI::MentionNameAt(long position) {
    DuiLib::CRichEditUI* edit = GetBodyEdit();
    if (!edit || renderInputs_.empty()) return Text();
    const Text shown(edit->GetText().GetData());
    std::vector<EmojiRange> spans;
    CTextMsgEmojiParser().FindWordsAll(shown, renderInputs_.back().mentionNames, spans);
    for (const EmojiRange& span : spans) {
        if (span.start <= position && position <= span.end && span.end > span.start + 1)
            return shown.Mid(span.start + 1, span.end - span.start - 1);
    }
    return Text();
}

void CTextMsgItemUI::CollectMentionIds(std::vector<Text>& out) {
    out.clear();
    for (const TextMsgRenderInput& input : renderInputs_) {
        out.insert(out.end(), input.mentionedIds.begin(), input.mentionedIds.end());
        for (const ChatMention& m : input.atMentions) out.push_back(m.jid);
    }
}

// Saving an in-place edit: the input's text, mentions and styles become an
// edit of the owner's message for the messenger.
#include <algorithm>

#include "chat/conversation/compose/ComposeStyleRanges.h"
#include "chat/conversation/panel/ComposeSendRuns.h"
#include "chat/messages/renderers/CTextMsgItemEditUI.h"
#include "chat/services/CChatDataManager.h"
#include "chat/services/CChatSessionService.h"
#include "chat/services/CSessionEditInputHandler.h"
#include "container/CHVWndContainer.h"
#include "host/IHostChat.h"
#include "services/MainUIServices.h"
#include "strings/ResourceStrings.h"

using Text = Cmm::CStringT<wchar_t>;

namespace {

const int kStringSaving = 10780;
// A mention of everybody is confirmed first in groups larger than this.
const int kMentionAllConfirmAbove = 999;
const int kMentionAll = 2;

Text Trimmed(Text text) {
    text.Trim();
    return text;
}

}  // namespace

// Emoji are characters of the text here (see LoadMessage): the emoji list
// stays empty, and the text is what the input shows.
void CTextMsgItemEditUI::ExtractEditedText(Text& text, std::vector<ChatEmojiRange>& emoji,
                                           std::vector<ChatMention>& atMentions) {
    emoji.clear();
    atMentions.clear();
    text = input_ ? Text(input_->GetText().GetData()) : Text();
    if (!inputHandler_) return;
    std::vector<ComposeMention> mentions;
    inputHandler_->GetMentions(mentions);
    atMentions = ToChatMentions(mentions);
    ClipMentionRanges(atMentions, text.GetLength());
}

bool CTextMsgItemEditUI::ConfirmLargeGroupMention(const std::vector<ChatMention>& atMentions) {
    CChatSessionService* service = GetChatSessionService();
    if (!service || !service->GetMessenger() || !owner_) return false;
    const Text sessionId = owner_->GetSessionId();
    for (const ChatMention& mention : atMentions) {
        if (mention.mentionKind != kMentionAll) continue;
        IHostGroup* group = service->GetGroupById(sessionId);
        const int members = group ? group->GetMemberCount() : 0;
        if (members <= kMentionAllConfirmAbove) return false;
        CChatDataManager* data = GetChatDataManager();
        if (!data) return false;
        // The confirmation comes back to the row by its message id.
        data->SetPendingDlgStrings(sessionId, owner_->GetMessageId());
        CHVWndContainer::GetInstance().ShowDlgCmd39Confirm(members);
        return true;
    }
    return false;
}

int CTextMsgItemEditUI::SaveEdit(bool confirm) {
    if (!owner_) return 0;
    Text text;
    std::vector<ChatEmojiRange> emoji;
    std::vector<ChatMention> atMentions;
    ExtractEditedText(text, emoji, atMentions);
    if (Trimmed(text).IsEmpty()) return 0;
    FontStyleMap styles;
    if (inputHandler_) {
        inputHandler_->GetFontStyles(styles);
        ClipTextStyleRanges(text, styles);
        std::vector<EmbeddedObjectSpan> spans;
        for (const ChatMention& m : atMentions) spans.push_back(EmbeddedObjectSpan{m.start, m.end});
        RemoveObjectRangesFromStyles(styles, spans);
    }
    // Soft line breaks are kept as line ends.
    text.Replace(L"\x0B", L"\r");
    CChatSessionService* service = GetChatSessionService();
    const Text sessionId = owner_->GetSessionId();
    IHostChatSession* session = service ? service->GetSession(sessionId, 0) : nullptr;
    if (!session) return 0;
    std::vector<Text> mentionedIds;
    for (const ChatMention& m : atMentions)
        if (std::find(mentionedIds.begin(), mentionedIds.end(), m.jid) == mentionedIds.end()) mentionedIds.push_back(m.jid);
    MessageEditRecord record;
    if (!service->PrepareMessageEdit(record, sessionId, text, Text(), mentionedIds, emoji, atMentions, styles))
        return 0;
    if (confirm && ConfirmLargeGroupMention(record.mentions)) return 0;
    HostEditMessageParams params;
    params.messageId = owner_->GetAltMessageId();
    params.body = record.body;
    params.emojiCollector = record.emojiCollector;
    params.mentionedJids = record.mentionedJids;
    for (const ChatMention& m : record.mentions) params.mentions.push_back(ToHostMention(m));
    ToHostFontStyles(record.fontStyles, params.fontStyles);
    params.mentionAll = record.mentionAll;
    params.sessionId = sessionId;
    // Only the first mention of everybody names the session's everybody.
    for (HostMention& m : params.mentions) {
        if (m.kind != kMentionAll || Text(m.jid).CompareNoCase(sessionId) != 0) continue;
        m.jid = Text(m.jid) + L".atall";
        break;
    }
    const int result = session->EditMessage(params);
    ShowEditError(result == 0);
    owner_->RecalcHeight();
    return result;
}

void CTextMsgItemEditUI::OnSaveClick() {
    if (SaveEdit(true) != 0) SetButtonsState(LoadResString(kStringSaving), false);
}

void CTextMsgItemEditUI::SubmitConfirmed() {
    if (!IsVisible()) return;
    if (SaveEdit(false) != 0) SetButtonsState(LoadResString(kStringSaving), false);
}

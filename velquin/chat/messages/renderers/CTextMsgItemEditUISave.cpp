// Saving an in-place edit: the input's text, mentions and styles become an
// edit of the owner's message for the messenger.
#include <algorithm>
#include <map>

#include "chat/conversation/compose/ComposeStyleRanges.h"
#include "chat/conversation/panel/ComposeObjectReader.h"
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

// The input as the compose box's send reads it: pictures of emoji become
// their code text and the positions move with them. The edit carries no
// pictures: the text on both sides of one is joined.
ComposeRun CTextMsgItemEditUI::ReadEditedRun() {
    ComposeRun joined;
    if (!input_ || !inputHandler_) return joined;
    std::map<int32_t, HBITMAP> bitmaps;
    const std::vector<ComposeSegment> segments =
        ReadComposeSegments(input_, inputHandler_.get(), Text(input_->GetText().GetData()), bitmaps);
    for (auto& bitmap : bitmaps) ::DeleteObject(bitmap.second);
    for (const ComposeSegment& segment : segments) {
        if (segment.picture) continue;
        const ComposeRun& run = segment.run;
        const int32_t offset = joined.text.GetLength();
        joined.text += run.text;
        for (ChatMention m : run.mentions) {
            m.start += offset;
            m.end += offset;
            joined.mentions.push_back(m);
        }
        for (ChatEmojiRange e : run.emoji) {
            e.start += offset;
            e.end += offset;
            joined.emoji.push_back(e);
        }
        for (const auto& kind : run.styles)
            for (StyleRange r : kind.second) joined.styles[kind.first].push_back({r.start + offset, r.end + offset});
    }
    return joined;
}

void CTextMsgItemEditUI::ExtractEditedText(Text& text, std::vector<ChatEmojiRange>& emoji,
                                           std::vector<ChatMention>& atMentions) {
    const ComposeRun run = ReadEditedRun();
    text = run.text;
    emoji = run.emoji;
    atMentions = run.mentions;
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
    const ComposeRun run = ReadEditedRun();
    Text text = run.text;
    const std::vector<ChatEmojiRange>& emoji = run.emoji;
    const std::vector<ChatMention>& atMentions = run.mentions;
    if (Trimmed(text).IsEmpty()) return 0;
    FontStyleMap styles = run.styles;
    ClipTextStyleRanges(text, styles);
    std::vector<EmbeddedObjectSpan> spans;
    for (const ChatMention& m : atMentions) spans.push_back(EmbeddedObjectSpan{m.start, m.end});
    RemoveObjectRangesFromStyles(styles, spans);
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

// A disabled save button means a save waits for the messenger's answer:
// Enter or a late confirmation then must not send the edit a second time.
bool CTextMsgItemEditUI::IsSaving() const { return saveButton_ && !saveButton_->IsEnabled(); }

void CTextMsgItemEditUI::OnSaveClick() {
    if (IsSaving()) return;
    if (SaveEdit(true) != 0) SetButtonsState(LoadResString(kStringSaving), false);
}

void CTextMsgItemEditUI::SubmitConfirmed() {
    if (!IsVisible() || IsSaving()) return;
    if (SaveEdit(false) != 0) SetButtonsState(LoadResString(kStringSaving), false);
}

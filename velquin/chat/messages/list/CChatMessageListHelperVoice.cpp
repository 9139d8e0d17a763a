// The list helper and the voice rows: playing and stopping through the chat
// UI manager, and the voice rows' notices.
#include "chat/messages/CAddMessageHandler.h"
#include "chat/messages/list/CChatMessageListHelper.h"
#include "chat/messages/renderers/CVoiceMsgItemUI.h"
#include "chat/services/CChatSessionService.h"
#include "chat/services/CChatUIManager.h"
#include "chat/services/ChatMessageItem.h"

bool CChatMessageListHelper::PlayVoiceMessage(const Text& sessionId, const Text& messageId, bool download) {
    if (!SessionMatches(sessionId)) return false;
    if (download) {
        CChatSessionService* service = GetChatSessionService();
        return service && service->DownloadVoice(sessionId, messageId) != 0;
    }
    CChatUIManager* chat = GetChatUIManagerImpl();
    if (!chat) return false;
    // The manager answers 0 both when the player started and when there was
    // nothing to play: what it now plays tells which.
    chat->PlayVoiceMessage(sessionId, messageId);
    return chat->voicePlayId != -1 && chat->voiceSessionId == sessionId && chat->voiceMessageId == messageId;
}

bool CChatMessageListHelper::StopVoiceMessage(const Text& sessionId, const Text& messageId) {
    if (!SessionMatches(sessionId)) return false;
    CChatUIManager* chat = GetChatUIManagerImpl();
    return chat && chat->StopVoiceMessage(sessionId, messageId);
}

// 306: the voice message stopped playing.
void CChatMessageListHelper::OnVoiceStopped(const Text* sessionId, const Text* messageId) {
    if (!sessionId || !messageId || !SessionMatches(*sessionId)) return;
    if (auto* row = dynamic_cast<CVoiceMsgItemUI*>(FindMessageItem(*messageId))) row->SetPlayRequested(false);
}

// 297 for a voice row: the file may have arrived, and an own message may
// have its file and duration now.
bool CChatMessageListHelper::OnVoiceMessageUpdated(CMessageItemBase* item, const ChatMessageItem& record, INT_PTR) {
    auto* row = dynamic_cast<CVoiceMsgItemUI*>(item);
    if (!row || record.type != 2) return false;
    row->SetVoiceFileReady(CVoiceMsgItemUI::IsRecordFileReady(record));
    if (row->GetMessageId() == record.messageId) row->SetVoiceData(record.body, record.messageId, record.voiceValue);
    row->SetAltMessageId(record.altMessageId);
    return true;
}

// The list helper and the voice rows: playing and stopping through the chat
// UI manager, and the voice rows' notices.
#include "chat/messages/list/CChatMessageListHelper.h"

bool CChatMessageListHelper::PlayVoiceMessage(const Text&, const Text&, bool) { return false; }

bool CChatMessageListHelper::StopVoiceMessage(const Text&, const Text&) { return false; }

void CChatMessageListHelper::OnVoiceStopped(const Text*, const Text*) {}

bool CChatMessageListHelper::OnVoiceMessageUpdated(CMessageItemBase*, const ChatMessageItem&, INT_PTR) {
    return false;
}

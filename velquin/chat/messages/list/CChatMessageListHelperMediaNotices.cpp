// The list helper and the picture and GIF rows: fetch states, GIF downloads,
// transfer records, progress and results and message updates.
#include "chat/messages/list/CChatMessageListHelper.h"

void CChatMessageListHelper::OnPictureState(const Text*, INT_PTR) {}

void CChatMessageListHelper::OnGiphyDownloaded(const GiphyDownloadEvent*) {}

bool CChatMessageListHelper::OnImageMessageUpdated(CMessageItemBase*, const ChatMessageItem&, INT_PTR) {
    return false;
}

bool CChatMessageListHelper::OnGiphyMessageUpdated(CMessageItemBase*, const ChatMessageItem&, INT_PTR) {
    return false;
}

void CChatMessageListHelper::OnImageTransferRecord(CMessageItemBase*, const ChatMessageItem&) {}

void CChatMessageListHelper::OnImageTransferProgress(CMessageItemBase*, const ChatMessageItem&, INT_PTR) {}

void CChatMessageListHelper::OnImageTransferResult(CMessageItemBase*, const ChatMessageItem&, bool) {}

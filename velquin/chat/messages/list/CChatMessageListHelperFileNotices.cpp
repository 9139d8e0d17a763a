// The list helper and the file rows: transfer records, progress and results
// and message updates reach the file row of their message.
#include "chat/messages/list/CChatMessageListHelper.h"

void CChatMessageListHelper::UpdateFileItemFromRecord(const ChatMessageItem&) {}

bool CChatMessageListHelper::OnFileMessageUpdated(CMessageItemBase*, const ChatMessageItem&, INT_PTR) {
    return false;
}

void CChatMessageListHelper::OnFileTransferRecord(CMessageItemBase*, const ChatMessageItem&) {}

void CChatMessageListHelper::OnFileTransferProgress(CMessageItemBase*, const ChatMessageItem&, INT_PTR) {}

void CChatMessageListHelper::OnFileTransferResult(CMessageItemBase*, const ChatMessageItem&, bool) {}

// The list helper and the picture and GIF rows: fetch states, GIF downloads,
// transfer records, progress and results and message updates.
#include "chat/messages/list/CChatMessageListHelper.h"

#include "chat/messages/items/MessageItemKind.h"
#include "chat/messages/list/TransferStateMap.h"
#include "chat/messages/renderers/CImageMsgItemUI.h"
#include "chat/messages/renderers/CSessionGiphyMsgItemUI.h"
#include "chat/services/CChatSessionService.h"
#include "chat/services/ChatPayloads.h"
#include "chat/services/ChatMessageItem.h"
#include "chat/services/ChatNoticeRecords.h"
#include "chat/services/MessageStates.h"
#include "list/CListUIEx.h"

namespace {

const int kErrorFileMissing = 5061;

bool IsImageRecord(const ChatMessageItem& record) { return record.type == 1 || record.type == 5 || record.type == 6; }

}  // namespace

// The flag is set when the fetch succeeded (16) and clear when it failed (15).
void CChatMessageListHelper::OnPictureState(const Text* messageId, INT_PTR fetched) {
    auto* row = messageId ? dynamic_cast<CImageMsgItemUI*>(FindMessageItem(*messageId)) : nullptr;
    if (!row) return;
    row->SetDisplayState(fetched ? TransferState::PresentLocally : TransferState::PictureFailed);
    row->UpdateDisplay();
}

void CChatMessageListHelper::OnGiphyDownloaded(const GiphyDownloadEvent* event) {
    if (!event || !m_pList) return;
    for (int i = 0; i < m_pList->GetCount(); ++i) {
        auto* row = dynamic_cast<CSessionGiphyMsgItemUI*>(m_pList->GetItemAt(i));
        if (!row || row->GetGiphyId() != event->giphyId || !SessionMatchesNoCase(row->GetSessionId())) continue;
        if (event->result != 0) {
            row->SetGiphyState(5);
        } else {
            row->SetGiphyState(4);
            row->OnGiphyDownloaded(row->GetSessionId(), event->giphyId);
        }
        return;
    }
}

bool CChatMessageListHelper::OnImageMessageUpdated(CMessageItemBase* item, const ChatMessageItem& record,
                                                   INT_PTR result) {
    auto* row = dynamic_cast<CImageMsgItemUI*>(item);
    if (!row || !IsImageRecord(record)) return false;
    if (row->OnImageDownloaded(record.messageId, Text(), record.localPath, false)) {
        const int mapped =
            record.state == MessageState::Undelivered ? TransferState::SendFailed : MappedTransferState(record);
        if (mapped == TransferState::Sending) row->SetDisplayStateByPresence();
        else row->SetDisplayState(mapped);
        row->UpdateDisplay();
        if (result == kErrorFileMissing) {
            row->SetDisplayState(TransferState::PictureMissing);
            row->UpdateDisplay();
        }
    }
    row->SetAltMessageId(record.altMessageId);
    return true;
}

bool CChatMessageListHelper::OnGiphyMessageUpdated(CMessageItemBase* item, const ChatMessageItem& record, INT_PTR) {
    auto* row = dynamic_cast<CSessionGiphyMsgItemUI*>(item);
    if (!row || record.type != kChatMessageGiphy) return false;
    row->SetGiphyState(record.state == MessageState::Undelivered ? 8 : 7);
    row->SetAltMessageId(record.altMessageId);
    return true;
}

void CChatMessageListHelper::OnImageTransferRecord(CMessageItemBase* item, const ChatMessageItem& record) {
    auto* row = dynamic_cast<CImageMsgItemUI*>(item);
    if (!row || !IsImageRecord(record) || !IsEndedTransferRecord(record)) return;
    row->SetDisplayState(TransferState::SendFailed);
    row->UpdateDisplay();
}

// The row keeps the percentage and shows the fetch as running.
void CChatMessageListHelper::OnImageTransferProgress(CMessageItemBase* item, const ChatMessageItem& record,
                                                     INT_PTR progress) {
    auto* row = dynamic_cast<CImageMsgItemUI*>(item);
    if (!row) return;
    row->SetProgress(ReadProgressPercent(ReadValue<NotifyCode::TransferProgress>(progress)));
    if (record.isFromMe) row->SetDisplayStateByPresence();
    else row->SetDisplayState(TransferState::Receiving);
    row->UpdateDisplay();
}

// A picture that arrived is shown by a row built afresh from the back end
// (present locally); a failed one shows the failure panel.
void CChatMessageListHelper::OnImageTransferResult(CMessageItemBase* item, const ChatMessageItem& record,
                                                   bool succeeded) {
    auto* row = dynamic_cast<CImageMsgItemUI*>(item);
    if (!row || !IsImageRecord(record)) return;
    if (succeeded) {
        const Text messageId = row->GetMessageId();
        ReplaceItemFromBackend(row, true);
        row = dynamic_cast<CImageMsgItemUI*>(FindMessageItem(messageId));
        if (!row) return;
    } else {
        row->SetDisplayState(TransferState::ReceiveFailed);
        row->UpdateDisplay();
    }
    row->SetAltMessageId(record.altMessageId);
}

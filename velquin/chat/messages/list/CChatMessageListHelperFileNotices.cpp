// The list helper and the file rows: transfer records, progress and results
// and message updates reach the file row of their message.
#include "chat/messages/list/CChatMessageListHelper.h"

#include <algorithm>

#include "chat/messages/items/MessageItemKind.h"
#include "chat/messages/list/TransferStateMap.h"
#include "chat/messages/renderers/CFileTransferItemUI.h"
#include "chat/services/ChatPayloads.h"
#include "chat/services/ChatMessageItem.h"
#include "chat/services/MessageStates.h"
#include "mainframe/main/CMainFrameController.h"
#include "registry/PTUIAccessors.h"

namespace {

// A transfer's end: the result code the row shows with it.
const int kTransferEndCode = 24;
// The back end reports the file as missing.
const int kErrorFileMissing = 5061;

CFileTransferItemUI* AsFileRow(CMessageItemBase* item) {
    return item && item->GetItemKind() == kMessageItemFile ? dynamic_cast<CFileTransferItemUI*>(item) : nullptr;
}

void ShowState(CFileTransferItemUI* row, int state, int errorCode) {
    row->SetErrorCode(errorCode);
    if (row->HasStatusIcon()) row->SetTransferState(state);
}

}  // namespace

void CChatMessageListHelper::UpdateFileItemFromRecord(const ChatMessageItem& record) {
    if (CFileTransferItemUI* row = AsFileRow(FindMessageItem(record.messageId))) row->SetFileData(record);
}

bool CChatMessageListHelper::OnFileMessageUpdated(CMessageItemBase* item, const ChatMessageItem& record,
                                                  INT_PTR result) {
    CFileTransferItemUI* row = AsFileRow(item);
    if (!row || record.type != kChatMessageFile) return false;
    row->SetFileData(record);
    const int state = record.state == MessageState::Undelivered   ? TransferState::SendFailed
                      : record.state == MessageState::SendStopped ? TransferState::Refused
                                                                   : MappedTransferState(record);
    ShowState(row, state, static_cast<int>(result));
    row->SetAltMessageId(record.altMessageId);
    // The user is to see what became of the file: the main window comes
    // forward when there is one.
    if (result == kErrorFileMissing) {
        if (CMainFrameController* frame = GetMainFrameController()) frame->ShowMainFrame();
    }
    return true;
}

void CChatMessageListHelper::OnFileTransferRecord(CMessageItemBase* item, const ChatMessageItem& record) {
    CFileTransferItemUI* row = AsFileRow(item);
    if (!row) return;
    if (record.type == kChatMessageFile || (IsEndedTransferRecord(record) && record.type == kChatMessageCloudFile))
        row->SetFileData(record);
}

void CChatMessageListHelper::OnFileTransferProgress(CMessageItemBase* item, const ChatMessageItem& record,
                                                    INT_PTR progress) {
    CFileTransferItemUI* row = AsFileRow(item);
    if (!row) return;
    row->SetProgress(ReadProgressPercent(ReadValue<NotifyCode::TransferProgress>(progress)));
    row->SetFileSize(static_cast<uint32_t>(std::max(record.fileSize, 0)));
    ShowState(row, record.isFromMe ? 2 : 9, 0);
    row->UpdateInfoText();
}

void CChatMessageListHelper::OnFileTransferResult(CMessageItemBase* item, const ChatMessageItem& record,
                                                  bool succeeded) {
    CFileTransferItemUI* row = AsFileRow(item);
    if (!row || record.type != kChatMessageFile) return;
    if (succeeded) {
        ReplaceItemFromBackend(row, true);
        row = AsFileRow(FindMessageItem(record.messageId));
        if (row) ShowState(row, 4, kTransferEndCode);
        return;
    }
    ShowState(row, 11, kTransferEndCode);
}

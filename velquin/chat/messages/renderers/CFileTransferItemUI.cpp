#include "chat/messages/renderers/CFileTransferItemUI.h"

CFileTransferItemUI::CFileTransferItemUI(DuiLib::CPaintManagerUI* manager, DuiLib::IDialogBuilderCallback* callback,
                                         IFileTransferItemSink* sink)
    : CMessageItemWithHeaderAndAvatar(manager, callback), sink_(sink) {}

CMessageItemBase::Text CFileTransferItemUI::GetAccessibleText() { return Text(); }

void CFileTransferItemUI::SetFileData(const ChatMessageItem&) {}

void CFileTransferItemUI::SetTransferState(int state) { transferState_ = state; }

bool CFileTransferItemUI::HasStatusIcon() const { return false; }

void CFileTransferItemUI::SetProgress(int percent) { progress_ = percent; }

void CFileTransferItemUI::UpdateInfoText() {}

#pragma once

#include "chat/messages/items/CMessageItemWithHeaderAndAvatar.h"

class IFileTransferItemSink;
struct ChatMessageItem;

// A message that carries a file (kind 5): the file card with its transfer
// state, progress and buttons. The sink (borrowed, may be null) runs the
// file actions the card asks for.
class CFileTransferItemUI : public CMessageItemWithHeaderAndAvatar {
public:
    CFileTransferItemUI(DuiLib::CPaintManagerUI* manager, DuiLib::IDialogBuilderCallback* callback,
                        IFileTransferItemSink* sink);

    int GetItemKind() override { return 5; }
    Text GetAccessibleText() override;

    // The file of the record: name, size, attachment, present locally.
    void SetFileData(const ChatMessageItem& record);
    // The transfer state (the back end's codes) and the error code that
    // came with it; SetTransferState shows the state on the card.
    void SetTransferState(int state);
    void SetErrorCode(int code) { errorCode_ = code; }
    int GetTransferState() const { return transferState_; }
    int GetErrorCode() const { return errorCode_; }
    // Whether the card's status icon was made (the card is built).
    bool HasStatusIcon() const;
    // The percentage done, shown on the progress bar.
    void SetProgress(int percent);
    int GetProgress() const { return progress_; }
    // The size and state line under the file name.
    void UpdateInfoText();

protected:
    IFileTransferItemSink* sink_;  // borrowed
    int transferState_ = 0;
    int errorCode_ = 0;
    int progress_ = 0;
};

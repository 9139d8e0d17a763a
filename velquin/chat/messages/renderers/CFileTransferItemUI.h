#pragma once

#include "chat/messages/items/CMessageItemWithHeaderAndAvatar.h"
#include "chat/services/ChatMessageItem.h"

class CFileStatusIcon;
class IFileTransferItemSink;
namespace DuiLib {
class CProgressUI;
}

// A message that carries a file (kind 5): the file card (layout 255) with
// the file's icon, name, size and transfer words, a progress bar with
// pause, resume and cancel while the file moves, and a status mark over the
// icon. What each transfer state shows is in FileTransferStates.h. The card
// moves no file itself: it asks its sink (borrowed, may be null) for file
// actions and is told states and progress by its list. UI thread only.
class CFileTransferItemUI : public CMessageItemWithHeaderAndAvatar {
public:
    CFileTransferItemUI(DuiLib::CPaintManagerUI* manager, DuiLib::IDialogBuilderCallback* callback,
                        IFileTransferItemSink* sink);
    ~CFileTransferItemUI() override;

    LPCTSTR GetClass() const override { return L"FileTransferItemUI"; }
    void DoInit() override;
    void DoEvent(DuiLib::TEventUI& event) override;
    void HoverItem(bool bHover) override;
    DuiLib::CDuiString GetAccDisplayName() override;

    int GetItemKind() override { return 5; }
    Text GetAccessibleText() override;
    Text GetMessageId() override { return messageId_; }
    Text GetSessionId() override { return sessionId_; }
    void SetSessionId(const Text& id) override { sessionId_ = id; }
    Text GetSenderId() override { return senderId_; }
    void SetSenderId(const Text& id) override;
    void ShowContextMenu(int menuKind) override;
    int GetContextMenuItemCount(int menuKind) override;
    // The user's own message that the back end holds as not delivered.
    bool IsSendFailed() override;
    bool HasLocalFile() override;
    void SetKeyboardNavigable(bool navigable) override;
    // Asks the sink to send the file again (action 6) and tells the list.
    void ResendMessage() override;
    SIZE MeasureBody() override;

    // The file of the record: ids, attachment, name, size, progress, whether
    // it is on disk, its error code and state (applied once the card is built).
    void SetFileData(const ChatMessageItem& record);
    // Shows `state` (stored with its error code first by the caller).
    void SetTransferState(int state);
    void SetErrorCode(int code) { errorCode_ = code; }
    int GetTransferState() const { return transferState_; }
    int GetErrorCode() const { return errorCode_; }
    bool HasStatusIcon() const { return statusIcon_ != nullptr; }
    // The percentage done (clamped to 0..100), shown on the bar.
    void SetProgress(int percent);
    int GetProgress() const { return progress_; }
    void SetFileSize(uint32_t size) { fileSize_ = size; }
    // The status words and the info line; the failure bar follows the send.
    void UpdateInfoText();
    void SetFileName(const Text& name);
    const Text& GetFileName() const { return fileName_; }
    // Pause and resume only with the user's file-transfer right.
    bool CanControlTransfer();
    bool IsAutoOpen() const { return autoOpen_ != 0; }

    // The card's parts (tests look at them).
    DuiLib::CControlUI* GetFileArea() const { return fileArea_; }
    DuiLib::CLabelUI* GetTipsLabel() const { return tipsLabel_; }
    DuiLib::CLabelUI* GetNameLabel() const { return nameLabel_; }
    DuiLib::CLabelUI* GetInfoLabel() const { return infoLabel_; }
    DuiLib::CProgressUI* GetProgressBar() const { return progressBar_; }
    DuiLib::CButtonUI* GetPauseButton() const { return pauseButton_; }
    DuiLib::CButtonUI* GetResumeButton() const { return resumeButton_; }
    DuiLib::CButtonUI* GetCancelButton() const { return cancelFileButton_; }
    CFileStatusIcon* GetStatusIcon() const { return statusIcon_; }

protected:
    void BuildRowBody() override;

private:
    bool OnFileAreaNotify(void* param);
    bool OnFileAreaSize(void* param);
    bool OnTipsSize(void* param);
    bool OnButtonNotify(void* param);
    void OnBodyClick();
    // False when there is no sink or it refused the request.
    bool SendAction(int action);
    // Tips: the size alone, in grey, with its width following the text.
    void ResetTips();
    void SetTips(const Text& text, bool red, bool autoWidth);
    void UpdateTipsVisibility();
    Text LinkText() const;
    Text FormattedSize() const;
    bool IsProviderFile() const { return attachment_.storageKind != 0; }

    IFileTransferItemSink* sink_;  // borrowed
    DuiLib::CContainerUI* body_ = nullptr;
    DuiLib::CContainerUI* fileArea_ = nullptr;
    DuiLib::CControlUI* fileIcon_ = nullptr;
    DuiLib::CLabelUI* nameLabel_ = nullptr;
    DuiLib::CLabelUI* infoLabel_ = nullptr;
    DuiLib::CLabelUI* tipsLabel_ = nullptr;
    DuiLib::CProgressUI* progressBar_ = nullptr;
    CFileStatusIcon* statusIcon_ = nullptr;  // owned by the file area
    DuiLib::CButtonUI* resumeButton_ = nullptr;
    DuiLib::CButtonUI* pauseButton_ = nullptr;
    DuiLib::CButtonUI* cancelFileButton_ = nullptr;
    Text sessionId_, senderId_, messageId_;
    Text fileName_;
    int transferState_ = 0;
    int errorCode_ = 0;
    int progress_ = 0;
    uint32_t fileSize_ = 0;
    bool presentLocally_ = false;
    ChatFileInfo attachment_;
    Text providerName_;
    int autoOpen_ = 0;
    Text accessibleText_;
    Text statusText_;
};

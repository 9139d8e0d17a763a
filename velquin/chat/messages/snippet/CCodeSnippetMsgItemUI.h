#pragma once

#include <cstdint>

#include "UIlib.h"
#include "chat/messages/items/CMessageItemWithHeaderAndAvatar.h"
#include "chat/popups/codesnippet/SnippetMetadata.h"

class ICodeSnippetMessageItemSink;
class IHostMessage;

// A code-snippet message (kind 12): a card with the snippet's title and
// language, the first five lines of its code, how many lines are not shown
// and a collapse button. The message's file is a zip archive holding the
// code and three renderings of it; the row downloads it, unpacks the files
// it knows next to it and fills the preview from them, showing a waiting
// area meanwhile and a failure area with a retry when that fails.
// UI thread only.
class CCodeSnippetMsgItemUI : public CMessageItemWithHeaderAndAvatar, public DuiLib::IMessageFilterUI {
public:
    // Card states: as made, shown, send failed, load failed.
    enum SnippetState { kSnippetNew = 3, kSnippetNormal = 0, kSnippetSendFailed = 4, kSnippetLoadFailed = 11 };
    // Runs while a download is awaited (ms); its expiry fails the load.
    static constexpr UINT kDownloadTimer = 153;
    static constexpr UINT kDownloadTimeoutMs = 20000;
    // Lines the preview shows.
    static constexpr int kPreviewLines = 5;

    CCodeSnippetMsgItemUI(DuiLib::CPaintManagerUI* manager, DuiLib::IDialogBuilderCallback* callback);
    // Takes off every handler the row attached.
    ~CCodeSnippetMsgItemUI() override;

    // The list helper's menu and hover sink (borrowed, may be null).
    void SetSink(ICodeSnippetMessageItemSink* sink) { sink_ = sink; }
    void SetMessageId(const Text& id) { messageId_ = id; }

    // Shows what the message's file allows: the preview once the snippet
    // files are there (unpacking the downloaded archive first), else the
    // waiting area, or the failure area in state 11. With `startDownload`
    // the archive is asked for when it is not on its way. A downloaded
    // archive that does not unpack while no download runs fails the load.
    // Nothing without a messenger, the session, the message or the ids.
    void LoadSnippet(bool startDownload, int state);
    // The whole code file to the clipboard; false when it cannot be read or
    // the clipboard cannot be opened.
    bool CopyCode();
    // Asks where to save the code file and copies it there; false when the
    // copy failed (a cancelled dialog is no failure).
    bool SaveCodeAs();
    // The snippet editor (edit mode) when its library loads, else its
    // download window.
    bool OpenInEditor();

    int GetSnippetState() const { return state_; }
    // The snippet files are there and the preview filled.
    bool IsSnippetShown() const { return shown_; }
    const Text& GetBasePath() const { return basePath_; }
    const Text& GetBaseName() const { return baseName_; }
    const Text& GetCodeExtension() const { return codeExtension_; }
    Text GetCodeFilePath() const { return basePath_ + codeExtension_; }
    const SnippetMetadata& GetMetadata() const { return metadata_; }
    DuiLib::CRichEditUI* GetPreviewEdit() const { return editor_; }
    DuiLib::CLabelUI* GetViewMoreLabel() const { return viewMore_; }
    DuiLib::CControlUI* GetWaitingArea() const { return waitingArea_; }
    DuiLib::CControlUI* GetFailureArea() const { return failureArea_; }
    DuiLib::CControlUI* GetRetryControl() const { return retryControl_; }
    DuiLib::CControlUI* GetMessageArea() const { return snippetArea_; }
    DuiLib::CControlUI* GetBody() const { return body_; }
    DuiLib::COptionUI* GetCollapseButton() const { return collapseButton_; }
    DuiLib::CLabelUI* GetTitleLabel() const { return titleLabel_; }
    DuiLib::CLabelUI* GetTypeLabel() const { return typeLabel_; }

    // Base name and code extension of an archive's file name (cleaned of
    // path and reserved characters first): "base.py.zip" gives "base" and
    // ".py"; a name with one extension has no code extension.
    static void SplitArchiveName(const Text& fileName, Text& baseName, Text& codeExtension);
    // Whether an archive entry is one of the snippet's files: a plain name
    // (no "/", "\", ":", climbing dots or device name) equal, without
    // regard to case, to the base name (of `basePath`) followed by the code
    // extension, "._properties", "._html" or "._rtf".
    static bool IsSnippetEntryName(const Text& entryName, const Text& basePath, const Text& codeExtension);
    // Extracts the snippet entries of `archivePath` into `folder`; entries
    // the archive names with a drive, a leading separator or a climbing part
    // are never extracted. False when the archive cannot be opened or the
    // folder or base path is empty (nothing is written then).
    static bool UnpackArchive(const Text& folder, const Text& archivePath, const Text& basePath,
                              const Text& codeExtension);
    // The code, "._rtf" and "._properties" files exist.
    static bool IsUnpacked(const Text& basePath, const Text& codeExtension);
    // The whole file as UTF-8 text; false when it cannot be read.
    static bool ReadCodeFile(const Text& path, Text& out);

    int GetItemKind() override { return 12; }
    Text GetAccessibleText() override;
    DuiLib::CDuiString GetAccDisplayName() override;
    Text GetMessageId() override { return messageId_; }
    Text GetSessionId() override { return sessionId_; }
    void SetSessionId(const Text& id) override { sessionId_ = id; }
    void SetSenderId(const Text& id) override;
    Text GetSenderId() override { return senderId_; }
    void ShowContextMenu(int menuKind) override;
    int GetContextMenuItemCount(int menuKind) override;
    bool IsSendFailed() override;
    bool HasLocalFile() override;
    void SetKeyboardNavigable(bool navigable) override;
    void ResendMessage() override;
    SIZE MeasureBody() override;
    void DoInit() override;
    void DoEvent(DuiLib::TEventUI& event) override;
    // Only entering the row is reported to the sink.
    void HoverItem(bool bHover) override;
    // Ctrl+Shift+C in the preview copies the whole code file.
    LRESULT MessageHandler(UINT msg, WPARAM wParam, LPARAM lParam, bool& handled) override;

protected:
    void BuildRowBody() override;
    bool OnControlNotify(void* param);
    bool OnRetryEvent(void* param);
    bool OnEditorEvent(void* param);

private:
    // The message as the host holds it; null when something is missing.
    IHostMessage* FindHostMessage() const;
    bool IsUndeliveredOwnMessage() const;
    // Steps of LoadSnippet.
    void TakeFileNames(IHostMessage* message, Text& archivePath);
    bool ShowUnpacked();
    void ShowWaitingOrFailed(bool failed);
    void RequestDownload();
    void FillFromFiles(const Text& rtfPath, const Text& baseName, const Text& propertiesPath);
    void UpdateViewMore();
    void UpdateWidths();
    void KillDownloadTimer();
    void SetAnimation(bool play);

    ICodeSnippetMessageItemSink* sink_ = nullptr;  // borrowed
    DuiLib::CControlUI* snippetArea_ = nullptr;     // "win_msg"
    DuiLib::CControlUI* mainArea_ = nullptr;        // "win_main"
    DuiLib::CContainerUI* titleRow_ = nullptr;
    DuiLib::CControlUI* body_ = nullptr;
    DuiLib::CControlUI* clickArea_ = nullptr;
    DuiLib::CControlUI* downloadPrompt_ = nullptr;
    DuiLib::CControlUI* waitingArea_ = nullptr;
    DuiLib::CControlUI* waitingAnimation_ = nullptr;
    DuiLib::CControlUI* failureArea_ = nullptr;
    DuiLib::CControlUI* retryControl_ = nullptr;
    DuiLib::CLabelUI* typeLabel_ = nullptr;
    DuiLib::CLabelUI* titleLabel_ = nullptr;
    DuiLib::COptionUI* collapseButton_ = nullptr;
    DuiLib::CRichEditUI* editor_ = nullptr;
    DuiLib::CLabelUI* viewMore_ = nullptr;
    Text sessionId_, messageId_, senderId_;
    Text basePath_, baseName_, codeExtension_;
    int state_ = kSnippetNew;
    bool shown_ = false;
    Text accessibleText_;
    SnippetMetadata metadata_;
};

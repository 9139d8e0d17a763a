#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "chat/conversation/info/CChatMsgInfoSharedMediaItem.h"
#include "chat/services/ChatMessageItem.h"

// A shared file of the conversation: name, owner and time, its transfer
// and its actions. The owner page hands it its ISharePanel (borrowed). The
// same row serves the all-files page and the shared-files window. Rows of a
// file without actions (type 7) kept by the service itself ignore clicks.
class CChatMsgInfoSharedFileItem : public CChatMsgInfoSharedMediaItem {
public:
    static constexpr UINT kLayout = 400;
    static constexpr int kHeight = 62;
    static constexpr int kUnfilledType = 100;

    // Builds the row from its layout with `manager` and `callback`. With
    // `deferBuild` the row starts without its controls (a list of thousands
    // shows a few of them): it keeps what it is filled with and builds them
    // when it is first placed in view, selected or asked for its text.
    explicit CChatMsgInfoSharedFileItem(DuiLib::CPaintManagerUI* manager = nullptr,
                                        DuiLib::IDialogBuilderCallback* callback = nullptr,
                                        ISharePanel* panel = nullptr, bool deferBuild = false);
    ~CChatMsgInfoSharedFileItem() override;

    void DoInit() override;
    // Builds the row's controls now and shows the file, its highlighted
    // words and its selection in them; a no-op once built.
    void EnsureControls();
    bool HasControls() const { return built_; }
    void DoEvent(DuiLib::TEventUI& event) override;
    void SetPos(RECT rc, bool bNeedInvalidate = true) override;
    void OnPlaceChanged() override;
    void SetManager(DuiLib::CPaintManagerUI* manager, DuiLib::CControlUI* parent, bool init = true) override;
    bool Select(bool select = true, bool triggerEvent = true) override;

    // Fills the row from the host's file object (borrowed); null does nothing.
    void SetFileMessage(void* fileObject) override;
    // Stores the name and shows it.
    void SetFileName(const Text& name);
    // The type icon, or the picture's thumbnail (requested when the host
    // has none yet).
    void UpdateFileIcon(void* fileObject);
    // "Me" or the sender's name, and ", " with the time of the file in the
    // row's conversation.
    void SetOwnerAndTime(void* fileObject);
    // The size, with the storage's name for a file kept elsewhere.
    void SetFileInfoLine(int64_t size);
    // Marks the search words in the file's name (any case): their places
    // are found and marked as below.
    void HighlightKeywords(const std::vector<Text>& terms) override;
    // Marks the [start, end) character ranges of the file's name, as the
    // search pages find them.
    void HighlightKeywords(const std::vector<std::pair<int, int>>& ranges);
    // Shows the shared-in button exactly when the file was shared in some
    // conversation; from then on hovering leaves it alone.
    void UpdateSharedInfoButton();
    Text GetOwnerName() const { return ownerDisplayName_; }
    int RunMenuCommand(int command) override;
    void FocusItem(bool movingDown) override;
    bool IsFocusInside() const override;
    bool IsActionable() const;
    // Shows or hides the downloading bar, then the hover state again.
    void ShowDownloadingBar(bool show);
    // The more menu and the shared-in menu at a screen point.
    void ShowMoreMenu(POINT point);
    void ShowSharedInMenu(POINT point);
    // The row's accessibility text: name, owner, time and size, then what
    // its shown buttons do.
    Text GetAccessibleText() const;
    DuiLib::CDuiString GetAccDisplayName() override { return GetAccessibleText().c_str(); }

    // Thumbnail hooks of the share-item part.
    void OnThumbnailLoaded() override;
    void OnThumbnailUnloaded() override;

    int GetFileType() const { return fileType_; }
    const ChatFileInfo& GetFileInfo() const { return fileInfo_; }
    bool IsHovered() const { return hovered_; }

    DuiLib::CControlUI* fileBody = nullptr;
    DuiLib::CButtonUI* fileIcon = nullptr;
    DuiLib::CRichEditUI* fileNameEdit = nullptr;
    DuiLib::CLabelUI* ownerName = nullptr;
    DuiLib::CLabelUI* timestamp = nullptr;
    DuiLib::CHorizontalLayoutUI* ownerAndTime = nullptr;
    DuiLib::CButtonUI* downloadButton = nullptr;
    DuiLib::CButtonUI* shareButton = nullptr;
    DuiLib::CButtonUI* moreButton = nullptr;
    DuiLib::CLabelUI* infoLabel = nullptr;
    DuiLib::CButtonUI* sharedInfoButton = nullptr;
    DuiLib::CControlUI* downloadingBar = nullptr;
    DuiLib::CProgressUI* progressBar = nullptr;
    DuiLib::CButtonUI* cancelButton = nullptr;
    DuiLib::CLabelUI* failedLabel = nullptr;

protected:
    // The owner list, else the parent.
    DuiLib::CControlUI* VisibilityList() const override;
    void OnDownloadStarted() override;
    void ShowTransferPercent(int percent) override;
    void OnTransferFinished(bool failed) override;
    void OpenDownloadedFile() override { OpenFile(); }

private:
    bool OnButtonNotify(void* param);
    bool OnOwnerAndTimeSize(void* param);
    bool OnInfoLabelSize(void* param);
    // The size line's label gives way to what shows beside it (shared-in
    // button, download bar, failure line), up to its own maximum width.
    void FitInfoLine();
    bool OnInfoLineSize(void* param);
    void HookControls(bool hook);
    void FindControls();
    // Placed at `rc`, whether the row would show in its list.
    bool InViewAt(const RECT& rc) const;
    void SetHovered(bool hovered);
    void ShowActionButtons(bool show);
    void OpenFile();
    void OpenFileLink();
    void CopyFileLink();
    Text FileLink() const;
    Text StorageName() const;
    void RequestThumbnailIfWanted();
    void CancelDownload();

    int fileType_ = kUnfilledType;
    ChatFileInfo fileInfo_;
    Text ownerDisplayName_;
    bool sharedInfoFixed_ = false;
    bool hovered_ = false;
    bool hooked_ = false;
    // Made with a deferred build: the manager and callback it builds with.
    DuiLib::CPaintManagerUI* builderManager_ = nullptr;
    DuiLib::IDialogBuilderCallback* builderCallback_ = nullptr;
    bool built_ = true;
};

// With a label and its paint manager: when the label is narrower than its
// text (with its text padding), the text becomes its tooltip; otherwise
// nothing changes. `control` is the control whose paint manager measures.
void ApplyTruncatedTooltip(DuiLib::CControlUI* control, DuiLib::CLabelUI* label);
// The size of the file at `path` as its folder lists it; 0 when the path
// cannot be found.
int64_t GetFileSize64(const wchar_t* path);

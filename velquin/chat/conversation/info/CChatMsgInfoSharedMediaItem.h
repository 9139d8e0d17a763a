#pragma once

#include <windows.h>

#include <cstdint>
#include <vector>

#include "Cmm/CmmString.h"
#include "chat/conversation/info/CChatMsgInfoItemBase.h"
#include "chat/conversation/info/ChatMsgInfoSinks.h"
#include "menu/CBaseShareItem.h"
#include "notification/INotifcationHandler.h"

struct ChatActionRecord;

// Commands of the shared-file rows and thumbnails: menu choices and direct
// clicks run through RunMenuCommand alike.
enum SharedItemCommand : int {
    kShareCmdAddToEmoji = 25,
    kShareCmdOpen = 52,
    kShareCmdShowInFolder = 53,
    kShareCmdCopy = 55,
    kShareCmdDelete = 56,
    kShareCmdDeleteFromSession = 57,
    kShareCmdOpenLink = 58,
    kShareCmdCopyLink = 59,
    kShareCmdDownload = 85,
};

// What the file and image rows share: the file they show (by its id; the
// host owns the file object), its download and thumbnail requests (further
// id 0 and 4 of the share-item part), the after-download flags, the file
// transfer's progress and the actions that are the same for both. The row
// listens to notification 330 (a file object changed). UI thread only.
class CChatMsgInfoSharedMediaItem : public CChatMsgInfoItemBase, public CBaseShareItem, public INotifcationHandler {
public:
    using Text = Cmm::CStringT<wchar_t>;
    static constexpr int kDownloadRequest = 0;
    static constexpr int kThumbnailRequest = 4;

    explicit CChatMsgInfoSharedMediaItem(DuiLib::CPaintManagerUI* manager = nullptr,
                                         DuiLib::IDialogBuilderCallback* callback = nullptr);
    ~CChatMsgInfoSharedMediaItem() override;

    // The owner page's file operations (borrowed; may be null).
    void SetSharePanel(ISharePanel* panel) { sharePanel = panel; }
    void SetSessionId(const Text& id) override;
    void SetFileId(const Text& id) override;
    Text GetFileId() const override { return fileId_; }
    // Fills the row from the host's file object (borrowed for the call);
    // null does nothing.
    virtual void SetFileMessage(void* fileObject);
    // A file event of the row's transfer (kind 0 running, 10 done): `record`
    // is the event's ChatActionRecord, `hostCode` the host's code with it
    // (non-zero: the transfer failed; a failure naming neither the row's
    // request nor its file changes nothing). Null does nothing. This is the
    // file row's order (record, failed); the thumbnail takes the same two the
    // other way round (failed, record), as its owners hand them, and comes
    // here.
    void UpdateTransferProgress(const void* record, int hostCode);
    // The same from a file event without its code (the transfer goes on);
    // `fileObject` is borrowed for the call and may be null.
    void UpdateTransferProgress(const void* record, void* fileObject);
    void SetShareItemState(const Text& text, int state) {
        stateText = text;
        shareState = state;
    }
    // The share time the row shows, in ms.
    int64_t GetShareTime() const { return shareTime; }
    // Whether the row lies, visible, inside its list's rectangle: only
    // then does it load its thumbnail or ask for one.
    bool IsVisibleInList() const;
    bool WantsThumbnail() override { return IsVisibleInList(); }
    // The words of a search the row's name shows marked.
    virtual void HighlightKeywords(const std::vector<Text>& terms) { highlightTerms = terms; }

    // Runs a command (see SharedItemCommand); 0 when the row handled it,
    // non-zero for ids it does not know.
    virtual int RunMenuCommand(int command);
    // The shared menu's choice.
    void OnMenuCommand(int command) override { RunMenuCommand(command); }

    // The conversations the file was shared in, as its shared-in menu lists
    // them, and whether the file is the user's own. False, with `sessions`
    // untouched, without the messenger, the user, the file or its share
    // list. Sorted, each once.
    bool CollectSharedSessions(std::vector<Text>& sessions, bool& mine) const;
    // Whether the host holds the file: downloaded to an existing local path,
    // or kept locally by the host. Refreshes the local path.
    bool IsDownloadedOrLocal();
    // Whether the host keeps the file locally (its own copy, not a download).
    bool IsLocalFile() const;
    // Asks where to save the file and starts its download there (only while
    // the file is neither downloaded nor local, and with a paint manager).
    // True when the download started; the local path is then the chosen one.
    bool SaveFileAs();
    const Text& GetFileName() const { return fileName_; }
    bool IsOpenAfterDownload() const { return openAfterDownload_; }
    bool IsShowInFolderAfterDownload() const { return showInFolderAfterDownload_; }

    // INotifcationHandler: 330 (a file id) refills a row of that file.
    void OnNotification(NotifyCode code, UINT_PTR data, INT_PTR value) override;

    ISharePanel* sharePanel = nullptr;
    Text sessionId, fileId, stateText;
    // The sender line's name (empty until the file names its sender).
    Text senderName;
    std::vector<Text> highlightTerms;
    int64_t shareTime = 0;
    // The fills, the last transfer event's host code and its file object,
    // and the number of transfer events, as the row last saw them.
    int fills = 0, progress = -1, shareState = 0;
    void* progressFile = nullptr;
    int progressUpdates = 0;

protected:
    // The list whose rectangle decides IsVisibleInList (null: none).
    virtual DuiLib::CControlUI* VisibilityList() const { return nullptr; }
    // Scrolling moves rows without placing them again: a move is a new place
    // for the row's thumbnail as much as a new layout is.
    void Move(SIZE offset, bool needInvalidate = true) override;
    // The row is somewhere else now: load or let go of its thumbnail by it.
    virtual void OnPlaceChanged() {}
    // The time of the file in the row's conversation (a one-to-one file sent
    // to the user counts by the user's own share), also kept as the
    // share-item part's number pair. A time the owner page set before the
    // first fill (the all-files page: the latest share anywhere) is kept.
    void UpdateShareTime(void* fileObject);
    // Whether the share button may show: the file service runs and the
    // account does not restrict files.
    static bool CanShareFiles();
    // Shell calls run one message later through the deferred-call window
    // and reach the module's one opener: `explorer` shows the text's
    // "/select, <path>" in a folder window, else the path opens.
    void PostShellCall(const Text& text, bool explorer);
    void RunShellCall(Text text, int explorer);
    // The file in its folder when its local path exists.
    void ShowFileInFolder();
    // CF_HDROP with "Preferred DropEffect" copy, owned by the main window;
    // only for a downloaded file.
    void CopyFileToClipboard();
    void AddToCustomEmoji();
    // Takes the file out of the row's conversation; the owner page is told
    // one message later, when the menu that ran this is done with the row.
    void DeleteFromSession(bool tellOwner);
    void TellOwnerFileRemoved(Text sessionId, Text fileId);

    // What each row shows of its transfer.
    virtual void OnDownloadStarted() {}
    virtual void ShowTransferPercent(int percent) { (void)percent; }
    virtual void OnTransferFinished(bool failed) { (void)failed; }
    // What a finished download asked for.
    virtual void OpenDownloadedFile() {}
    virtual void ShowDownloadedFile() { ShowFileInFolder(); }
    void ApplyTransfer(const ChatActionRecord& record, bool failed);
    void ClearDownloadRequest();

    bool openAfterDownload_ = false;
    bool showInFolderAfterDownload_ = false;
};

// Sizes of one picture cut to fill an icon: the part of the picture drawn
// (`source`) and where it lands in the icon (`dest`). A picture lower than
// the icon keeps its height and is centred vertically; a wider one (once
// scaled to the icon's height) is cut to its centre, a narrower one
// centred. Integer halves truncate.
struct ThumbnailCrop {
    RECT source = {};
    RECT dest = {};
};
ThumbnailCrop CropThumbnail(int imageWidth, int imageHeight, int iconWidth, int iconHeight);

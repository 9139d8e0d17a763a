#pragma once

#include <windows.h>

#include "chat/conversation/info/CChatMsgInfoSharedMediaItem.h"

class CCircleProgressUI;
class CPhotoWallElementUI;

// The control named `name` in the tree under `root` (root included), or
// null. Unlike FindSubControl it needs no paint manager: a row's controls
// are found as soon as its layout is built.
DuiLib::CControlUI* FindNamedControl(DuiLib::CControlUI* root, LPCTSTR name);

// One thumbnail of a shared image (layout 421): the picture over its
// waiting background, share and more buttons while hovered, a ring while
// it downloads and a retry button when the download failed. The image wall
// of the info panel holds them; the shared-files window and the search
// pages make their own. The file lives at the host: every action looks the
// file object up again by the thumbnail's file id. UI thread only.
class CChatMsgInfoSharedImageItem : public CChatMsgInfoSharedMediaItem {
public:
    using Text = Cmm::CStringT<wchar_t>;
    static constexpr int kDefaultWidth = 120;
    static constexpr int kDefaultHeight = 80;
    // The picture the item body shows until the thumbnail has loaded.
    static const wchar_t kWaitingImage[];

    // `manager` and `callback` (which makes the layout's custom controls)
    // are borrowed; so is `panel`, the owner page that runs the file
    // requests (null: none run).
    explicit CChatMsgInfoSharedImageItem(DuiLib::CPaintManagerUI* manager = nullptr,
                                         DuiLib::IDialogBuilderCallback* callback = nullptr,
                                         ISharePanel* panel = nullptr);
    ~CChatMsgInfoSharedImageItem() override;
    CChatMsgInfoSharedImageItem(const CChatMsgInfoSharedImageItem&) = delete;
    CChatMsgInfoSharedImageItem& operator=(const CChatMsgInfoSharedImageItem&) = delete;

    LPCTSTR GetClass() const override { return L"ChatMsgInfoSharedImageItem"; }
    LPVOID GetInterface(LPCTSTR name) override;
    void DoInit() override;
    // Gives the thumbnail up in the old paint manager before taking the new.
    void SetManager(DuiLib::CPaintManagerUI* manager, DuiLib::CControlUI* parent, bool init = true) override;
    // After the layout: loads the thumbnail while shown in its list (asks
    // the host for one when there is none yet), drops it 30 s after it left.
    void SetPos(RECT rc, bool needInvalidate = true) override;
    void OnPlaceChanged() override { ScheduleThumbnailByPlace(); }
    void SetVisible(bool visible = true) override;
    void SetInternVisible(bool visible = true) override;
    void DoEvent(DuiLib::TEventUI& event) override;
    // Hovered: the actions show (not while a download runs or failed).
    void HoverItem(bool hover) override;

    // The list whose rectangle tells whether the thumbnail is on screen
    // (borrowed; null: never on screen).
    void SetScrollParent(DuiLib::CControlUI* list) { ownerList_ = list; }
    // Fixed width and height in logical pixels; 0 and 0 mean 120 by 80.
    void SetThumbnailSize(int width, int height);
    // Fills the thumbnail from the host's file object (borrowed for the
    // call; null or a file the host no longer knows does nothing): name,
    // size, the picture to show (the local copy, else the preview, else a
    // thumbnail is asked for) and the share time.
    void SetImageMessage(void* fileObject);
    void SetFileMessage(void* fileObject) override { SetImageMessage(fileObject); }
    // A file event of the thumbnail's transfer: `hostCode` non-zero when it
    // failed, `record` the event's record (null does nothing). The shared
    // media part takes the same two in the file row's order.
    void UpdateTransferProgress(int hostCode, const void* record) {
        CChatMsgInfoSharedMediaItem::UpdateTransferProgress(record, hostCode);
    }
    // The thumbnail's commands (SharedItemCommand): 0 when handled. Open
    // and show in folder do nothing for a thumbnail without a file name.
    int RunMenuCommand(int command) override;
    // Opens the more menu at `at` (screen), filled for the file as it is now.
    void ShowMoreMenu(POINT at);
    // Shows or hides the share and more buttons (nothing while disabled).
    void ShowActions(bool show);
    // Whether the share or the more button has the keyboard focus.
    bool IsActionFocused() const;

    // What the thumbnail shows, for its owners and tests.
    DuiLib::CControlUI* GetItemBody() const { return itemBody_; }
    CPhotoWallElementUI* GetPhoto() const { return photo_; }
    DuiLib::CControlUI* GetActionsLayout() const { return imageActions_; }
    DuiLib::CButtonUI* GetShareButton() const { return shareButton_; }
    DuiLib::CButtonUI* GetMoreButton() const { return moreButton_; }
    DuiLib::CControlUI* GetDownloadFailedLayout() const { return downloadFailedLayout_; }
    DuiLib::CButtonUI* GetDownloadFailedButton() const { return downloadFailedButton_; }
    DuiLib::CControlUI* GetDownloadingLayout() const { return downloadingLayout_; }
    CCircleProgressUI* GetProgress() const { return progress_; }

protected:
    DuiLib::CControlUI* VisibilityList() const override { return ownerList_; }
    void OnThumbnailLoaded() override;
    void OnThumbnailUnloaded() override;
    // The transfer as the thumbnail shows it: the ring, then the retry
    // button on failure; a finished download opens or shows the picture
    // when the user asked for that.
    void OnDownloadStarted() override;
    void ShowTransferPercent(int percent) override;
    void OnTransferFinished(bool failed) override;
    void OpenDownloadedFile() override { OpenImage(); }
    void ShowDownloadedFile() override { ShowImageInFolder(); }

private:
    void FindControls();
    bool OnButtonNotify(void* param);
    void OnHover(bool entered);
    void ScheduleThumbnailByPlace();
    void RequestThumbnailWhenWanted();
    // Through the chat page's "asyncop_shellexecute" to the module's opener.
    void OpenImage();
    void ShowImageInFolder();
    void CopyImage();
    HWND PaintWindow() const;

    CPhotoWallElementUI* photo_ = nullptr;
    DuiLib::CControlUI* itemBody_ = nullptr;
    DuiLib::CControlUI* imageActions_ = nullptr;
    DuiLib::CButtonUI* shareButton_ = nullptr;
    DuiLib::CButtonUI* moreButton_ = nullptr;
    DuiLib::CControlUI* downloadFailedLayout_ = nullptr;
    DuiLib::CButtonUI* downloadFailedButton_ = nullptr;
    DuiLib::CControlUI* downloadingLayout_ = nullptr;
    CCircleProgressUI* progress_ = nullptr;
    DuiLib::CControlUI* ownerList_ = nullptr;
    SIZE photoSize_ = {0, 0};
    bool hooked_ = false;
};

// What a shared-image thumbnail does: hover and clicks, its menu and
// commands, and the download it starts.
#include "chat/conversation/info/CChatMsgInfoSharedImageItem.h"

#include "chat/conversation/info/SharedFileActions.h"
#include "chat/page/AsyncShellRequest.h"
#include "chat/services/ChatFileHelpers.h"
#include "chat/services/ChatMessageActions.h"
#include "controls/CCircleProgressUI.h"
#include "controls/ControlUtils.h"
#include "host/HostServices.h"
#include "menu/CSafeDrawMenu.h"
#include "registry/PTUIAccessors.h"
#include "strings/ResourceStrings.h"
#include "utils/UIWindowUtils.h"

namespace {

const int kDownloadText = 10628;
const int kOpenText = 32329;
const int kShowInFolderText = 31095;
const int kCopyText = 2610;
const int kAddToEmojiText = 10676;
const int kDeleteText = 2609;
const int kSeparatorId = 4001;

}  // namespace

void CChatMsgInfoSharedImageItem::DoEvent(DuiLib::TEventUI& event) {
    switch (event.Type) {
    case DuiLib::UIEVENT_MOUSEENTER:
        // Any other item's menu goes when the pointer comes here.
        if (CSafeDrawMenu* menu = GetShareMenu())
            if (menu->IsVisible()) CloseShareMenu();
        break;
    case DuiLib::UIEVENT_BUTTONUP:
        if (IsEnabled() && ::PtInRect(&m_rcItem, event.ptMouse) && !IsDoubleClickTooFast()) RunMenuCommand(kShareCmdOpen);
        return;
    default: break;
    }
    CChatMsgInfoSharedMediaItem::DoEvent(event);
}

void CChatMsgInfoSharedImageItem::HoverItem(bool hover) {
    CChatMsgInfoSharedMediaItem::HoverItem(hover);
    // The paint manager keeps the thumbnail hovered while the pointer is on
    // one of its buttons.
    if (IsEnabled()) OnHover(hover);
}

void CChatMsgInfoSharedImageItem::OnHover(bool entered) {
    if (!entered) {
        SetControlVisible(imageActions_, false);
        return;
    }
    if (!downloadFailedLayout_ || !downloadingLayout_ || downloadFailedLayout_->IsVisible() ||
        downloadingLayout_->IsVisible())
        return;
    ShowActions(true);
}

void CChatMsgInfoSharedImageItem::ShowActions(bool show) {
    if (!IsEnabled()) return;
    SetControlVisible(imageActions_, show);
    SetControlVisible(shareButton_, show && CanShareFiles());
}

bool CChatMsgInfoSharedImageItem::IsActionFocused() const {
    return (shareButton_ && shareButton_->IsFocused()) || (moreButton_ && moreButton_->IsFocused());
}

bool CChatMsgInfoSharedImageItem::OnButtonNotify(void* param) {
    auto* msg = static_cast<DuiLib::TNotifyUI*>(param);
    if (!msg || msg->sType != DUI_MSGTYPE_CLICK) return true;
    if (msg->pSender == shareButton_) {
        if (sharePanel) sharePanel->ShareFile(fileId_);
    } else if (msg->pSender == moreButton_) {
        POINT at = {0, 0};
        if (GetControlAnchorPoint(&at, moreButton_, false)) ShowMoreMenu(at);
    } else if (msg->pSender == downloadFailedButton_) {
        RunMenuCommand(kShareCmdShowInFolder);
    }
    return true;
}

void CChatMsgInfoSharedImageItem::ShowMoreMenu(POINT at) {
    CSafeDrawMenu* menu = GetShareMenu();
    if (fileId_.IsEmpty() || !menu || menu->IsVisible()) return;
    menu->RemoveAllItems();
    auto add = [menu](int id, int text) {
        menu->AddItem(id, LoadResString(text).c_str(), nullptr, -1, -1, false, 32, 0, L"", L"");
    };
    add(kShareCmdDownload, kDownloadText);
    if (RefreshLocalFile()) {
        add(kShareCmdOpen, kOpenText);
        add(kShareCmdShowInFolder, kShowInFolderText);
        add(kShareCmdCopy, kCopyText);
    }
    menu->AddItem(kSeparatorId, L"", nullptr, -1, -1, true, 9, 0, L"", L"");
    add(kShareCmdAddToEmoji, kAddToEmojiText);
    if (CanManageSharedFile(fileId_, sessionId_))
        add(sessionId_.IsEmpty() ? kShareCmdDelete : kShareCmdDeleteFromSession, kDeleteText);
    HWND window = PaintWindow();
    if (!window) return;
    menu->CreateMenuWindow(window);
    menu->sink = this;
    menu->Show(window, at, false, true, 0, false, false, nullptr);
}

int CChatMsgInfoSharedImageItem::RunMenuCommand(int command) {
    switch (command) {
    case kShareCmdOpen:
        if (IsDownloadedOrLocal())
            OpenImage();
        else if (SaveFileAs())
            openAfterDownload_ = true;
        return 0;
    case kShareCmdShowInFolder:
    case kShareCmdDownload:
        if (IsDownloadedOrLocal())
            ShowImageInFolder();
        else if (SaveFileAs())
            showInFolderAfterDownload_ = true;
        return 0;
    case kShareCmdCopy: CopyImage(); return 0;
    // The file stays listed until the host's file event removes it.
    case kShareCmdDeleteFromSession: DeleteFromSession(false); return 0;
    case kShareCmdOpenLink:
    case kShareCmdCopyLink: return 1;
    default: return CChatMsgInfoSharedMediaItem::RunMenuCommand(command);
    }
}

void CChatMsgInfoSharedImageItem::OpenImage() {
    // The opener takes the path from here: it checks it again and refuses
    // what may not be opened.
    if (IsExecutableOrUnnamed() || localPath_.IsEmpty() ||
        ::GetFileAttributesW(localPath_.c_str()) == INVALID_FILE_ATTRIBUTES)
        return;
    PostShellRequest(paintManager_, localPath_, kShellRequestOpen);
}

void CChatMsgInfoSharedImageItem::ShowImageInFolder() {
    // Without a name the thumbnail was never given its file.
    if (fileName_.IsEmpty() || localPath_.IsEmpty() ||
        ::GetFileAttributesW(localPath_.c_str()) == INVALID_FILE_ATTRIBUTES)
        return;
    PostShellRequest(paintManager_, Text(L"/select, ") + localPath_, kShellRequestShowInFolder);
}

void CChatMsgInfoSharedImageItem::CopyImage() {
    ImageFileRecord record;
    record.owner = PaintWindow();
    record.path = localPath_;
    CopyImageFileToClipboard(record);
    // The kept path may be old (a downloaded copy may have moved since, its
    // old file still there): the host's path of a downloaded copy is copied
    // once more, over what the kept one put there.
    if (!RefreshLocalFile() || IsLocalFile()) return;
    record.path = localPath_;
    CopyImageFileToClipboard(record);
}

void CChatMsgInfoSharedImageItem::OnDownloadStarted() {
    if (progress_) progress_->SetProgress(0);
    SetControlVisible(imageActions_, false);
    SetControlVisible(downloadFailedLayout_, false);
    SetControlVisible(downloadingLayout_, true);
}

void CChatMsgInfoSharedImageItem::ShowTransferPercent(int percent) {
    if (progress_) progress_->SetProgress(percent);
}

void CChatMsgInfoSharedImageItem::OnTransferFinished(bool failed) {
    if (failed) SetControlVisible(imageActions_, false);
    SetControlVisible(downloadFailedLayout_, failed);
    SetControlVisible(downloadingLayout_, false);
}

// The shared-file row's clicks, commands, menus and transfers.
#include <vector>

#include "chat/conversation/info/CChatMsgInfoSharedFileItem.h"
#include "chat/page/CFileShareChannelMenu.h"
#include "chat/services/CChatSessionService.h"
#include "chat/services/ChatFileHelpers.h"
#include "controls/ControlUtils.h"
#include "host/IHVPTAppAPI.h"
#include "menu/CSafeDrawMenu.h"
#include "ptui/CHVPTUI.h"
#include "registry/PTUIAccessors.h"
#include "services/MainUIServices.h"
#include "strings/ResourceStrings.h"
#include "utils/OpenableFileTypes.h"
#include "utils/UIWindowUtils.h"

namespace {

constexpr int kLinkPage = 5;
constexpr int kMenuSeparator = 5000;
constexpr int kMenuItemHeight = 32;

void AddMenuItem(CSafeDrawMenu& menu, int id, const Cmm::CStringT<wchar_t>& text) {
    menu.AddItem(id, text.c_str(), nullptr, 0, -1, false, kMenuItemHeight, 0, L"", L"");
}

}  // namespace

// Mouse and buttons.

void CChatMsgInfoSharedFileItem::DoEvent(DuiLib::TEventUI& event) {
    switch (event.Type) {
    case DuiLib::UIEVENT_MOUSEENTER:
        if (CSafeDrawMenu* menu = GetShareMenu()) {
            if (menu->IsVisible()) CloseShareMenu();
        }
        SetHovered(true);
        break;
    case DuiLib::UIEVENT_MOUSELEAVE: {
        // Moving onto one of the row's own buttons is not leaving the row.
        const RECT pos = GetPos();
        if (!::PtInRect(&pos, event.ptMouse)) SetHovered(false);
        break;
    }
    case DuiLib::UIEVENT_BUTTONUP:
        if (IsActionable() && !IsDoubleClickTooFast())
            RunMenuCommand(fileInfo_.storageKind != 0 ? kShareCmdOpenLink : kShareCmdOpen);
        break;
    default: break;
    }
    CChatMsgInfoSharedMediaItem::DoEvent(event);
}

bool CChatMsgInfoSharedFileItem::OnButtonNotify(void* param) {
    auto* msg = static_cast<DuiLib::TNotifyUI*>(param);
    if (!msg || msg->sType != L"click" || !IsActionable()) return true;
    DuiLib::CControlUI* sender = msg->pSender;
    POINT anchor = {};
    if (sender == downloadButton) {
        if (IsDownloadedOrLocal()) {
            ShowFileInFolder();
        } else {
            showInFolderAfterDownload_ = true;
            if (!SaveFileAs()) showInFolderAfterDownload_ = false;
        }
    } else if (sender == shareButton) {
        if (sharePanel) sharePanel->ShareFile(fileId_);
    } else if (sender == moreButton) {
        if (GetControlAnchorPoint(&anchor, moreButton, false)) ShowMoreMenu(anchor);
    } else if (sender == sharedInfoButton) {
        if (GetControlAnchorPoint(&anchor, sharedInfoButton, false)) ShowSharedInMenu(anchor);
    } else if (sender == cancelButton) {
        CancelDownload();
    } else if (sender == fileIcon) {
        if (!IsDoubleClickTooFast()) RunMenuCommand(kShareCmdOpen);
    }
    return true;
}

void CChatMsgInfoSharedFileItem::CancelDownload() {
    if (!sharePanel || !sharePanel->CancelFileRequest(GetTextAt(kDownloadRequest), fileId_)) return;
    ClearDownloadRequest();
    ShowDownloadingBar(false);
}

// Commands.

int CChatMsgInfoSharedFileItem::RunMenuCommand(int command) {
    switch (command) {
    case kShareCmdOpen:
        if (IsDownloadedOrLocal()) {
            OpenFile();
        } else {
            openAfterDownload_ = true;
            if (!SaveFileAs()) openAfterDownload_ = false;
        }
        return 0;
    case kShareCmdShowInFolder:
        RefreshLocalFile();
        ShowFileInFolder();
        return 0;
    case kShareCmdOpenLink: OpenFileLink(); return 0;
    case kShareCmdCopyLink: CopyFileLink(); return 0;
    default: return CChatMsgInfoSharedMediaItem::RunMenuCommand(command);
    }
}

void CChatMsgInfoSharedFileItem::OpenFile() {
    if (IsOpenableFileExtension(fileName_) && !localPath_.IsEmpty() &&
        ::GetFileAttributesW(localPath_.c_str()) != INVALID_FILE_ATTRIBUTES) {
        PostShellCall(localPath_, false);
        return;
    }
    ShowFileInFolder();
}

CChatMsgInfoSharedFileItem::Text CChatMsgInfoSharedFileItem::FileLink() const {
    return fileInfo_.linkUrl.IsEmpty() ? fileInfo_.extraB : fileInfo_.linkUrl;
}

void CChatMsgInfoSharedFileItem::OpenFileLink() {
    // The link is the service's text: only a web page may reach the browser.
    const Text link = FileLink();
    IHVPTAppAPI* host = GetHostAppAPI();
    if (link.IsEmpty() || !host || !CHVPTUI::IsWebAddress(link)) return;
    host->OpenWebPage(kLinkPage, link);
}

void CChatMsgInfoSharedFileItem::CopyFileLink() {
    // The clipboard is the main window's while the text goes in; the copy
    // closes it again.
    const Text link = FileLink();
    if (!link.IsEmpty() && ::OpenClipboard(GetMainFrameHwnd())) CopyTextToClipboard(link);
}

// Menus.

void CChatMsgInfoSharedFileItem::ShowMoreMenu(POINT point) {
    CSafeDrawMenu* menu = GetShareMenu();
    if (fileId_.IsEmpty() || !menu || menu->IsVisible()) return;
    menu->RemoveAllItems();
    const bool external = fileInfo_.storageKind != 0;
    if (!external) {
        AddMenuItem(*menu, kShareCmdOpen, LoadResString(31006));
    } else {
        const Text storage = StorageName();
        Text open;
        open.Format(LoadResString(15323).c_str(), storage.IsEmpty() ? LoadResString(15331).c_str() : storage.c_str());
        AddMenuItem(*menu, kShareCmdOpenLink, open);
    }
    if (!external && RefreshLocalFile()) {
        AddMenuItem(*menu, kShareCmdShowInFolder, LoadResString(31095));
        AddMenuItem(*menu, kShareCmdCopy, LoadResString(2610));
    }
    if (external) AddMenuItem(*menu, kShareCmdCopyLink, LoadResString(10803));
    const bool manage = CanManageSharedFile(fileId_, sessionId_);
    const bool image = IsImageFileById(fileId_);
    if ((manage && !sessionId_.IsEmpty()) || image) {
        menu->AddItem(kMenuSeparator, L"", nullptr, 0, -1, true, 9, 0, L"", L"");
        if (image && !external) AddMenuItem(*menu, kShareCmdAddToEmoji, LoadResString(10676));
    }
    if (manage)
        AddMenuItem(*menu, sessionId_.IsEmpty() ? kShareCmdDelete : kShareCmdDeleteFromSession, LoadResString(2609));
    if (!paintManager_) return;
    HWND owner = paintManager_->GetPaintWindow();
    menu->CreateMenuWindow(owner);
    menu->sink = this;
    menu->Show(owner, point, false, true, 0, false, false, nullptr);
}

void CChatMsgInfoSharedFileItem::ShowSharedInMenu(POINT point) {
    CFileShareChannelMenu* menu = CFileShareChannelMenu::Instance();
    if (!paintManager_ || !menu || fileId_.IsEmpty()) return;
    menu->ShowForFile(paintManager_->GetPaintWindow(), fileId_, point, paintManager_->GetScaleFactor());
}

// Transfers.

// A transfer shows in the row's controls: a row not built yet builds them.
void CChatMsgInfoSharedFileItem::OnDownloadStarted() {
    EnsureControls();
    if (progressBar) progressBar->SetValue(0);
    ShowDownloadingBar(true);
    if (failedLabel) failedLabel->SetVisible(false);
    FitInfoLine();
}

void CChatMsgInfoSharedFileItem::ShowTransferPercent(int percent) {
    EnsureControls();
    if (!progressBar) return;
    if (downloadingBar && !downloadingBar->IsVisible()) ShowDownloadingBar(true);
    progressBar->SetValue(percent);
}

void CChatMsgInfoSharedFileItem::OnTransferFinished(bool failed) {
    EnsureControls();
    ShowDownloadingBar(false);
    if (failed && failedLabel) failedLabel->SetVisible(true);
    FitInfoLine();
}

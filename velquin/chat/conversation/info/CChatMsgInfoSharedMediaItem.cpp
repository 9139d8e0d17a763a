// The part of the shared-file rows and thumbnails that does not depend on
// how they look: the file's requests, its transfer and the common actions.
#include "chat/conversation/info/CChatMsgInfoSharedMediaItem.h"

#include <algorithm>
#include <vector>

#include "chat/conversation/info/SharedFileActions.h"
#include "chat/services/ChatPayloads.h"
#include "chat/services/CChatDataManager.h"
#include "chat/services/ChatFileHelpers.h"
#include "chat/services/ChatMessageActions.h"
#include "chat/services/FileEventKinds.h"
#include "container/CHVWndContainer.h"
#include "host/HostServices.h"
#include "host/IQumoMessenger.h"
#include "invoke/CMethodInvokeManager.h"
#include "invoke/MethodInvoke.h"
#include "notification/CNotificationCenter.h"
#include "registry/PTUIAccessors.h"
#include "services/MainUIServices.h"
#include "shell/ExternalOpener.h"
#include "sinks/MessengerRecords.h"

namespace {

bool SameText(const Cmm::CStringT<wchar_t>& a, const Cmm::CStringT<wchar_t>& b) {
    return a.CompareNoCase(b.c_str()) == 0;
}

}  // namespace

CChatMsgInfoSharedMediaItem::CChatMsgInfoSharedMediaItem(DuiLib::CPaintManagerUI* manager,
                                                         DuiLib::IDialogBuilderCallback* callback)
    : CChatMsgInfoItemBase(manager, callback), CBaseShareItem(0) {
    paintManager_ = manager;
    CNotificationCenter::GetInstance().Subscribe(NotifyCode::FileObjectChanged, this);
}

CChatMsgInfoSharedMediaItem::~CChatMsgInfoSharedMediaItem() {
    // Calls posted for this row (shell calls, the owner's removal notice)
    // must not reach it once it is gone.
    DropMethodInvokes(dynamic_cast<const void*>(this));
}

void CChatMsgInfoSharedMediaItem::SetSessionId(const Text& id) {
    sessionId = id;
    CBaseShareItem::SetSessionId(id);
}

void CChatMsgInfoSharedMediaItem::SetFileId(const Text& id) {
    fileId = id;
    CBaseShareItem::SetFileId(id);
}

void CChatMsgInfoSharedMediaItem::SetFileMessage(void* fileObject) {
    if (!fileObject) return;
    ++fills;
    IHVFileObjectProvider* files = GetHostAppAPISlot22();
    if (!files) return;
    Text name;
    if (files->GetFileObjectName(fileObject, name)) fileName_ = name;
    localPath_ = files->GetFileObjectLocalPath(fileObject);
}

void CChatMsgInfoSharedMediaItem::OnNotification(NotifyCode code, UINT_PTR data, INT_PTR value) {
    if (code != NotifyCode::FileObjectChanged) return;
    const Text* changed = ReadRecord<NotifyCode::FileObjectChanged>(data, value);
    if (!changed || fileId_.IsEmpty() || !SameText(*changed, fileId_)) return;
    void* file = GetHostFileObjectById(fileId_);
    SetFileMessage(file);
    ReleaseHostFileObject(file);
}

bool CChatMsgInfoSharedMediaItem::IsDownloadedOrLocal() { return RefreshLocalFile() || IsLocalFile(); }

bool CChatMsgInfoSharedMediaItem::IsLocalFile() const {
    IHVFileObjectProvider* files = GetHostAppAPISlot22();
    void* file = files && !fileId_.IsEmpty() ? GetHostFileObjectById(fileId_) : nullptr;
    const bool local = file && files->IsFileObjectLocal(file) == 1;
    ReleaseHostFileObject(file);
    return local;
}

bool CChatMsgInfoSharedMediaItem::SaveFileAs() {
    if (!paintManager_ || IsDownloadedOrLocal()) return false;
    Text requestId, path;
    if (!SaveSharedFileAs(paintManager_->GetPaintWindow(), sharePanel, fileId_, fileName_, requestId, &path))
        return false;
    SetTextAt(requestId, kDownloadRequest);
    localPath_ = path;
    OnDownloadStarted();
    return true;
}

void CChatMsgInfoSharedMediaItem::UpdateShareTime(void* fileObject) {
    if (shareTime == 0) shareTime = GetFileShareTime(fileObject, sessionId_);
    SetNumberPair(static_cast<int32_t>(shareTime & 0xFFFFFFFF), static_cast<int32_t>(shareTime >> 32));
}

bool CChatMsgInfoSharedMediaItem::CanShareFiles() {
    CChatDataManager* data = GetChatDataManager();
    return data && data->IsFileServiceState1() && !data->IsFileRestricted();
}

void CChatMsgInfoSharedMediaItem::Move(SIZE offset, bool needInvalidate) {
    CChatMsgInfoItemBase::Move(offset, needInvalidate);
    OnPlaceChanged();
}

bool CChatMsgInfoSharedMediaItem::IsVisibleInList() const {
    DuiLib::CControlUI* list = VisibilityList();
    if (!list || !IsVisible()) return false;
    const RECT row = GetPos(), area = list->GetPos();
    RECT both = {};
    return ::IntersectRect(&both, &row, &area) != FALSE;
}

// Transfers.

void CChatMsgInfoSharedMediaItem::UpdateTransferProgress(const void* record, int hostCode) {
    progress = hostCode;
    if (record) ApplyTransfer(*static_cast<const ChatActionRecord*>(record), hostCode != 0);
}

void CChatMsgInfoSharedMediaItem::UpdateTransferProgress(const void* record, void* fileObject) {
    progressFile = fileObject;
    ++progressUpdates;
    if (record) ApplyTransfer(*static_cast<const ChatActionRecord*>(record), false);
}

void CChatMsgInfoSharedMediaItem::ApplyTransfer(const ChatActionRecord& record, bool failed) {
    // Only a download's events (running, done) move the row; they name the
    // request (second) and the file (third).
    if (record.kind != FileEventKind::TransferProgress && record.kind != FileEventKind::TransferDone) return;
    const Text& requestId = record.second;
    Text current = GetTextAt(kDownloadRequest);
    if (current.IsEmpty() && !fileId_.IsEmpty() && SameText(record.third, fileId_)) {
        current = requestId;
        SetTextAt(current, kDownloadRequest);
    }
    if (failed) {
        // Only a failure of this row's request or file is the row's.
        const bool mine = (!current.IsEmpty() && SameText(requestId, current)) ||
                          (!fileId_.IsEmpty() && SameText(record.third, fileId_));
        if (!mine) return;
        if (sharePanel && sharePanel->CancelFileRequest(current, fileId_)) ClearDownloadRequest();
        OnTransferFinished(true);
        return;
    }
    const int percent = std::min(std::max(record.a, 0), 100);
    ShowTransferPercent(percent);
    if (percent != 100 || record.kind != FileEventKind::TransferDone || current.IsEmpty() ||
        !SameText(requestId, current))
        return;
    // The host now holds the downloaded copy: its path is the one to show.
    RefreshLocalFile();
    if (showInFolderAfterDownload_) {
        showInFolderAfterDownload_ = false;
        ShowDownloadedFile();
    } else if (openAfterDownload_) {
        openAfterDownload_ = false;
        OpenDownloadedFile();
    }
    OnTransferFinished(false);
}

void CChatMsgInfoSharedMediaItem::ClearDownloadRequest() {
    SetTextAt(Text(), kDownloadRequest);
    openAfterDownload_ = false;
    showInFolderAfterDownload_ = false;
}

// Commands.

int CChatMsgInfoSharedMediaItem::RunMenuCommand(int command) {
    switch (command) {
    case kShareCmdAddToEmoji: AddToCustomEmoji(); return 0;
    case kShareCmdCopy: CopyFileToClipboard(); return 0;
    case kShareCmdDelete:
        if (!fileId_.IsEmpty() && paintManager_)
            CHVWndContainer::GetInstance().ShowDlgCmd18Confirm(paintManager_->GetPaintWindow(), fileId_, 0);
        return 0;
    case kShareCmdDeleteFromSession: DeleteFromSession(true); return 0;
    default: return 1;
    }
}

void CChatMsgInfoSharedMediaItem::PostShellCall(const Text& text, bool explorer) {
    HWND window = GetMethodInvokeWnd();
    if (!window || text.IsEmpty()) return;
    PostMethodInvoke(window, NewMethodInvoke<Text, int>(static_cast<CChatMsgInfoSharedMediaItem*>(this),
                                                         &CChatMsgInfoSharedMediaItem::RunShellCall, text,
                                                         explorer ? 1 : 0));
}

void CChatMsgInfoSharedMediaItem::RunShellCall(Text text, int explorer) {
    // The opener checks the path and quotes it; nothing is added here.
    if (explorer) ShowInFolderFromText(text);
    else OpenLocalPath(text);
}

void CChatMsgInfoSharedMediaItem::ShowFileInFolder() {
    if (localPath_.IsEmpty() || ::GetFileAttributesW(localPath_.c_str()) == INVALID_FILE_ATTRIBUTES) return;
    Text parameters;
    parameters.Format(L"/select, %s", localPath_.c_str());
    PostShellCall(parameters, true);
}

void CChatMsgInfoSharedMediaItem::CopyFileToClipboard() {
    if (!RefreshLocalFile()) return;
    CopyFilePathToClipboard(localPath_, GetMainFrameHwnd());
}

void CChatMsgInfoSharedMediaItem::AddToCustomEmoji() {
    if (!fileId_.IsEmpty()) AddSharedFileToCustomEmoji(fileId_, sessionId_);
}

void CChatMsgInfoSharedMediaItem::DeleteFromSession(bool tellOwner) {
    if (fileId_.IsEmpty() || !RemoveSharedFileFromSession(fileId_, sessionId_) || !tellOwner || !sharePanel) return;
    HWND window = GetMethodInvokeWnd();
    if (!window) return;
    PostMethodInvoke(window, NewMethodInvoke<Text, Text>(static_cast<CChatMsgInfoSharedMediaItem*>(this),
                                                         &CChatMsgInfoSharedMediaItem::TellOwnerFileRemoved,
                                                         sessionId_, fileId_));
}

void CChatMsgInfoSharedMediaItem::TellOwnerFileRemoved(Text session, Text file) {
    // The owner drops this row: nothing of it may be used after the call.
    if (ISharePanel* panel = sharePanel) panel->OnFileRemovedFromSession(session, file);
}

// The shared-in conversations.

bool CChatMsgInfoSharedMediaItem::CollectSharedSessions(std::vector<Text>& sessions, bool& mine) const {
    return ::CollectSharedSessions(fileId_, sessions, mine);
}

// Thumbnails.

ThumbnailCrop CropThumbnail(int w, int h, int W, int H) {
    ThumbnailCrop crop;
    crop.source = RECT{0, 0, w, h};
    crop.dest = RECT{0, 0, W, H};
    float scale = 1.0f;
    if (h < H) {
        crop.dest.top = (H - h) / 2;
        crop.dest.bottom = (H + h) / 2;
    } else if (H > 0) {
        scale = static_cast<float>(h) / static_cast<float>(H);
    }
    const int sw = static_cast<int>(static_cast<float>(w) / scale);
    if (sw < W) {
        crop.dest.left = (W - sw) / 2;
        crop.dest.right = (sw + W) / 2;
    } else {
        crop.source.left = static_cast<int>(scale * static_cast<float>((sw - W) / 2));
        crop.source.right = static_cast<int>(scale * static_cast<float>((W + sw) / 2));
    }
    return crop;
}

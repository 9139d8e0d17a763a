// Dropped and pasted files, pictures copied into the session's folder, screenshots and the files held while a new chat
// is composed.
#include <shellapi.h>

#include <set>
#include <vector>

#include "Cmm/CmmTime.h"
#include "chat/conversation/panel/CChatMsgPanel.h"
#include "chat/conversation/panel/FileSendRules.h"
#include "chat/conversation/panel/ImageSendRules.h"
#include "chat/page/CChatMsgController.h"
#include "chat/services/CChatDataManager.h"
#include "chat/services/CChatSessionService.h"
#include "chat/services/ChatFileHelpers.h"
#include "chat/services/ChatTextFormat.h"
#include "container/CHVWndContainer.h"
#include "controls/CBuddySelectBoxUI.h"
#include "host/IQumoMessenger.h"
#include "registry/PTUIAccessors.h"
#include "services/MainUIServices.h"
#include "strings/ResourceStrings.h"

namespace {

using Text = CChatMsgPanel::WideText;

bool ReadWholeFile(const Text& path, std::vector<uint8_t>& bytes) {
    const int64_t size = ReadableFileSize(path);
    if (size < 0 || size > kMaxImageCopyBytes) return false;
    HANDLE file = ::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    bytes.resize(static_cast<size_t>(size));
    DWORD read = 0;
    const bool ok = size == 0 || (::ReadFile(file, bytes.data(), static_cast<DWORD>(size), &read, nullptr) &&
                                  read == static_cast<DWORD>(size));
    ::CloseHandle(file);
    return ok;
}

Text SessionFolder(const Text& sessionId) {
    ns_qumo_messager::IQumoMessenger* messenger = GetHostMessenger();
    return messenger ? messenger->GetSessionDataFolder(sessionId) : Text();
}

// A dropped path at its full length (no cut at MAX_PATH).
Text DroppedPath(HDROP drop, UINT index) {
    const UINT length = ::DragQueryFileW(drop, index, nullptr, 0);
    if (length == 0) return Text();
    std::vector<wchar_t> buffer(length + 1, L'\0');
    ::DragQueryFileW(drop, index, buffer.data(), length + 1);
    return Text(buffer.data());
}

}  // namespace

CChatMsgPanel::WideText CChatMsgPanel::SendImageFile(const WideText& path, const WideText& threadId) {
    const int kind = ImageKindOfPath(path);
    if (kind == 0) return WideText();
    WideText copy;
    int reason = 0;
    if (!CopyToSessionFolder(path, copy, reason)) return WideText();
    return SendFileOfKind(copy, kind, 0, threadId, false);
}

// An image file the controller hands over goes as a picture of its kind,
// outside any thread.
void CChatMsgPanel::SendImage(const WideText& path, int /*value*/) { SendImageFile(path, WideText()); }

int CChatMsgPanel::TrySendImageFile(const WideText& path, int& reason, const WideText& threadId) {
    if (path.IsEmpty()) return 1;
    if (!IsImageFile(path)) return 0;
    const int kind = ImageKindOfPath(path);
    WideText copy;
    if (kind == 0 || !CopyToSessionFolder(path, copy, reason)) return 0;
    SendFileOfKind(copy, kind, 0, threadId, true);
    return 1;
}

bool CChatMsgPanel::CopyToSessionFolder(const WideText& source, WideText& copy, int& reason) {
    if (IsHostSlot23Pending(source.c_str())) {
        reason = 2;
        return false;
    }
    const WideText folder = SessionFolder(sessionId);
    if (folder.IsEmpty()) return false;
    ChatText target = folder + L"\\" + FileNameOfPath(source);
    MakeUniqueFileName(target);
    const int64_t size = ReadableFileSize(source);
    if (size < 0) return false;
    if (size > kMaxImageCopyBytes) {
        reason = 1;
        return false;
    }
    if (!::CopyFileW(source.c_str(), target.c_str(), TRUE)) return false;
    copy = target;
    return true;
}

// Only end-to-end sessions carry a preview. A picture at or above the limit
// is shrunk as a JPEG round by round; each round must make it smaller and
// the rounds are bounded, else the message goes without a preview.
bool CChatMsgPanel::PrepareImagePreview(int kind, const WideText& path, std::vector<uint8_t>& bytes) {
    bytes.clear();
    if (GetSessionEndToEndValue() == 0 || kind == 6) return false;
    const WideText folder = SessionFolder(sessionId);
    if (folder.IsEmpty()) return false;
    int64_t size = ReadableFileSize(path);
    if (size < 0) return false;
    if (size < kMaxPreviewBytes) return ReadWholeFile(path, bytes);
    const WideText target = folder + L"\\" + NewFileGuidText() + L".jpg";
    if (!::CopyFileW(path.c_str(), target.c_str(), FALSE)) return false;
    SIZE previous = {LONG_MAX, LONG_MAX};
    for (int round = 0; round < kMaxPreviewRounds && size >= kMaxPreviewBytes; ++round) {
        SIZE now = {0, 0};
        if (!SavePictureAsJpeg(target, target, 70, PreviewShrinkFactor(size), &now)) break;
        if (now.cx >= previous.cx && now.cy >= previous.cy) break;
        previous = now;
        size = ReadableFileSize(target);
    }
    const bool done = size >= 0 && size < kMaxPreviewBytes && ReadWholeFile(target, bytes);
    if (!done) bytes.clear();
    return done;
}

void CChatMsgPanel::SendPendingFiles() {
    bool blocked = false;
    for (const WideText& path : pendingFiles) {
        if (IsFileTypeBlocked(path)) {
            blocked = true;
            continue;
        }
        int reason = 0;
        if (!TrySendImageFile(path, reason, WideText())) CheckAndSendFile(path, WideText());
    }
    if (blocked) ShowFileSendTip(kStringCannotSendType, 2, 3000);
    const bool sendText = sendTextAfterFiles != 0;
    pendingFiles.clear();
    sendTextAfterFiles = 0;
    if (sendText) SendComposedMessage();
}

void CChatMsgPanel::OnDropFiles(HDROP drop, bool& handled) {
    handled = false;
    CHVWndContainer::GetInstance().HideInputPopups();
    CChatDataManager* data = GetChatDataManager();
    CChatMsgController* controller = GetMsgController();
    if (!drop || !data || !controller || !GetManager()) return;
    CommitNewChatRecipients();
    const bool newChat = IsNewChatMode() != 0;
    if (data->GetAppValueA() != 0) return;
    if (CChatSessionService* service = GetChatSessionService()) {
        if (!service->IsChatAllowed(sessionId)) return;
        if (service->IsInGroupType61(sessionId)) {
            ShowFileSendTip(kStringImagesNotAllowed, 1, 3000);
            return;
        }
    }
    const UINT count = ::DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
    if (count > static_cast<UINT>(kMaxFilesPerSend)) {
        ::DragFinish(drop);
        ShowFileSendTip(kStringTooManyFiles, 1, 0);
        handled = true;
        return;
    }
    POINT point = {0, 0};
    ::DragQueryPoint(drop, &point);
    const WideText threadId = controller->GetThreadIdAtPoint(point);
    bool blocked = false;
    for (UINT i = 0; i < count; ++i) {
        WideText path = DroppedPath(drop, i);
        if (path.IsEmpty()) continue;
        if (IsFileTypeBlocked(path)) {
            blocked = true;
            continue;
        }
        if (path.Right(4).CompareNoCase(L".lnk") == 0) {
            const WideText target = ResolveShortcutTarget(path);
            if (!target.IsEmpty()) path = target;
        }
        const DWORD attributes = ::GetFileAttributesW(path.c_str());
        if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY)) continue;
        if (newChat) {
            pendingFiles.push_back(path);
            continue;
        }
        const int kind = ImageKindOfPath(path);
        WideText copy;
        int reason = 0;
        if (kind != 0 && IsImageFile(path) && CopyToSessionFolder(path, copy, reason)) {
            SendFileOfKind(copy, kind, 0, threadId, true);
        } else {
            CheckAndSendFile(path, threadId);
        }
    }
    if (blocked) ShowFileSendTip(kStringCannotSendType, 2, 3000);
    ::DragFinish(drop);
    handled = true;
}

int CChatMsgPanel::CommitNewChatRecipients() {
    CChatMsgController* controller = GetMsgController();
    if (!controller) return 0;
    if (!controller->isNewChat) return 1;
    if (!recipientBox) return 0;
    std::set<WideText> ids;
    recipientBox->GetSelectedIds(ids);
    return controller->StartChatWithSelection(std::vector<WideText>(ids.begin(), ids.end()));
}

int CChatMsgPanel::IsNewChatMode() {
    CChatMsgController* controller = GetMsgController();
    return controller ? controller->isNewChat : 0;
}

CChatMsgPanel::WideText CChatMsgPanel::SendCapturedImage(const WideText& path, const WideText& threadId,
                                                         bool captureFile) {
    const WideText sent = SendScreenshotFile(path, threadId, captureFile);
    if (sent.IsEmpty()) {
        AddLocalSystemLine(Cmm::Time::Now().ToTimeT(), LoadResString(kStringScreenshotNotSent));
        InvalidateMessageList(true);
    }
    if (CChatMsgController* controller = GetMsgController()) controller->RestoreLayeredStyle();
    return sent;
}

CChatMsgPanel::WideText CChatMsgPanel::SendScreenshotFile(const WideText& path, const WideText& threadId,
                                                          bool captureFile) {
    const int64_t size = ReadableFileSize(path);
    if (size < 0) return WideText();
    if (size < kScreenshotPngBytes) return SendFileOfKind(path, 5, captureFile ? 1 : 0, threadId, !captureFile);
    const WideText jpeg = path + L".jpg";
    if (!SavePictureAsJpeg(path, jpeg, 80, 1.0f)) return WideText();
    for (int round = 0; round < 5 && ReadableFileSize(jpeg) >= kScreenshotPngBytes; ++round)
        if (!SavePictureAsJpeg(jpeg, jpeg, 80, 1.0f)) return WideText();
    return SendFileOfKind(jpeg, 1, captureFile ? 1 : 0, threadId, !captureFile);
}

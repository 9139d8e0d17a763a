// Sending pictures and files: from the computer, from the host and from the compose box.
#include <commdlg.h>
#include <objbase.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Cmm/CmmTime.h"
#include "chat/services/ChatPayloads.h"
#include "chat/conversation/info/SharedFileActions.h"
#include "chat/conversation/panel/CChatMsgPanel.h"
#include "chat/conversation/panel/FileSendRules.h"
#include "chat/conversation/panel/ImageSendRules.h"
#include "chat/conversation/panel/UploadFileChooser.h"
#include "chat/services/CChatDataManager.h"
#include "chat/services/CChatSessionService.h"
#include "chat/services/CChatUIManager.h"
#include "chat/services/ChatFileHelpers.h"
#include "container/CHVWndContainer.h"
#include "host/HostServices.h"
#include "host/IHVPTAppAPI.h"
#include "notification/CNotificationCenter.h"
#include "registry/PTUIAccessors.h"
#include "utils/UITextUtils.h"
#include "services/MainUIServices.h"
#include "strings/ResourceStrings.h"

namespace {

using Text = CChatMsgPanel::WideText;

// Asks the main frame window to enable (1) or disable (0) the window in WPARAM.
constexpr UINT kMessageEnableWindow = 32788;

void ShowBanner(int stringId, const Text& argument) {
    CChatUIManager* chat = GetChatUIManagerImpl();
    if (!chat) return;
    Text text = LoadResString(stringId);
    if (!argument.IsEmpty()) text.Replace(L"%s", argument.c_str());
    chat->ShowChatPageBanner(text, 5000, 0, Text());
}

bool FileExists(const Text& path) {
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// A sent picture or file as the messenger stored it, placed in the list: a
// reply reloads its thread, anything else keeps the newest row in view.
void PlaceSentMessage(CChatMsgPanel& panel, const Text& messageId, const Text& threadId) {
    CChatSessionService* service = GetChatSessionService();
    ChatMessageItem record;
    if (!service || !service->GetMessageItem(panel.sessionId, messageId, record)) return;
    panel.InsertMessageItem(record);
    if (threadId.IsEmpty()) {
        panel.KeepNewestInView();
    } else {
        panel.ReloadThreadComments(threadId);
    }
}

}  // namespace

CChatMsgPanel::WideText CChatMsgPanel::SendImageObject(const WideText& fileName, HBITMAP bitmap,
                                                       const WideText& threadId) {
    CChatDataManager* data = GetChatDataManager();
    CChatSessionService* service = GetChatSessionService();
    if (!data || !service || service->IsRobot(sessionId) ||
        !(data->GetAppValueA() == 0 || data->IsMessengerFeatureD())) {
        ShowFileSendTip(kStringImagesNotAllowed, 1, 3000);
        return WideText();
    }
    // Without a capture folder there is nowhere safe to write the picture.
    WideText folder = GetCaptureFolder();
    if (folder.IsEmpty()) return WideText();
    if (folder.Right(1) != L"\\" && folder.Right(1) != L"/") folder += L"\\";
    const WideText name = fileName.IsEmpty() ? NewFileGuidText() + L".png" : FileNameOfPath(fileName);
    const WideText path = folder + name;
    WideText sent;
    if (FileExists(path)) {
        sent = SendCapturedImage(path, threadId, true);
    } else if (IsFileTypeBlocked(path)) {
        ShowFileSendTip(kStringCannotSendType, 2, 3000);
        return WideText();
    } else if (bitmap && SaveBitmapAsPng(bitmap, path)) {
        sent = SendCapturedImage(path, threadId, false);
    }
    WideText id = sessionId;
    SendRecord<NotifyCode::TextSent>(id);
    return sent;
}

CChatMsgPanel::WideText CChatMsgPanel::SendFileOfKind(const WideText& path, int kind, int kindValue,
                                                      const WideText& threadId, bool checkType) {
    CChatSessionService* service = GetChatSessionService();
    if (!service) return WideText();
    if (!service->IsMessengerOnline()) {
        AddLocalSystemLine(Cmm::Time::Now().ToTimeT(), LoadResString(kStringNotSent));
        if (threadId.IsEmpty()) KeepNewestInView();
        return WideText();
    }
    if (checkType && IsFileTypeBlocked(path)) {
        ShowFileSendTip(kStringCannotSendType, 2, 3000);
        return WideText();
    }
    MessageKindArgs args;
    PrepareImagePreview(kind, path, args.previewBytes);
    WideText messageId;
    if (!service->SendMessageOfKind(sessionId, path, messageId, kind, args, GetSessionEndToEndValue(), kindValue,
                                    threadId))
        return WideText();
    PlaceSentMessage(*this, messageId, threadId);
    return messageId;
}

void CChatMsgPanel::SendHostFileObject(void* fileObject, const WideText& threadId) {
    CChatSessionService* service = GetChatSessionService();
    CChatUIManager* chat = GetChatUIManagerImpl();
    IHVPTAppAPI* host = GetHostAppAPI();
    IHVFileObjectProvider* files = host ? host->GetFileObjectProvider() : nullptr;
    if (!service || !chat || !fileObject || !files) return;
    if (!service->IsMessengerOnline()) {
        AddLocalSystemLine(Cmm::Time::Now().ToTimeT(), LoadResString(kStringNotSent));
        if (threadId.IsEmpty()) KeepNewestInView();
        return;
    }
    ChatFileInfo file;
    file.fileId = files->GetFileObjectId(fileObject);
    files->GetFileObjectName(fileObject, file.fileName);
    WideText messageId;
    int error = 1;
    const bool sent =
        service->SendCloudFileMessage(sessionId, file, messageId, error, GetSessionEndToEndValue(), threadId);
    if (HWND window = GetPaintWindow()) {
        ::SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
        ::SetWindowPos(window, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    }
    if (sent) {
        PlaceSentMessage(*this, messageId, threadId);
    } else {
        chat->ShowErrorBanner(NameForDisplay(file.fileName), error);
    }
}

void CChatMsgPanel::SendLocalFile(const WideText& path, const WideText& threadId) {
    if (IsHostSlot23Pending(path.c_str())) return;
    CommitNewChatRecipients();
    if (IsNewChatMode()) {
        pendingFiles.push_back(path);
        return;
    }
    CChatSessionService* service = GetChatSessionService();
    CChatUIManager* chat = GetChatUIManagerImpl();
    if (!service || !chat) return;
    if (!service->IsMessengerOnline()) {
        AddLocalSystemLine(Cmm::Time::Now().ToTimeT(), LoadResString(kStringNotSent));
        if (threadId.IsEmpty()) KeepNewestInView();
        return;
    }
    if (!FileExists(path)) {
        chat->ShowErrorBanner(path, 11);
        return;
    }
    WideText messageId;
    int error = 1;
    if (service->SendFileMessage(sessionId, path, messageId, error, GetSessionEndToEndValue(), threadId)) {
        PlaceSentMessage(*this, messageId, threadId);
    } else {
        chat->ShowErrorBanner(path, error);
    }
}

int CChatMsgPanel::CheckAndSendFile(const WideText& path, const WideText& threadId) {
    if (path.IsEmpty()) return 1;
    if (!FileExists(path)) {
        ShowBanner(kStringFileMissing, NameForDisplay(FileNameOfPath(path)));
        if (threadId.IsEmpty()) InvalidateMessageList(true);
        return 0;
    }
    if (IsFileTypeBlocked(path)) {
        ShowFileSendTip(kStringCannotSendType, 2, 3000);
        return 0;
    }
    const int64_t size = ReadableFileSize(path);
    if (size < 0) {
        ShowBanner(kStringFileUnreadable, WideText());
        if (threadId.IsEmpty()) InvalidateMessageList(true);
        return 0;
    }
    switch (JudgeFileSize(size)) {
        case FileSizeVerdict::kTooLarge:
            ShowBanner(kStringFileTooLarge, WideText());
            return 0;
        case FileSizeVerdict::kEmpty:
            ShowFileSendTip(kStringFileEmpty, 1, 0);
            return 0;
        case FileSizeVerdict::kSendable:
            break;
    }
    SendLocalFile(path, threadId);
    return 1;
}

bool CChatMsgPanel::UploadFromComputer() {
    HWND window = GetPaintWindow();
    if (!window) return false;
    std::vector<WideText> paths;
    if (!GetUploadFileChooser().Choose(window, &CChatMsgPanel::UploadDialogHook, paths) || paths.empty())
        return false;
    if (paths.size() > static_cast<size_t>(kMaxFilesPerSend)) paths.resize(kMaxFilesPerSend);
    CommitNewChatRecipients();
    if (IsNewChatMode()) {
        pendingFiles.insert(pendingFiles.end(), paths.begin(), paths.end());
        return true;
    }
    bool refused = false;
    for (const WideText& path : paths) {
        if (IsFileTypeBlocked(path)) {
            refused = true;
            continue;
        }
        int reason = 0;
        if (ImageKindOfPath(path) != 0 && TrySendImageFile(path, reason, uploadThreadId)) continue;
        CheckAndSendFile(path, uploadThreadId);
    }
    if (refused) ShowFileSendTip(kStringCannotSendType, 2, 3000);
    uploadThreadId.Empty();
    return true;
}

UINT_PTR CALLBACK CChatMsgPanel::UploadDialogHook(HWND dialog, UINT message, WPARAM /*wParam*/, LPARAM lParam) {
    if (message != WM_NOTIFY) return 0;
    const auto* notify = reinterpret_cast<const OFNOTIFYW*>(lParam);
    if (!notify) return 1;
    const UINT code = notify->hdr.code;
    HWND frame = ::GetParent(dialog);
    if (code == CDN_INITDONE) {
        ::SetWindowTextW(frame, LoadResString(kStringChooseFiles).c_str());
        return 0;
    }
    if (code != CDN_SELCHANGE && code != CDN_FILEOK) return 0;
    wchar_t typedNames[kUploadPathBuffer + 1] = {};
    ::SendMessageW(frame, CDM_GETSPEC, kUploadPathBuffer, reinterpret_cast<LPARAM>(typedNames));
    typedNames[kUploadPathBuffer] = L'\0';
    const int count = CountNamedFiles(typedNames);
    WideText title = LoadResString(count == 0 ? kStringChooseFiles : kStringChooseFilesCount);
    if (count > 0) title.Replace(L"%d", std::to_wstring(count).c_str());
    ::SetWindowTextW(frame, title.c_str());
    if (code == CDN_SELCHANGE) {
        if (HWND mainFrame = GetMainFrameHwnd())
            ::PostMessageW(mainFrame, kMessageEnableWindow, reinterpret_cast<WPARAM>(::GetDlgItem(frame, IDOK)),
                           count <= kMaxFilesPerSend ? 1 : 0);
        return 0;
    }
    if (count > kMaxFilesPerSend) {
        ::SetWindowLongPtrW(dialog, DWLP_MSGRESULT, -1);
        return 1;
    }
    return 0;
}

// The host's policy decides by extension; a policy that cannot be asked
// refuses, so nothing slips through while the host is away.
bool CChatMsgPanel::IsFileTypeBlocked(const WideText& path) { return !IsSharedFileTypeAllowed(path); }

// The undelivered tests and the actions on a message and its file.
#include "chat/services/ChatMessageActions.h"
#include "chat/services/ChatPayloads.h"

#include <shellapi.h>
#include <shlobj.h>
#include <shobjidl.h>

#include <vector>

#include "Cmm/CmmConvert.h"
#include "Cmm/CmmFileName.h"
#include "Cmm/CmmTime.h"
#include "chat/messages/MeetingJoinRequest.h"
#include "chat/page/ISessionHost.h"
#include "chat/services/CChatSessionService.h"
#include "chat/services/CChatUIManager.h"
#include "chat/services/ChatMessageItem.h"
#include "chat/services/ChatSystem.h"
#include "chat/services/MessageStates.h"
#include "chat/services/TransferStates.h"
#include "container/CHVWndContainer.h"
#include "host/HostRecords.h"
#include "host/HostServices.h"
#include "host/IHVPTAppAPI.h"
#include "host/IQumoMessenger.h"
#include "images/TPictureData.h"
#include "notification/CNotificationCenter.h"
#include "registry/PTUIAccessors.h"
#include "services/MainUIServices.h"
#include "shell/ExternalOpener.h"
#include "strings/ResourceStrings.h"
#include "utils/UIWindowUtils.h"
#include "utils/WindowsVersion.h"

namespace {

using WideText = Cmm::CStringT<wchar_t>;

// Messages this old (microseconds) are not sent again.
const int64_t kResendLimit = 63072000000000LL;

IHostMessage* FindMessage(const WideText& sessionId, const WideText& messageId) {
    ns_qumo_messager::IQumoMessenger* messenger = GetHostMessengerFromUI();
    IHostChatSession* session = messenger ? messenger->FindSession(sessionId) : nullptr;
    return session ? session->GetMessageById(messageId) : nullptr;
}

IHostChatSession* FindSession(const WideText& sessionId) {
    ns_qumo_messager::IQumoMessenger* messenger = GetHostMessengerFromUI();
    return messenger ? messenger->FindSession(sessionId) : nullptr;
}

// The message's local file when it exists.
bool ExistingLocalFile(const WideText& sessionId, const WideText& messageId, WideText& path) {
    IHostMessage* message = FindMessage(sessionId, messageId);
    if (!message) return false;
    path = message->GetLocalFilePath();
    return !path.IsEmpty() && Cmm::CFileName(path).IsExists();
}

// The address of a cloud-storage file: its link, else its second extra text.
WideText CloudFileAddress(const WideText& sessionId, const WideText& messageId) {
    CChatSessionService* service = GetChatSessionService();
    ChatFileInfo info;
    if (!service || !service->GetCloudFileInfo(info, sessionId, messageId, WideText())) return WideText();
    return info.linkUrl.IsEmpty() ? info.extraB : info.linkUrl;
}

// The message's file object and its id; give the object back with
// ReleaseHostFileObject.
void* MessageFile(const WideText& sessionId, const WideText& messageId, WideText& fileId) {
    void* file = nullptr;
    FindMessageFileObject(sessionId, messageId, file, &fileId);
    return file;
}

// A movable shared global block with `bytes` copied in; null on failure.
HGLOBAL MakeBlock(const void* bytes, size_t size, UINT flags) {
    HGLOBAL block = ::GlobalAlloc(flags, size);
    void* memory = block ? ::GlobalLock(block) : nullptr;
    if (!memory) {
        if (block) ::GlobalFree(block);
        return nullptr;
    }
    if (bytes) memcpy(memory, bytes, size);
    ::GlobalUnlock(block);
    return block;
}

}  // namespace

bool ChatMessageItem::IsUndelivered() const {
    const bool sendKind = type == 0 || type == 1 || type == 5 || type == 6 || type == 10 || type == 12 ||
                          type == 13 || type == 15;
    if (sendKind && state == MessageState::Undelivered) return true;
    if ((type == 1 || type == 5 || type == 6 || type == 13) && fileState == TransferState::SendFailed) return true;
    return (type == 10 || type == 15) &&
           (fileState == TransferState::SendFailed || fileState == TransferState::Refused);
}

bool IsBackendMessageUndelivered(IHostMessage* message) {
    CChatSessionService* service = GetChatSessionService();
    if (!message || !service) return false;
    ChatMessageItem item;
    FillChatMessageItem(service, item, message);
    return item.IsUndelivered();
}

bool IsSessionMessageUndelivered(const WideText& sessionId, const WideText& messageId) {
    CChatSessionService* service = GetChatSessionService();
    IHostMessage* message = service ? service->GetMessage(sessionId, messageId) : nullptr;
    return message && IsBackendMessageUndelivered(message);
}

bool IsMessageUnavailable(IHostMessage* message) {
    if (!message) return false;
    if (message->GetType() == 10) {
        int32_t transfer[5] = {0, 0, 0, 0, 0};
        message->GetTransferRecord(transfer);
        return transfer[0] == 1;
    }
    return message->IsUnavailable() != 0;
}

bool IsMessageActionBlocked(IHostMessage* message) {
    if (!message) return true;
    const int type = message->GetType();
    return message->IsCallLogA() || message->IsCallLogB() || message->GetE2EState() != 0 || message->IsRestricted() ||
           (type >= 50 && type <= 54) || IsMessageUnavailable(message) || IsBackendMessageUndelivered(message);
}

// Removes an undelivered message from the session and tells the lists.
static int RemoveUndeliveredMessage(IHostChatSession* session, const WideText& sessionId, const WideText& messageId) {
    if (!session->ResendMessageEx2(messageId, 1)) return 0;
    CNotificationCenter& centre = CNotificationCenter::GetInstance();
    SendRecords<NotifyCode::MessageRemoved>(sessionId, messageId);
    SendRecord<NotifyCode::SessionChanged>(sessionId);
    return 1;
}

int ResendChatMessage(const WideText& sessionId, const WideText& messageId) {
    IHostChatSession* session = FindSession(sessionId);
    IHostMessage* message = session ? session->GetMessageById(messageId) : nullptr;
    if (!message) return 0;
    if (IsWithinAgeLimit(message)) {
        if (!IsBackendMessageUndelivered(message)) {
            const WideText alt = message->GetAltMessageId();
            if (!alt.IsEmpty()) session->UpdateThreadReplyCount(alt, 0);
            return 0;
        }
        return RemoveUndeliveredMessage(session, sessionId, messageId);
    }
    // Too old for the server: the conversation says so instead.
    CChatUIManager* chat = GetChatUIManagerImpl();
    if (ISessionHost* host = chat ? chat->GetSessionHost(sessionId) : nullptr) {
        ChatMessageItem line;
        line.sessionId = sessionId;
        line.isSystemLine = 1;
        line.isNotice = 2;
        line.body = LoadResString(10704);
        line.serverTime = Cmm::Time::MM_Now() / 1000;
        host->AddMessage(line);
        host->RefreshMessageList(true);
    }
    return 0;
}

bool IsWithinAgeLimit(IHostMessage* message) {
    if (!message) return false;
    const int64_t ageUs = (Cmm::Time::MM_Now() - message->GetSendTime().ToTimeT() * 1000) * 1000;
    return ageUs < kResendLimit;
}

bool CannotStarMessage(IHostMessage* message) {
    if (!message) return true;
    const int type = message->GetType();
    return message->IsThreadDeleted() || message->IsThreadUnavailable() || message->GetE2EState() ||
           message->IsStarDisabled() || (type >= 50 && type <= 54) ||
           (type == 10 ? IsMessageUnavailable(message) : message->IsRestricted() != 0) ||
           IsBackendMessageUndelivered(message);
}

// The host's file service deletes the file everywhere it was shared (the
// message's own session when it keeps no share list).
static int DeleteSharedFileOf(const WideText& sessionId, const WideText& messageId, const WideText& localPath) {
    IHVFileObjectProvider* files = GetHostAppAPISlot22FromUI();
    if (!files || localPath.IsEmpty()) return 0;
    WideText fileId;
    void* file = MessageFile(sessionId, messageId, fileId);
    int64_t ownTime = 0;
    std::vector<std::pair<WideText, int64_t>> shares;
    std::vector<WideText> sessions;
    if (file && files->GetFileObjectTimes(file, ownTime, shares)) {
        for (const auto& share : shares) sessions.push_back(share.first);
    }
    ReleaseHostFileObject(file);
    if (sessions.empty()) sessions.push_back(sessionId);
    return files->DeleteSharedFile(localPath, sessions) != 0 ? 1 : 0;
}

int DeleteFileMessage(const WideText& sessionId, const WideText& messageId) {
    IHostChatSession* session = FindSession(sessionId);
    IHostMessage* message = session ? session->GetMessageById(messageId) : nullptr;
    if (!message) return 0;
    if (IsBackendMessageUndelivered(message)) return RemoveUndeliveredMessage(session, sessionId, messageId);
    if (message->IsDeletedAsMessage() || message->GetE2EState()) return ResendChatMessage(sessionId, messageId);
    return DeleteSharedFileOf(sessionId, messageId, message->GetLocalFilePath());
}

int RetryChatMessage(const WideText& sessionId, const WideText& messageId) {
    IHostChatSession* session = FindSession(sessionId);
    IHostMessage* message = session ? session->GetMessageById(messageId) : nullptr;
    if (!message) return 0;
    if (IsBackendMessageUndelivered(message)) {
        if (!session->ResendMessageEx2(messageId, 1)) return 0;
        SendRecords<NotifyCode::MessageRemoved>(sessionId, messageId);
        return 1;
    }
    if (message->NeedsResend() || message->GetE2EState()) return ResendChatMessage(sessionId, messageId);
    WideText fileId;
    void* file = MessageFile(sessionId, messageId, fileId);
    IHVFileObjectProvider* files = GetHostAppAPISlot22FromUI();
    int result = 0;
    if (!fileId.IsEmpty() && files) {
        WideText out;
        result = files->RetryFileTransfer(fileId, {sessionId}, out);
    }
    ReleaseHostFileObject(file);
    return result;
}

void OpenFileWithDialog(const WideText& sessionId, const WideText& messageId, HWND owner) {
    WideText path;
    if (!ExistingLocalFile(sessionId, messageId, path) || !IsWindowsVistaOrGreater()) return;
    OPENASINFO info = {};
    info.pcszFile = path.c_str();
    info.oaifInFlags = OAIF_ALLOW_REGISTRATION | OAIF_REGISTER_EXT | OAIF_EXEC | OAIF_FORCE_REGISTRATION;
    GetChatSystem().ShowOpenWithDialog(owner, info);
}

void OpenCloudFileLink(const WideText& sessionId, const WideText& messageId) {
    const WideText address = CloudFileAddress(sessionId, messageId);
    if (IHVPTAppAPI* api = GetHostAppAPI()) api->OpenWebPage(5, address);
}

void CopyCloudFileLink(const WideText& sessionId, const WideText& messageId, HWND owner) {
    const WideText address = CloudFileAddress(sessionId, messageId);
    HGLOBAL block = MakeBlock(address.c_str(), (address.size() + 1) * sizeof(wchar_t), GMEM_MOVEABLE | GMEM_DDESHARE);
    if (!block) return;
    if (::OpenClipboard(owner)) {
        if (!::EmptyClipboard() || !::SetClipboardData(CF_UNICODETEXT, block)) ::GlobalFree(block);
        ::CloseClipboard();
    } else {
        ::GlobalFree(block);
    }
}

void RunMessageActionKind(const WideText& sessionId, const WideText& messageId, int kind) {
    CChatSessionService* service = GetChatSessionService();
    IHostMessage* message = service ? service->GetMessage(sessionId, messageId) : nullptr;
    IHostMessenger* messenger = service ? service->GetMessenger() : nullptr;
    if (!message || !messenger) return;
    std::vector<HostMessageAction> actions;
    messenger->GetMessageActions(actions);
    message->FilterActions(actions);
    for (const HostMessageAction& action : actions) {
        if (action.id != kind) continue;
        HostMessageActionRequest request;
        request.kind = kind;
        request.sessionId = sessionId;
        request.messageId = messageId;
        request.value = action.value;
        WideText out;
        messenger->RunMessageAction(request, out);
        return;
    }
}

void CopyFileToClipboard(const WideText& sessionId, const WideText& messageId, HWND owner) {
    WideText path;
    if (ExistingLocalFile(sessionId, messageId, path)) CopyFilePathToClipboard(path, owner);
}

bool CopyFilePathToClipboard(const WideText& path, HWND owner) {
    if (path.IsEmpty()) return false;
    const UINT flags = GMEM_MOVEABLE | GMEM_ZEROINIT | GMEM_DDESHARE;
    const DWORD effect = DROPEFFECT_COPY;
    HGLOBAL dropEffect = MakeBlock(&effect, sizeof(effect), flags);
    // DROPFILES, the path with its terminating 0 and the list's closing 0.
    std::vector<unsigned char> drop(sizeof(DROPFILES) + (path.size() + 2) * sizeof(wchar_t), 0);
    auto* header = reinterpret_cast<DROPFILES*>(drop.data());
    header->pFiles = sizeof(DROPFILES);
    header->fWide = TRUE;
    memcpy(drop.data() + sizeof(DROPFILES), path.c_str(), path.size() * sizeof(wchar_t));
    HGLOBAL files = MakeBlock(drop.data(), drop.size(), flags);
    if (dropEffect && files && ::OpenClipboard(owner)) {
        if (::EmptyClipboard()) {
            if (!::SetClipboardData(::RegisterClipboardFormatW(L"Preferred DropEffect"), dropEffect)) {
                ::GlobalFree(dropEffect);
            }
            if (!::SetClipboardData(CF_HDROP, files)) {
                ::GlobalFree(files);
                files = nullptr;
            }
        } else {
            ::GlobalFree(dropEffect);
            ::GlobalFree(files);
            files = nullptr;
        }
        ::CloseClipboard();
        return files != nullptr;
    }
    if (dropEffect) ::GlobalFree(dropEffect);
    if (files) ::GlobalFree(files);
    return false;
}

void ShowFileInFolder(const WideText& sessionId, const WideText& messageId) {
    IHostMessage* message = FindMessage(sessionId, messageId);
    if (message) ShowPathInFolder(message->GetLocalFilePath());
}

// The folder window goes through the one opener, whose rules apply.
bool ShowPathInFolder(const WideText& path) { return ShowInFolder(path) > 32; }

void AddToCustomEmoji(const WideText& sessionId, const WideText& messageId) {
    IHVChatContentService* store = GetHostAppAPISlot24FromUI();
    IHostMessage* message = FindMessage(sessionId, messageId);
    ns_qumo_messager::IQumoMessenger* messenger = GetHostMessengerFromUI();
    if (!store || !message || !messenger) return;
    int answer = 0;
    if (message->GetType() == 12) {
        const WideText url = message->GetGiphyUrl();
        HostGiphyInfo giphy;
        if (!messenger->GetGiphyInfo(url, giphy)) return;
        WideText out;
        answer = store->AddCustomEmojiImage(messenger->IsGiphyDownloaded(url, 1) ? giphy.fullPath : giphy.previewPath, out);
    } else {
        WideText fileId;
        void* file = MessageFile(sessionId, messageId, fileId);
        if (!fileId.IsEmpty()) answer = store->AddCustomEmojiFile(fileId);
        ReleaseHostFileObject(file);
    }
    WideText notice;
    if (answer == 1) notice = LoadResString(10699);
    if (answer == 2 || answer == 4) notice = LoadResString(10700);
    if (!notice.IsEmpty()) CHVWndContainer::GetInstance().ShowEmojiNotification(sessionId, notice);
}

void HandleMeetingInvitation(const WideText& sessionId, const WideText& messageId, HWND owner, int command) {
    IHostMessage* message = FindMessage(sessionId, messageId);
    IHVPTAppAPI* api = GetHostAppAPI();
    IHVWebAddressProvider* provider = api ? api->GetWebAddressProvider() : nullptr;
    IHVInvitationParser* parser = GetHostAppAPISlot25FromUI();
    if (!message || !provider || !parser) return;
    MeetingInvitationRecord invitation;
    invitation.text = message->GetAltMessageId();
    if (!parser->ParseMeetingInvitation(invitation)) return;
    int64_t number = 0;
    if (command == 26) {
        WideText base = provider->GetWebAddress(0);
        if (base.Right(1) == L"/") base = base.Left(base.GetLength() - 1);
        const WideText link = base + L"/join/" + invitation.meetingNumber;
        if (::OpenClipboard(owner)) CopyTextToClipboard(link);
    } else if (command == 27 && Cmm::StringToInt64(invitation.meetingNumber, number)) {
        MeetingJoinRequest request;
        BuildJoinRequest(request, invitation.password, invitation.joinUrl, number, provider,
                         Cmm::Time::Now().ToTimeT());
        if (auto* meetings = dynamic_cast<IHostMeetingControl*>(api)) meetings->JoinMeeting(request.JoinText());
    }
}

int SetThreadMark(int mark, const WideText& sessionId, const WideText& messageId) {
    CChatSessionService* service = GetChatSessionService();
    IHostThreadData* threads = service ? service->GetThreadData() : nullptr;
    if (!threads) return 0;
    return mark == 1 ? threads->MarkThread(sessionId, messageId) : threads->UnmarkThread(sessionId, messageId);
}

WideText CopyImageFileToClipboard(const ImageFileRecord& record) {
    if (record.path.IsEmpty()) return WideText();
    if (!Cmm::CFileName(record.path).IsExists()) return LoadResString(31046);
    TPictureData picture;
    if (!picture.LoadFromFile(record.path.c_str())) return WideText();
    HBITMAP bitmap = picture.GetHBitmap(0xFFFFFF);
    if (bitmap) {
        if (::OpenClipboard(record.owner)) CopyBitmapToClipboard(bitmap);
        ::DeleteObject(bitmap);
    }
    return WideText();
}

WideText SaveImageAs(HWND owner, const ImageFileRecord& record) {
    if (!::IsWindow(owner)) return WideText();
    wchar_t name[MAX_PATH] = {};
    wcsncpy(name, Cmm::CTime::GetTickCount().Format(L"Image%Y%m%d%H%M%S").c_str(), MAX_PATH - 1);
    OPENFILENAMEW request = {};
    request.lStructSize = sizeof(request);
    request.hwndOwner = owner;
    request.lpstrFile = name;
    request.nMaxFile = MAX_PATH;
    request.Flags = OFN_EXPLORER | OFN_PATHMUSTEXIST;
    switch (record.type) {
    case kChatMessageImage:
        request.lpstrFilter = L"Image file (*.jpg)\0*.jpg\0";
        request.lpstrDefExt = L"jpg";
        break;
    case kChatMessageImageB:
        request.lpstrFilter = L"Image file (*.png)\0*.png\0";
        request.lpstrDefExt = L"png";
        break;
    case kChatMessageImageC:
    case kChatMessageGiphy:
        request.lpstrFilter = L"Image file (*.gif)\0*.gif\0";
        request.lpstrDefExt = L"gif";
        break;
    default: break;
    }
    if (!GetChatSystem().GetSaveFileName(request) || !name[0] || record.path.IsEmpty()) return WideText();
    if (!Cmm::CFileName(record.path).IsExists()) return LoadResString(31046);
    // The dialog does not ask about an existing target, so the copy refuses it.
    if (!::CopyFileW(record.path.c_str(), name, TRUE)) return LoadResString(31047);
    return WideText();
}

void ShareFileMessage(const WideText& sessionId, const WideText& messageId, HWND owner) {
    WideText fileId;
    void* file = MessageFile(sessionId, messageId, fileId);
    IHostMessage* message = FindMessage(sessionId, messageId);
    if (!fileId.IsEmpty() && message) {
        WideText shared = fileId;
        shared += L'\0';
        shared += sessionId;
        shared += L'\0';
        shared += message->GetAltMessageId();
        CHVWndContainer::GetInstance().ShowShareFileWindow({shared}, owner);
    }
    ReleaseHostFileObject(file);
}

void ShareChatMessage(HWND owner, const WideText& sessionId, const WideText& messageId) {
    CChatSessionService* service = GetChatSessionService();
    if (!service || !service->GetSession(sessionId, 0)) return;
    ChatMessageItem item;
    if (!service->GetMessageItem(sessionId, messageId, item)) return;
    CHVWndContainer::GetInstance().ShowShareFileWindowForMessage(owner, item);
}

bool ResolveShellLink(const WideText& link, WideText& target) {
    IShellLinkW* shellLink = nullptr;
    if (FAILED(::CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                  reinterpret_cast<void**>(&shellLink))) ||
        !shellLink) {
        return false;
    }
    IPersistFile* file = nullptr;
    bool loaded = false;
    if (SUCCEEDED(shellLink->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file))) && file) {
        if (SUCCEEDED(file->Load(link.c_str(), STGM_READ))) {
            loaded = true;
            wchar_t path[MAX_PATH] = {};
            shellLink->GetPath(path, MAX_PATH - 1, nullptr, 0);
            target = path;
        }
        file->Release();
    }
    shellLink->Release();
    return loaded;
}

bool HasPastableClipboardContent() {
    bool pastable = false;
    if (::IsClipboardFormatAvailable(CF_UNICODETEXT)) {
        if (HANDLE text = ::GetClipboardData(CF_UNICODETEXT)) {
            const auto* chars = static_cast<const wchar_t*>(::GlobalLock(text));
            pastable = chars && chars[0] != 0;
            ::GlobalUnlock(text);
        }
    }
    if (!pastable && ::IsClipboardFormatAvailable(CF_BITMAP)) {
        pastable = ::GetClipboardData(CF_BITMAP) != nullptr;
        // Asking for the DIB lets the system convert to the bitmap.
        if (!pastable) pastable = ::GetClipboardData(CF_DIBV5) && ::GetClipboardData(CF_BITMAP);
    }
    if (!pastable) {
        if (HANDLE drop = ::GetClipboardData(CF_HDROP)) {
            pastable = ::DragQueryFileW(static_cast<HDROP>(drop), 0xFFFFFFFF, nullptr, 0) > 0;
        }
    }
    ::CloseClipboard();
    return pastable;
}

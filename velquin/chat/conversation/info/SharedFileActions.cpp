#include "chat/conversation/info/SharedFileActions.h"

#include <vector>

#include "chat/messages/list/FileSaveDialog.h"
#include "container/CHVWndContainer.h"
#include "host/HostServices.h"
#include "host/IHVPTAppAPI.h"
#include "registry/PTUIAccessors.h"
#include "services/MainUIServices.h"
#include "strings/ResourceStrings.h"

namespace {

constexpr int kRefusedTypeText = 10850;
constexpr int kTipKind = 2;
constexpr int kTipMs = 3000;

}  // namespace

bool IsSharedFileTypeAllowed(const Cmm::CStringT<wchar_t>& name) {
    IHVPTAppAPI* host = GetHostAppAPI();
    if (!host) return false;
    const Cmm::CStringT<wchar_t> extension = FileNameExtension(name);
    return host->IsFileTypeShareable(extension.IsEmpty() ? extension : L"." + extension) != 0;
}

bool SaveSharedFileAs(HWND owner, ISharePanel* sharePanel, const Cmm::CStringT<wchar_t>& fileId,
                      const Cmm::CStringT<wchar_t>& name, Cmm::CStringT<wchar_t>& requestId,
                      Cmm::CStringT<wchar_t>* path) {
    if (!sharePanel || fileId.IsEmpty()) return false;
    if (!IsSharedFileTypeAllowed(name)) {
        CHVWndContainer::GetInstance().ShowMainFrameTipX(LoadResString(kRefusedTypeText), kTipKind, kTipMs,
                                                         Cmm::CStringT<wchar_t>(), 0, nullptr,
                                                         Cmm::CStringT<wchar_t>(), 0, 0);
        return false;
    }
    const Cmm::CStringT<wchar_t> chosen = AskSaveAsPath(owner, name);
    if (chosen.IsEmpty()) return false;
    Cmm::CStringT<wchar_t> request;
    if (!sharePanel->DownloadFile(fileId, chosen, request)) return false;
    requestId = request;
    if (path) *path = chosen;
    return true;
}

void AddSharedFileToCustomEmoji(const Cmm::CStringT<wchar_t>& fileId, const Cmm::CStringT<wchar_t>& sessionId) {
    IHVFileObjectProvider* files = GetHostAppAPISlot22();
    IHVChatContentService* store = GetHostAppAPISlot24FromUI();
    void* file = files && store ? GetHostFileObjectById(fileId) : nullptr;
    const Cmm::CStringT<wchar_t> key = file ? files->GetFileObjectEmojiKey(file) : Cmm::CStringT<wchar_t>();
    ReleaseHostFileObject(file);
    if (key.IsEmpty()) return;
    const int answer = store->AddCustomEmojiFile(key);
    Cmm::CStringT<wchar_t> notice;
    if (answer == 1) notice = LoadResString(10699);
    if (answer == 2 || answer == 4) notice = LoadResString(10700);
    if (!notice.IsEmpty()) CHVWndContainer::GetInstance().ShowEmojiNotification(sessionId, notice);
}

bool RemoveSharedFileFromSession(const Cmm::CStringT<wchar_t>& fileId, const Cmm::CStringT<wchar_t>& sessionId) {
    IHVFileObjectProvider* files = GetHostAppAPISlot22();
    if (!files || fileId.IsEmpty() || sessionId.IsEmpty()) return false;
    int32_t error = 0;
    return files->RemoveFileFromSessions(fileId, std::vector<Cmm::CStringT<wchar_t>>{sessionId}, error) != 0;
}

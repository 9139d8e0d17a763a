#include "chat/services/ChatFileHelpers.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "chat/services/CChatSessionService.h"
#include "host/HostServices.h"
#include "host/IQumoMessenger.h"
#include "registry/PTUIAccessors.h"
#include "services/MainUIServices.h"

using Text = Cmm::CStringT<wchar_t>;

namespace {

bool Same(const Text& a, const Text& b) { return a.CompareNoCase(b.c_str()) == 0; }

Text MyId(IHostMessenger* messenger) {
    IHostBuddy* me = messenger ? messenger->GetMyself() : nullptr;
    return me ? me->GetJid() : Text();
}

}  // namespace

Text GetFileOwnerName(void* fileObject) {
    IHVFileObjectProvider* files = GetHostAppAPISlot22FromUI();
    IHostMessenger* messenger = GetHostMessengerFromUI();
    if (!fileObject || !files || !messenger) return Text();
    const Text owner = files->GetFileObjectOwner(fileObject);
    IHostBuddy* buddy = owner.IsEmpty() ? nullptr : messenger->FindBuddy(owner, 0, 0);
    return buddy ? buddy->GetDisplayName() : Text();
}

int64_t GetFileShareTime(void* fileObject, const Text& sessionId) { return FileShareTimes(sessionId).Of(fileObject); }

int64_t FileShareTimes::Of(void* fileObject) {
    IHVFileObjectProvider* files = GetHostAppAPISlot22FromUI();
    IHostMessenger* messenger = GetHostMessengerFromUI();
    if (!myIdRead_) {
        myId_ = MyId(messenger);
        myIdRead_ = true;
    }
    if (!fileObject || !files || myId_.IsEmpty()) return 0;
    int64_t ownTime = 0;
    std::vector<std::pair<Text, int64_t>> shares;
    if (!files->GetFileObjectTimes(fileObject, ownTime, shares)) return 0;
    if (sessionId_.IsEmpty()) {
        if (shares.empty()) return ownTime;
        int64_t latest = 0;
        for (const auto& share : shares) {
            if (share.second != 0 && (latest == 0 || share.second > latest)) latest = share.second;
        }
        return latest;
    }
    if (group_ < 0) group_ = messenger->GetGroup(sessionId_) != nullptr ? 1 : 0;
    for (const auto& share : shares) {
        if (share.first.CompareNoCase(sessionId_) == 0 || (!group_ && share.first.CompareNoCase(myId_) == 0)) {
            return share.second;
        }
    }
    return 0;
}

bool CollectSharedSessions(const Text& fileId, std::vector<Text>& sessions, bool& mine) {
    IHostMessenger* messenger = GetHostMessengerFromUI();
    IHostBuddy* myself = messenger ? messenger->GetMyself() : nullptr;
    IHVFileObjectProvider* files = GetHostAppAPISlot22();
    if (!myself || !files || fileId.IsEmpty()) return false;
    void* file = GetHostFileObjectById(fileId);
    int64_t ownTime = 0;
    std::vector<std::pair<Text, int64_t>> shares;
    const bool listed = file && files->GetFileObjectTimes(file, ownTime, shares);
    const Text owner = file ? files->GetFileObjectOwner(file) : Text();
    ReleaseHostFileObject(file);
    if (!listed) return false;
    const Text me = myself->GetJid();
    mine = Same(owner, me);
    // A contact that keeps out of share lists is not listed.
    auto listable = [messenger](const Text& id) {
        IHostBuddy* contact = messenger->FindBuddy(id, 0, 0);
        return !contact || !contact->IsExcludedFromShareList();
    };
    std::vector<Text> found;
    for (const auto& share : shares) {
        const Text& id = share.first;
        if (mine) {
            if (listable(id)) found.push_back(id);
        } else if (!Same(id, me)) {
            if (messenger->GetGroup(id)) found.push_back(id);
        } else if (listable(owner)) {
            found.push_back(owner);
        }
    }
    if (found.size() >= 2) {
        std::sort(found.begin(), found.end());
        found.erase(std::unique(found.begin(), found.end()), found.end());
    }
    sessions = found;
    return true;
}

bool CanManageSharedFile(const Text& fileId, const Text& sessionId) {
    IHVFileObjectProvider* files = GetHostAppAPISlot22FromUI();
    IHostMessenger* messenger = GetHostMessengerFromUI();
    void* file = GetHostFileObjectById(fileId);
    if (!file || !files || !messenger) {
        ReleaseHostFileObject(file);
        return false;
    }
    const Text owner = files->GetFileObjectOwner(file);
    ReleaseHostFileObject(file);
    const Text myId = MyId(messenger);
    if (!owner.IsEmpty() && owner.CompareNoCase(myId) == 0) return true;
    CChatSessionService* service = GetChatSessionService();
    return service && service->CanManageGroup(sessionId) && !service->IsSpecialGroup(sessionId);
}

bool IsImageFileById(const Text& fileId) {
    void* file = GetHostFileObjectById(fileId);
    const bool image = IsImageFileObject(file);
    ReleaseHostFileObject(file);
    return image;
}

bool IsImageFileObject(void* fileObject) {
    IHVFileObjectProvider* files = GetHostAppAPISlot22FromUI();
    const int kind = fileObject && files ? files->GetFileObjectKind(fileObject) : 0;
    return kind == 1 || kind == 4 || kind == 5;
}

bool DownloadSharedFile(const Text& fileId, const Text& path, Text& requestId) {
    IHVFileObjectProvider* files = GetHostAppAPISlot22FromUI();
    return files && files->DownloadFile(fileId, path, requestId) != 0;
}

bool RequestSharedFileThumbnail(const Text& fileId, Text& requestId) {
    IHVFileObjectProvider* files = GetHostAppAPISlot22FromUI();
    return files && files->RequestThumbnail(fileId, requestId) != 0;
}

bool CancelSharedFileRequest(const Text& requestId, const Text& fileId) {
    IHVFileObjectProvider* files = GetHostAppAPISlot22FromUI();
    return files && files->CancelFileRequest(requestId, fileId) != 0;
}

HANDLE OpenFileForRead(const wchar_t* path) {
    return ::CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
}

DWORD ReadFileWhole(HANDLE file, void* buffer, DWORD count) {
    DWORD read = 0;
    if (count == 0 || !::ReadFile(file, buffer, count, &read, nullptr)) return 0;
    return read;
}

int64_t GetFileSize64(HANDLE file) {
    DWORD high = 0;
    const DWORD low = ::GetFileSize(file, &high);
    if (low == INVALID_FILE_SIZE && high == 0) return 0;
    return (static_cast<int64_t>(high) << 32) | low;
}

void CloseFind(FindRecord& record) {
    if (record.handle != INVALID_HANDLE_VALUE) ::FindClose(record.handle);
    record.handle = INVALID_HANDLE_VALUE;
    record.data.cFileName[0] = L'\0';
}

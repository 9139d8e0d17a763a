#include "chat/page/CChatMsgInfoModel.h"

#include <iterator>

#include "chat/services/ChatFileHelpers.h"
#include "host/HostServices.h"
#include "registry/PTUIAccessors.h"

namespace {
// The host's kind of a file that is never listed as an image.
const int kNotAnImageKind = 7;
}  // namespace

int64_t LookupFileShareTime(const Cmm::CStringT<wchar_t>& fileId, const Cmm::CStringT<wchar_t>& sessionId) {
    void* file = GetHostFileObjectById(fileId);
    if (!file) return SharedFileKey::kUnknownTime;
    const int64_t time = GetFileShareTime(file, sessionId);
    ReleaseHostFileObject(file);
    return time;
}

CChatMsgInfoModel::CChatMsgInfoModel() : shareTime(LookupFileShareTime) {}

void CChatMsgInfoModel::AddSharedFile(const Text& fileId, const Text& sessionId) {
    if (fileId.IsEmpty() || sessionId.IsEmpty()) return;
    sharedFiles.Add(fileId, sessionId, shareTime(fileId, sessionId));
}

void CChatMsgInfoModel::AddSharedImage(const Text& fileId, const Text& sessionId) {
    if (fileId.IsEmpty() || sessionId.IsEmpty()) return;
    if (void* file = GetHostFileObjectById(fileId)) {
        IHVFileObjectProvider* files = GetHostAppAPISlot22();
        const int kind = files ? files->GetFileObjectKind(file) : 0;
        ReleaseHostFileObject(file);
        if (kind == kNotAnImageKind) return;
    }
    sharedImages.Add(fileId, sessionId, shareTime(fileId, sessionId));
}

CChatMsgInfoModel::StarredRecord CChatMsgInfoModel::GetStarredRecord(int64_t serverTime) const {
    const auto it = starredRecords.find(serverTime);
    return it == starredRecords.end() ? StarredRecord() : it->second;
}

void CChatMsgInfoModel::DropStarredRecords(const std::function<bool(const ChatMessageItem&)>& drop) {
    if (!drop) return starredRecords.clear();
    for (auto it = starredRecords.begin(); it != starredRecords.end();)
        it = drop(*it->second) ? starredRecords.erase(it) : std::next(it);
}

void CChatMsgInfoModel::DropUnstarredRecords() {
    for (auto it = starredRecords.begin(); it != starredRecords.end();)
        it = starred.count(it->first) ? std::next(it) : starredRecords.erase(it);
}

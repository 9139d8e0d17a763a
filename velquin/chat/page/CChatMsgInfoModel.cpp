#include "chat/page/CChatMsgInfoModel.h"

#include <algorithm>
#include <iterator>

#include "chat/services/ChatFileHelpers.h"
#include "host/HostServices.h"
#include "registry/PTUIAccessors.h"

namespace {
// The host's kind of a file that is never listed as an image.
const int kNotAnImageKind = 7;
}  // namespace

int64_t FileObjectShareTime(void* fileObject, FileShareTimes& times) {
    return fileObject ? times.Of(fileObject) : SharedFileKey::kUnknownTime;
}

void CChatMsgInfoModel::AddSharedFile(const Text& fileId, const Text& sessionId) {
    if (fileId.IsEmpty() || sessionId.IsEmpty()) return;
    void* file = GetHostFileObjectById(fileId);
    FileShareTimes times(sessionId);
    AddSharedFileAt(fileId, sessionId, FileObjectShareTime(file, times));
    ReleaseHostFileObject(file);
}

void CChatMsgInfoModel::AddSharedFileAt(const Text& fileId, const Text& sessionId, int64_t shareTime) {
    if (fileId.IsEmpty() || sessionId.IsEmpty()) return;
    sharedFiles.Add(fileId, sessionId, shareTime);
}

void CChatMsgInfoModel::AddSharedImage(const Text& fileId, const Text& sessionId) {
    if (fileId.IsEmpty() || sessionId.IsEmpty()) return;
    void* file = GetHostFileObjectById(fileId);
    FileShareTimes times(sessionId);
    if (IsKeptAsImage(file)) sharedImages.Add(fileId, sessionId, FileObjectShareTime(file, times));
    ReleaseHostFileObject(file);
}

bool CChatMsgInfoModel::IsKeptAsImage(void* fileObject) {
    IHVFileObjectProvider* files = fileObject ? GetHostAppAPISlot22() : nullptr;
    return !files || files->GetFileObjectKind(fileObject) != kNotAnImageKind;
}

void CChatMsgInfoModel::ReplaceKeys(SharedFileKeySet& keys, std::vector<SharedFileKey> page) {
    // Keys without ids are never kept.
    page.erase(std::remove_if(page.begin(), page.end(),
                              [](const SharedFileKey& key) { return key.fileId.IsEmpty() || key.sessionId.IsEmpty(); }),
               page.end());
    if (page.size() == keys.size()) {
        // In the set's order, the page holds just the kept keys when the two
        // run alike.
        std::vector<const SharedFileKey*> ordered;
        ordered.reserve(page.size());
        for (const SharedFileKey& key : page) ordered.push_back(&key);
        std::sort(ordered.begin(), ordered.end(),
                  [](const SharedFileKey* a, const SharedFileKey* b) { return SharedFileKeyOrder()(*a, *b); });
        const auto same = [](const SharedFileKey* a, const SharedFileKey& b) {
            return a->shareTime == b.shareTime && a->fileId == b.fileId && a->sessionId == b.sessionId;
        };
        if (std::equal(ordered.begin(), ordered.end(), keys.begin(), same)) return;
    }
    keys.Clear();
    for (const SharedFileKey& key : page) keys.Add(key.fileId, key.sessionId, key.shareTime);
}

CChatMsgInfoModel::StarredRecord CChatMsgInfoModel::GetStarredRecord(int64_t serverTime) const {
    const auto it = starredRecords.find(serverTime);
    return it == starredRecords.end() ? StarredRecord() : it->second.record;
}

void CChatMsgInfoModel::KeepStarredRecord(int64_t serverTime, StarredRecord record) {
    if (!record) return;
    Text sender = record->senderJid;
    sender.MakeLower();
    starredRecords[serverTime] = KeptStarred{std::move(record), std::move(sender)};
}

void CChatMsgInfoModel::DropStarredRecords(const std::function<bool(const ChatMessageItem&)>& drop) {
    const size_t kept = starredRecords.size();
    if (!drop) {
        starredRecords.clear();
    } else {
        for (auto it = starredRecords.begin(); it != starredRecords.end();)
            it = drop(*it->second.record) ? starredRecords.erase(it) : std::next(it);
    }
    // A record gone is filled again at the next build.
    if (starredRecords.size() != kept) ForgetStarredShown();
}

void CChatMsgInfoModel::DropStarredRecordsOf(const Text& senderId) {
    // Compared as kept, in lower case: a conversation may hold hundreds.
    Text sender = senderId;
    sender.MakeLower();
    const size_t kept = starredRecords.size();
    for (auto it = starredRecords.begin(); it != starredRecords.end();)
        it = it->second.sender == sender ? starredRecords.erase(it) : std::next(it);
    if (starredRecords.size() != kept) ForgetStarredShown();
}

void CChatMsgInfoModel::DropUnstarredRecords() {
    const size_t kept = starredRecords.size();
    for (auto it = starredRecords.begin(); it != starredRecords.end();)
        it = starred.count(it->first) ? std::next(it) : starredRecords.erase(it);
    if (starredRecords.size() != kept) ForgetStarredShown();
}

void CChatMsgInfoModel::KeepStarredShown(std::vector<StarredRecord> shown) {
    starredShown = std::move(shown);
    starredShownKept = true;
}

#include "chat/page/SharedFileKey.h"

#include <iterator>

bool SharedFileKeyOrder::operator()(const SharedFileKey& a, const SharedFileKey& b) const {
    if (a.shareTime != b.shareTime) return a.shareTime > b.shareTime;
    const int byFile = a.fileId.CompareNoCase(b.fileId);
    if (byFile != 0) return byFile > 0;
    return a.sessionId.CompareNoCase(b.sessionId) > 0;
}

SharedFileKeySet::Text SharedFileKeySet::IndexKey(const Text& fileId, const Text& sessionId) {
    Text key = fileId;
    key += L'\n';
    key += sessionId;
    key.MakeLower();
    return key;
}

bool SharedFileKeySet::Add(const Text& fileId, const Text& sessionId, int64_t shareTime) {
    const Text index = IndexKey(fileId, sessionId);
    auto known = times_.find(index);
    if (known != times_.end()) {
        if (known->second == shareTime) return false;
        keys_.erase(SharedFileKey{fileId, sessionId, known->second});
        known->second = shareTime;
    } else {
        times_.emplace(index, shareTime);
    }
    keys_.insert(SharedFileKey{fileId, sessionId, shareTime});
    return true;
}

bool SharedFileKeySet::Remove(const Text& fileId) {
    for (auto it = keys_.begin(); it != keys_.end(); ++it) {
        if (it->fileId.CompareNoCase(fileId) != 0) continue;
        times_.erase(IndexKey(it->fileId, it->sessionId));
        keys_.erase(it);
        return true;
    }
    return false;
}

size_t SharedFileKeySet::RemoveFile(const Text& fileId) {
    // The index is ordered by file first: a file's keys lie together.
    Text prefix = fileId;
    prefix += L'\n';
    prefix.MakeLower();
    size_t removed = 0;
    auto it = times_.lower_bound(prefix);
    while (it != times_.end() && it->first.GetLength() >= prefix.GetLength() &&
           it->first.Left(prefix.GetLength()) == prefix) {
        const Text sessionId = it->first.Mid(prefix.GetLength());
        keys_.erase(SharedFileKey{fileId, sessionId, it->second});
        it = times_.erase(it);
        ++removed;
    }
    return removed;
}

size_t SharedFileKeySet::IndexOf(const Text& fileId, const Text& sessionId) const {
    const SharedFileKey* key = Find(fileId, sessionId);
    if (!key) return keys_.size();
    return static_cast<size_t>(std::distance(keys_.begin(), keys_.find(*key)));
}

void SharedFileKeySet::RemoveFrom(const_iterator first) {
    for (auto it = first; it != keys_.end(); ++it) times_.erase(IndexKey(it->fileId, it->sessionId));
    keys_.erase(first, keys_.end());
}

const SharedFileKey* SharedFileKeySet::Find(const Text& fileId, const Text& sessionId) const {
    auto known = times_.find(IndexKey(fileId, sessionId));
    if (known == times_.end()) return nullptr;
    auto it = keys_.find(SharedFileKey{fileId, sessionId, known->second});
    return it == keys_.end() ? nullptr : &*it;
}

void SharedFileKeySet::Clear() {
    keys_.clear();
    times_.clear();
}

#include "search/quick/CSearchWindowModal.h"

#include "host/IQumoMessenger.h"
#include "managers/IPTUISearchManager.h"
#include "registry/PTUIAccessors.h"

namespace {
// Shorter texts find too much in the directory: they search locally only.
constexpr int kQuickDirectoryMinLength = 3;
}  // namespace

int CSearchWindowModal::CollectLocalResults(const Text& requestId, const Text& text, int position, IdList& ids) {
    resultIds_.clear();
    ids.clear();
    if (text.GetLength() >= kQuickDirectoryMinLength) {
        if (IHostMessenger* messenger = GetHostMessenger()) {
            messenger->SearchDirectory(text);
            pendingDirectoryKey_ = text;
        }
    }
    if (IPTUISearchManager* search = GetSearchUIManager())
        search->AppendCachedResults(requestId, text, ids, 1, position);
    for (const Text& id : ids) resultIds_.emplace(id, FoundId());
    return static_cast<int>(ids.size());
}

CSearchWindowModal::IdList CSearchWindowModal::GetResultIdList() const {
    IdList ids;
    ids.reserve(resultIds_.size());
    for (const auto& found : resultIds_) ids.push_back(found.first);
    return ids;
}

CSearchWindowModal::FoundId* CSearchWindowModal::FindResultId(const Text& id) {
    const auto found = resultIds_.find(id);
    return found == resultIds_.end() ? nullptr : &found->second;
}

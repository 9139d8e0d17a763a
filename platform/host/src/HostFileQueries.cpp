// The file service's pages of shared files and its file search, over the
// files the sample data shares.
#include <algorithm>
#include <map>
#include <utility>

#include "host/HostServiceObjects.h"

namespace {

std::wstring W(const Cmm::CStringT<wchar_t>& s) { return s.c_str(); }
std::wstring Num(int64_t n) { return std::to_wstring(n); }

std::wstring Lower(const Cmm::CStringT<wchar_t>& s) {
    Cmm::CStringT<wchar_t> copy(s);
    return copy.MakeLower().c_str();
}

// The image kind of the file objects (GetFileObjectKind).
constexpr int kImageKind = 1;

}  // namespace

int HostFileObjectProvider::IsFileObjectWithdrawn(void* object) {
    return object ? static_cast<File*>(object)->withdrawn : 0;
}

int HostFileObjectProvider::DeleteSharedFile(const Cmm::CStringT<wchar_t>& localPath,
                                             const std::vector<Cmm::CStringT<wchar_t>>& sessions) {
    std::wstring list;
    for (const auto& s : sessions) list += (list.empty() ? L"" : L";") + W(s);
    m_log->Record("FileService.DeleteSharedFile", W(localPath) + L"," + list);
    return deleteFileAnswer;
}

void HostFileObjectProvider::SetFileExtras(const Cmm::CStringT<wchar_t>& id, int64_t size, int withdrawn) {
    for (File& f : m_files) {
        if (f.id != id) continue;
        f.size = size;
        f.withdrawn = withdrawn;
    }
}

void HostFileObjectProvider::SetFileTransfer(const Cmm::CStringT<wchar_t>& id, const Cmm::CStringT<wchar_t>& path,
                                             int transferState, int downloading) {
    for (File& f : m_files) {
        if (f.id != id) continue;
        f.path = path;
        f.transferState = transferState;
        f.downloading = downloading;
    }
}

void HostFileObjectProvider::SetFileTypeSuffix(const Cmm::CStringT<wchar_t>& id, const Cmm::CStringT<wchar_t>& suffix) {
    for (File& f : m_files)
        if (f.id == id) f.suffix = suffix;
}

int HostFileObjectProvider::IsFileObjectDownloading(void* object) {
    return object ? static_cast<File*>(object)->downloading : 0;
}

Cmm::CStringT<wchar_t> HostFileObjectProvider::GetFileObjectTypeSuffix(void* object) {
    return object ? static_cast<File*>(object)->suffix : Cmm::CStringT<wchar_t>();
}

HostSharedFileRecord HostFileObjectProvider::Record(const File& file, int64_t shareTimeMs,
                                                    const Cmm::CStringT<wchar_t>& sessionId) {
    HostSharedFileRecord r;
    r.ownerId = file.owner;
    r.ownerTimeMs = file.timeMs;
    GetFileObjectName(const_cast<File*>(&file), r.fileName);
    r.fileSize = file.size;
    r.shareTimeMs = shareTimeMs;
    r.sessionId = sessionId;
    r.kind = file.kind;
    r.state = file.transferState;
    if (ownerName && !file.owner.IsEmpty()) r.ownerName = ownerName(file.owner);
    r.fileId = file.id;
    return r;
}

// Page order: newest first, equal times by higher lower-case file id, then
// the file that came first.
template <class Match>
void SortAndKeepBefore(std::vector<Match>& matches, int64_t beforeMs) {
    std::stable_sort(matches.begin(), matches.end(), [](const Match& a, const Match& b) {
        if (a.second != b.second) return a.second > b.second;
        return Lower(a.first->id) > Lower(b.first->id);
    });
    matches.erase(std::remove_if(matches.begin(), matches.end(), [beforeMs](const Match& m) { return m.second >= beforeMs; }),
                  matches.end());
}

// Gives the first page (as much of it as the local store holds) and keeps
// the next one as the server's answer.
int HostFileObjectProvider::AnswerPage(const char* name, const std::vector<Match>& head, size_t total,
                                       std::vector<HostSharedFileRecord>& out, int32_t& more,
                                       Cmm::CStringT<wchar_t>& requestId, const Cmm::CStringT<wchar_t>& sessionId,
                                       const Cmm::CStringT<wchar_t>& ownerId, int64_t beforeMs, int32_t pageSize) {
    const size_t page = static_cast<size_t>(pageSize);
    const size_t local = localPageLimit >= 0 ? std::min(page, static_cast<size_t>(localPageLimit)) : page;
    for (size_t i = 0; i < head.size() && i < local; ++i) out.push_back(Record(*head[i].first, head[i].second, sessionId));
    if (total > local) {
        more = 1;
        HostSharedFileAnswer answer;
        answer.requestId = (L"file-query-" + Num(++m_nextRequest)).c_str();
        answer.sessionId = sessionId;
        answer.ownerId = ownerId;
        answer.count = static_cast<int64_t>(total);
        const size_t end = std::min(total, local + page);
        answer.fileIds.reserve(end - local);
        for (size_t i = local; i < end; ++i) answer.fileIds.push_back(head[i].first->id);
        // The next page starts below the last file answered, when any is left.
        answer.nextBeforeMs = end < total ? head[end - 1].second : 0;
        requestId = answer.requestId;
        m_answers[W(answer.requestId)] = std::move(answer);
    } else {
        requestId = Cmm::CStringT<wchar_t>();
    }
    if (m_log->Enabled())
        m_log->Record(name, W(sessionId) + L"," + Num(beforeMs) + L"," + Num(pageSize) + L"," + Num(out.size()) +
                                L"," + Num(more));
    return 1;
}

int HostFileObjectProvider::AnswerScan(const char* name, std::vector<Match> matches,
                                       std::vector<HostSharedFileRecord>& out, int32_t& more,
                                       Cmm::CStringT<wchar_t>& requestId, const Cmm::CStringT<wchar_t>& sessionId,
                                       const Cmm::CStringT<wchar_t>& ownerId, int64_t beforeMs, int32_t pageSize) {
    out.clear();
    more = 0;
    if (queriesFail || pageSize <= 0) return 0;
    SortAndKeepBefore(matches, beforeMs);
    return AnswerPage(name, matches, matches.size(), out, more, requestId, sessionId, ownerId, beforeMs, pageSize);
}

namespace {

// A file's latest share in each session it was shared in, by lower-case
// session id (a share without a session counts nowhere).
template <class File>
std::map<std::wstring, int64_t> LatestShares(const File& file) {
    std::map<std::wstring, int64_t> latest;
    for (const auto& share : file.shares) {
        if (share.first.IsEmpty()) continue;
        const auto placed = latest.emplace(Lower(share.first), share.second);
        if (!placed.second) placed.first->second = std::max(placed.first->second, share.second);
    }
    return latest;
}

// Whether entry `a` comes before entry `b` in page order.
template <class Entry>
bool PagesBefore(const Entry& a, const Entry& b) {
    if (a.timeMs != b.timeMs) return a.timeMs > b.timeMs;
    if (a.lowerId != b.lowerId) return a.lowerId > b.lowerId;
    return a.place < b.place;
}

}  // namespace

void HostFileObjectProvider::UnindexFile(size_t place) {
    const File& file = m_files[place];
    const bool images = file.kind == kImageKind;
    for (const auto& share : LatestShares(file)) {
        const auto list = m_sessionFiles.find({share.first, images});
        if (list == m_sessionFiles.end()) continue;
        const SessionEntry key{share.second, Lower(file.id), place};
        auto& entries = list->second;
        const auto it = std::lower_bound(entries.begin(), entries.end(), key, PagesBefore<SessionEntry>);
        if (it != entries.end() && it->place == place) entries.erase(it);
        if (entries.empty()) m_sessionFiles.erase(list);
    }
}

void HostFileObjectProvider::IndexFile(size_t place) {
    const File& file = m_files[place];
    const bool images = file.kind == kImageKind;
    for (const auto& share : LatestShares(file)) {
        auto& entries = m_sessionFiles[{share.first, images}];
        SessionEntry entry{share.second, Lower(file.id), place};
        entries.insert(std::upper_bound(entries.begin(), entries.end(), entry, PagesBefore<SessionEntry>),
                       std::move(entry));
    }
}

int HostFileObjectProvider::AnswerSession(const char* name, bool images, std::vector<HostSharedFileRecord>& out,
                                          int32_t& more, Cmm::CStringT<wchar_t>& requestId,
                                          const Cmm::CStringT<wchar_t>& sessionId, int64_t beforeMs,
                                          int32_t pageSize) {
    out.clear();
    more = 0;
    if (queriesFail || pageSize <= 0) return 0;
    std::vector<Match> head;
    size_t total = 0;
    const auto list = sessionId.IsEmpty() ? m_sessionFiles.end() : m_sessionFiles.find({Lower(sessionId), images});
    if (list != m_sessionFiles.end()) {
        const auto& entries = list->second;
        // Newest first: the files shared before `beforeMs` are the tail.
        const auto first = std::partition_point(entries.begin(), entries.end(),
                                                [beforeMs](const SessionEntry& e) { return e.timeMs >= beforeMs; });
        total = static_cast<size_t>(entries.end() - first);
        const size_t wanted = std::min(total, 2 * static_cast<size_t>(pageSize));
        head.reserve(wanted);
        for (auto it = first; it != first + static_cast<std::ptrdiff_t>(wanted); ++it)
            head.emplace_back(&m_files[it->place], it->timeMs);
    }
    return AnswerPage(name, head, total, out, more, requestId, sessionId, L"", beforeMs, pageSize);
}

int HostFileObjectProvider::QuerySessionFiles(std::vector<HostSharedFileRecord>& out, int32_t& more,
                                              Cmm::CStringT<wchar_t>& requestId,
                                              const Cmm::CStringT<wchar_t>& sessionId, int64_t beforeMs,
                                              int32_t pageSize) {
    return AnswerSession("FileService.QuerySessionFiles", false, out, more, requestId, sessionId, beforeMs, pageSize);
}

int HostFileObjectProvider::QuerySessionImages(std::vector<HostSharedFileRecord>& out, int32_t& more,
                                               Cmm::CStringT<wchar_t>& requestId,
                                               const Cmm::CStringT<wchar_t>& sessionId, int64_t beforeMs,
                                               int32_t pageSize) {
    return AnswerSession("FileService.QuerySessionImages", true, out, more, requestId, sessionId, beforeMs, pageSize);
}

int HostFileObjectProvider::QueryOwnFiles(std::vector<HostSharedFileRecord>& out, int32_t& more,
                                          Cmm::CStringT<wchar_t>& requestId, const Cmm::CStringT<wchar_t>& ownId,
                                          int64_t beforeMs, int32_t pageSize) {
    std::vector<Match> matches;
    for (const File& f : m_files) {
        if (ownId.IsEmpty() || f.owner.CompareNoCase(ownId) != 0) continue;
        int64_t latest = f.timeMs;
        for (const auto& share : f.shares) latest = std::max(latest, share.second);
        matches.emplace_back(&f, latest);
    }
    return AnswerScan("FileService.QueryOwnFiles", matches, out, more, requestId, L"", ownId, beforeMs, pageSize);
}

int HostFileObjectProvider::AnswerAll(const char* name, bool images, std::vector<HostSharedFileRecord>& out,
                                      int32_t& more, Cmm::CStringT<wchar_t>& requestId, int64_t beforeMs,
                                      int32_t pageSize) {
    std::vector<Match> matches;
    for (const File& f : m_files) {
        if (f.shares.empty() && f.owner.IsEmpty()) continue;  // a local file, shared nowhere
        if (images && f.kind != kImageKind) continue;
        int64_t latest = f.timeMs;
        for (const auto& share : f.shares) latest = std::max(latest, share.second);
        matches.emplace_back(&f, latest);
    }
    return AnswerScan(name, matches, out, more, requestId, L"", L"", beforeMs, pageSize);
}

int HostFileObjectProvider::QueryAllFiles(std::vector<HostSharedFileRecord>& out, int32_t& more,
                                          Cmm::CStringT<wchar_t>& requestId, int64_t beforeMs, int32_t pageSize) {
    return AnswerAll("FileService.QueryAllFiles", false, out, more, requestId, beforeMs, pageSize);
}

int HostFileObjectProvider::QueryAllImages(std::vector<HostSharedFileRecord>& out, int32_t& more,
                                           Cmm::CStringT<wchar_t>& requestId, int64_t beforeMs, int32_t pageSize) {
    return AnswerAll("FileService.QueryAllImages", true, out, more, requestId, beforeMs, pageSize);
}

bool HostFileObjectProvider::TakeAnswer(const Cmm::CStringT<wchar_t>& requestId, HostSharedFileAnswer& out) {
    const auto it = m_answers.find(W(requestId));
    if (it == m_answers.end()) return false;
    out = it->second;
    m_answers.erase(it);
    return true;
}

std::vector<Cmm::CStringT<wchar_t>> HostFileObjectProvider::PendingAnswers() const {
    std::vector<Cmm::CStringT<wchar_t>> ids;
    for (const auto& answer : m_answers) ids.push_back(answer.first.c_str());
    return ids;
}

int HostGroupMemberReader::IsGroupKnown(const Cmm::CStringT<wchar_t>& groupId) {
    m_log->Record("GroupMemberReader.IsGroupKnown", W(groupId));
    return knownGroups.count(Lower(groupId)) ? 1 : 0;
}

int HostGroupMemberReader::RefreshMembers(const Cmm::CStringT<wchar_t>& groupId) {
    m_log->Record("GroupMemberReader.RefreshMembers", W(groupId));
    return knownGroups.count(Lower(groupId)) ? 1 : 0;
}

// The host's search service: contact, message and file searches over the
// sample data, each answered once through the registered UI callback; the
// search history and the sort order kept in memory.
#include <algorithm>
#include <functional>
#include <memory>
#include <utility>

#include "host/HostServiceObjects.h"
#include "sinks/MessengerCallbacks.h"

namespace {

using Text = Cmm::CStringT<wchar_t>;

std::wstring W(const Text& s) { return s.c_str(); }
std::wstring Num(int64_t n) { return std::to_wstring(n); }

std::wstring Lower(const Text& s) {
    Text copy(s);
    return copy.MakeLower().c_str();
}

bool ContainsNoCase(const Text& text, const Text& key) { return Lower(text).find(Lower(key)) != std::wstring::npos; }

bool SameNoCase(const Text& a, const Text& b) { return a.CompareNoCase(b.c_str()) == 0; }

// The image kind of the file objects.
constexpr int kImageKind = 1;

// How many UTF-8 bytes the UTF-16 units [0, index) of `text` take.
int32_t Utf8Length(const std::wstring& text, size_t index) {
    int32_t bytes = 0;
    for (size_t i = 0; i < index && i < text.size(); ++i) {
        const unsigned unit = static_cast<unsigned>(text[i]) & 0xFFFF;
        if (unit >= 0xD800 && unit <= 0xDFFF) bytes += 2;  // half of a 4-byte pair
        else if (unit > 0x7FF) bytes += 3;
        else if (unit > 0x7F) bytes += 2;
        else bytes += 1;
    }
    return bytes;
}

// Every place of `key` in `text` (no case) as [start, end), in UTF-16 units
// or UTF-8 bytes.
SearchRangeList Ranges(const Text& text, const Text& key, bool utf8) {
    SearchRangeList out;
    const std::wstring lower = Lower(text), lowerKey = Lower(key);
    if (lowerKey.empty()) return out;
    // Lower-casing keeps the UTF-16 places but may change a character's
    // UTF-8 length: the bytes are counted in the text as it is sent.
    const std::wstring original = W(text);
    for (size_t at = lower.find(lowerKey); at != std::wstring::npos; at = lower.find(lowerKey, at + lowerKey.size())) {
        const size_t end = at + lowerKey.size();
        if (utf8) out.emplace_back(Utf8Length(original, at), Utf8Length(original, end));
        else out.emplace_back(static_cast<int32_t>(at), static_cast<int32_t>(end));
    }
    return out;
}

int64_t MessageTimeMs(const ns_qumo_messager::qMessageInfo& m) {
    return m.serverTimeMs >= 0 ? m.serverTimeMs : m.time * 1000;
}

Text FileName(const HostSampleData::FileObject& file) {
    if (!file.name.IsEmpty()) return file.name;
    const std::wstring path = W(file.path);
    const size_t slash = path.find_last_of(L"\\/");
    return (slash == std::wstring::npos ? path : path.substr(slash + 1)).c_str();
}

bool InScope(const Text& sessionId, const std::vector<SearchScopeEntry>& scopes) {
    if (scopes.empty()) return true;
    for (const SearchScopeEntry& scope : scopes) {
        const Text& id = scope.kind == 1 ? scope.groupId : scope.personId;
        if (SameNoCase(id, sessionId)) return true;
    }
    return false;
}

}  // namespace

void HostSearchService::SetUICallback(ns_qumo_messager::SearchMgrUICallBack* callback) {
    m_log->Record("SearchService.SetUICallback", HostCallLog::PointerText(callback));
    m_callback = callback;
}

bool HostSearchService::Refuses(const char* operation) const { return refused.count(operation) != 0; }

Text HostSearchService::NewRequestId(const wchar_t* kind) {
    return (std::wstring(kind) + L"-" + Num(m_nextRequest++)).c_str();
}

void HostSearchService::Answer(const Text& requestId, std::function<void()> deliver) {
    m_answered[Lower(requestId)] = deliver;
    m_events.Post("SearchAnswer", answerDelayMs, std::move(deliver));
}

bool HostSearchService::ReplayAnswer(const Text& requestId) {
    const auto it = m_answered.find(Lower(requestId));
    if (it == m_answered.end()) return false;
    m_log->Record("SearchService.ReplayAnswer", W(requestId));
    const std::function<void()> deliver = it->second;
    deliver();
    return true;
}

void HostSearchService::RaiseMessagesAround(const std::vector<Text>& messageIds, const Text& messageId) {
    m_log->Record("SearchService.RaiseMessagesAround", W(messageId) + L"," + Num(static_cast<int64_t>(messageIds.size())));
    if (m_callback) m_callback->OnSearchValuePair(messageIds, messageId);
}

// ---- contacts ----

Text HostSearchService::SearchLocal(const Text& key) {
    m_log->Record("SearchService.SearchLocal", W(key));
    m_results.clear();
    for (const auto& c : m_data->contacts) {
        if (key.IsEmpty() || ContainsNoCase(c.name, key) || ContainsNoCase(c.email, key))
            m_results.push_back(tagHVSearchResult{c.jid, c.name, c.email});
    }
    m_lastRequest.Format(L"search-%d", m_nextRequest++);
    return m_lastRequest;
}

int HostSearchService::GetResultCount(const Text& requestId) {
    return requestId == m_lastRequest ? static_cast<int>(m_results.size()) : 0;
}

bool HostSearchService::GetResultAt(const Text& requestId, int index, tagHVSearchResult& out) {
    if (requestId != m_lastRequest || index < 0 || index >= static_cast<int>(m_results.size())) return false;
    out = m_results[index];
    return true;
}

int HostSearchService::StartSearch(Text& requestId, const Text& text, int limit, int32_t a, int32_t b,
                                   const Text& hint) {
    m_log->Record("SearchService.StartSearch",
                  W(text) + L"," + Num(limit) + L"," + Num(a) + L"," + Num(b) + L"," + W(hint));
    if (!startsSearches || Refuses("StartSearch")) return 0;
    requestId = SearchLocal(text);
    std::vector<Text> ids;
    for (const tagHVSearchResult& r : m_results) ids.push_back(r.jid);
    for (const auto& g : m_data->groups)
        if (!text.IsEmpty() && ContainsNoCase(g.name, text)) ids.push_back(g.id);
    if (limit > 0 && ids.size() > static_cast<size_t>(limit)) ids.resize(static_cast<size_t>(limit));
    const Text id = requestId;
    Answer(id, [this, id, ids]() {
        if (m_callback) m_callback->OnSearchDone(id, ids);
    });
    return 1;
}

bool HostSearchService::SortContactIds(const std::vector<Text>& ids, std::vector<Text>& out) {
    m_log->Record("SearchService.SortContactIds", Num(static_cast<int64_t>(ids.size())));
    if (Refuses("SortContactIds")) return false;
    out.insert(out.end(), ids.begin(), ids.end());
    return true;
}

// ---- messages ----

HostMessageSearchResult HostSearchService::MatchMessages(const Text& keyword, const Text& session,
                                                         const std::vector<SearchScopeEntry>& scopes,
                                                         const Text& sender, int sortOrder, bool utf8) const {
    HostMessageSearchResult result;
    if (keyword.IsEmpty()) return result;
    for (const auto& m : m_data->messages) {
        if (!ContainsNoCase(m.body, keyword)) continue;
        if (!session.IsEmpty() && !SameNoCase(m.sessionId, session)) continue;
        if (!InScope(m.sessionId, scopes)) continue;
        if (!sender.IsEmpty() && !SameNoCase(m.senderJid, sender)) continue;
        SearchMessageResult hit;
        hit.messageId = m.id;
        hit.sessionId = m.sessionId;
        hit.senderId = m.senderJid;
        hit.time = MessageTimeMs(m);
        hit.matchedKeyword = keyword;
        hit.text = m.body;
        hit.ranges = Ranges(m.body, keyword, utf8);
        hit.replyFlag = m.threadParentId.IsEmpty() ? 0 : 1;
        hit.threadId = m.threadParentId.IsEmpty() ? m.id : m.threadParentId;
        hit.threadTime = hit.time;
        if (hit.replyFlag) {
            for (const auto& parent : m_data->messages)
                if (parent.id == m.threadParentId) hit.threadTime = MessageTimeMs(parent);
        }
        result.hits.push_back(std::move(hit));
    }
    // Order 2 is "most recent": newest first. Order 1 is "most relevant": the
    // hits with more matches first, newest first among equals.
    const bool byRelevance = sortOrder == 1;
    std::stable_sort(result.hits.begin(), result.hits.end(),
                     [byRelevance](const SearchMessageResult& a, const SearchMessageResult& b) {
                         if (byRelevance && a.ranges.size() != b.ranges.size())
                             return a.ranges.size() > b.ranges.size();
                         return a.time > b.time;
                     });
    return result;
}

int HostSearchService::SearchMessagesLocally(const LocalSearchParams& params, Text& requestId) {
    m_log->Record("SearchService.SearchMessagesLocally", W(params.keyword) + L"," + Num(params.maxCount) + L"," +
                                                             Num(params.start) + L"," + W(params.sessionId) + L"," +
                                                             W(params.senderId) + L"," + Num(params.mode));
    if (Refuses("SearchMessagesLocally")) return 0;
    requestId = NewRequestId(L"local-messages");
    auto result = std::make_shared<HostMessageSearchResult>(
        MatchMessages(params.keyword, params.sessionId, {}, params.senderId, params.mode, true));
    auto& hits = result->hits;
    const size_t start = static_cast<size_t>(std::max(0, params.start));
    hits.erase(hits.begin(), hits.begin() + static_cast<std::ptrdiff_t>(std::min(start, hits.size())));
    if (params.maxCount >= 0 && hits.size() > static_cast<size_t>(params.maxCount))
        hits.resize(static_cast<size_t>(params.maxCount));
    result->requestId = requestId;
    result->pageFlag = 1;
    const int32_t code = messageSearchError;
    if (code) hits.clear();
    const Text id = requestId;
    const bool none = nullResults;
    Answer(id, [this, id, result, none]() {
        if (m_callback) m_callback->OnSearchResultSecond(id, none ? nullptr : result.get());
    });
    return 1;
}

int HostSearchService::SearchMessagesOnServer(const ServerMessageSearchParams& params, Text& requestId) {
    std::wstring scopes;
    for (const SearchScopeEntry& e : params.scopes)
        scopes += L"[" + Num(e.kind) + L"," + Num(e.flag) + L"," + W(e.personId) + L"," + W(e.groupId) + L"]";
    m_log->Record("SearchService.SearchMessagesOnServer",
                  W(params.keyword) + L"," + Num(params.pageSize) + L"," + Num(params.pageNumber) + L"," + scopes +
                      L"," + W(params.senderId) + L"," + Num(params.cursor[0]) + L"," + Num(params.pageFlag) + L"," +
                      Num(params.sortOrder));
    if (Refuses("SearchMessagesOnServer") || params.keyword.IsEmpty() || params.pageSize <= 0) return 0;
    m_serverParams = params;
    m_serverHits = MatchMessages(params.keyword, Text(), params.scopes, params.senderId, params.sortOrder, false);
    // The cursor carries the offset of the next hit; without one the page
    // number says where the page starts.
    m_serverOffset = params.cursor[0] > 0 ? params.cursor[0] : std::max(0, params.pageNumber - 1) * params.pageSize;
    m_continuationsLeft = continuationPages;
    requestId = NewRequestId(L"server-messages");
    return AnswerServerPage(requestId);
}

int HostSearchService::ContinueServerMessageSearch(const Text& keyword, Text& requestId) {
    m_log->Record("SearchService.ContinueServerMessageSearch", W(keyword));
    if (Refuses("ContinueServerMessageSearch") || keyword.IsEmpty() || !SameNoCase(keyword, m_serverParams.keyword))
        return 0;
    ++m_serverParams.pageNumber;
    requestId = NewRequestId(L"server-messages");
    return AnswerServerPage(requestId);
}

int HostSearchService::AnswerServerPage(const Text& requestId) {
    auto page = std::make_shared<HostMessageSearchResult>();
    page->requestId = requestId;
    const size_t total = m_serverHits.hits.size();
    const size_t from = std::min(total, static_cast<size_t>(m_serverOffset));
    const size_t to = std::min(total, from + static_cast<size_t>(m_serverParams.pageSize));
    page->hits.assign(m_serverHits.hits.begin() + static_cast<std::ptrdiff_t>(from),
                      m_serverHits.hits.begin() + static_cast<std::ptrdiff_t>(to));
    m_serverOffset = static_cast<int>(to);
    page->cursor[0] = static_cast<int32_t>(to);
    page->hasMore = to < total ? 1 : 0;
    page->pageFlag = m_serverParams.pageFlag;
    page->pageNumber = m_serverParams.pageNumber;
    page->continuation = page->hasMore && m_continuationsLeft > 0 ? 1 : 0;
    if (page->continuation) --m_continuationsLeft;
    const int32_t code = messageSearchError;
    if (code) page->hits.clear();
    const Text id = requestId;
    const bool none = nullResults;
    Answer(id, [this, id, page, code, none]() {
        if (m_callback) m_callback->OnSearchResultPair(id, code, none ? nullptr : page.get());
    });
    return 1;
}

// ---- files ----

HostFileSearchResult HostSearchService::MatchFiles(const Text& keyword, const Text& groupId, const Text& personId,
                                                   const Text& sender, bool imagesOnly, bool utf8) const {
    HostFileSearchResult result;
    std::vector<std::pair<int64_t, const HostSampleData::FileObject*>> found;
    for (const auto& file : m_data->fileObjects) {
        const Text name = FileName(file);
        if (!keyword.IsEmpty() && !ContainsNoCase(name, keyword)) continue;
        if (imagesOnly && file.kind != kImageKind) continue;
        if (!sender.IsEmpty() && !SameNoCase(file.owner, sender)) continue;
        const Text& session = groupId.IsEmpty() ? personId : groupId;
        int64_t latest = 0;
        bool inSession = session.IsEmpty();
        for (const auto& share : file.shares) {
            latest = std::max(latest, share.second);
            inSession = inSession || SameNoCase(share.first, session);
        }
        if (!inSession) continue;
        found.emplace_back(latest, &file);
    }
    std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    for (const auto& f : found) {
        const Text name = FileName(*f.second);
        HostFileSearchResult::Term term{1, name, Ranges(name, keyword, utf8)};
        result.entries.push_back({f.second->id, f.second->owner, {term}});
    }
    return result;
}

int HostSearchService::StartFileSearch(const FileSearchParams& request, Text& requestId) {
    m_log->Record("SearchService.StartFileSearch", W(request.keyword) + L"," + Num(request.pageSize) + L"," +
                                                       Num(request.firstPage) + L"," + Num(request.imageOnly) + L"," +
                                                       Num(request.fixedOne));
    if (!startsFileSearches || Refuses("StartFileSearch") || (request.keyword.IsEmpty() && request.senderId.IsEmpty()))
        return 0;
    HostFileSearchResult result = MatchFiles(request.keyword, request.groupId, request.personId, request.senderId,
                                             request.imageOnly != 0, false);
    result.requestId = NewRequestId(L"file-search");
    result.error = fileSearchError;
    m_moreFiles.clear();
    m_moreFilesKeyword = request.keyword;
    const size_t page = static_cast<size_t>(std::max(0, request.pageSize));
    if (result.error) result.entries.clear();
    if (result.entries.size() > page) {
        for (size_t i = page; i < result.entries.size(); ++i) m_moreFiles.push_back(result.entries[i].fileId);
        result.entries.resize(page);
        result.hasMore = 1;
    }
    requestId = result.requestId;
    m_fileResults[W(requestId)] = result;
    const Text id = requestId;
    const bool none = nullResults;
    const std::wstring key = W(requestId);
    m_answered[Lower(id)] = [this, id, result, none]() {
        if (m_callback) m_callback->OnSearchResultFirstThird(id, result.error, none ? nullptr : &result);
    };
    m_fileAnswerEvents[key] = m_events.Post("SearchAnswer", answerDelayMs, [this, key, none]() {
        m_fileAnswerEvents.erase(key);
        const auto kept = m_fileResults.find(key);
        if (kept == m_fileResults.end()) return;
        const HostFileSearchResult answer = kept->second;
        m_fileResults.erase(kept);
        if (m_callback) m_callback->OnSearchResultFirstThird(answer.requestId, answer.error, none ? nullptr : &answer);
    });
    return 1;
}

bool HostSearchService::TakeFileSearchResult(const Text& requestId, HostFileSearchResult& out) {
    const auto it = m_fileResults.find(W(requestId));
    if (it == m_fileResults.end()) return false;
    out = it->second;
    m_fileResults.erase(it);
    const auto event = m_fileAnswerEvents.find(W(requestId));
    if (event != m_fileAnswerEvents.end()) {
        m_events.Cancel(event->second);
        m_fileAnswerEvents.erase(event);
    }
    return true;
}

int HostSearchService::SearchFilesLocally(const LocalSearchParams& params, Text& requestId) {
    m_log->Record("SearchService.SearchFilesLocally", W(params.keyword) + L"," + Num(params.maxCount) + L"," +
                                                          W(params.sessionId) + L"," + W(params.senderId) + L"," +
                                                          Num(params.mode));
    if (Refuses("SearchFilesLocally") || (params.keyword.IsEmpty() && params.senderId.IsEmpty())) return 0;
    auto result = std::make_shared<HostFileSearchResult>(
        MatchFiles(params.keyword, params.sessionId, Text(), params.senderId, params.mode != 0, true));
    requestId = NewRequestId(L"local-files");
    result->requestId = requestId;
    result->error = fileSearchError;
    if (result->error) result->entries.clear();
    if (params.maxCount >= 0 && result->entries.size() > static_cast<size_t>(params.maxCount))
        result->entries.resize(static_cast<size_t>(params.maxCount));
    const Text id = requestId;
    const bool none = nullResults;
    Answer(id, [this, id, result, none]() {
        if (m_callback) m_callback->OnSearchResultThird(id, none ? nullptr : result.get());
    });
    return 1;
}

int HostSearchService::SearchMoreFilesOnServer(const Text& keyword, Text& requestId) {
    m_log->Record("SearchService.SearchMoreFilesOnServer", W(keyword));
    if (Refuses("SearchMoreFilesOnServer") || !SameNoCase(keyword, m_moreFilesKeyword)) return 0;
    requestId = NewRequestId(L"more-files");
    auto answer = std::make_shared<HostSharedFileAnswer>();
    answer->requestId = requestId;
    answer->fileIds = m_moreFiles;
    answer->count = static_cast<int64_t>(m_moreFiles.size());
    m_moreFiles.clear();
    const int32_t code = fileSearchError;
    if (code) answer->fileIds.clear();
    Answer(requestId, [this, answer, code]() {
        if (m_callback) m_callback->OnMoreFilesResult(code, answer.get());
    });
    return 1;
}

// ---- sort order and history ----

int HostSearchService::GetSearchSortOrder() { return m_sortOrder; }

int HostSearchService::SetSearchSortOrder(int order) {
    m_log->Record("SearchService.SetSearchSortOrder", Num(order));
    if (order != 1 && order != 2) return 0;
    m_sortOrder = order;
    return 1;
}

const std::vector<SearchHistoryEntry>& HostSearchService::History() {
    if (!m_historyLoaded) {
        m_history = m_data->searchHistory;
        m_historyLoaded = true;
    }
    return m_history;
}

bool HostSearchService::GetHistoryEntries(std::vector<SearchHistoryEntry>& out) {
    m_log->Record("SearchService.GetHistoryEntries");
    if (Refuses("GetHistoryEntries")) return false;
    out = History();
    return true;
}

namespace {

// Takes every entry of that kind and text (no case) out; whether any was.
bool EraseEntry(std::vector<SearchHistoryEntry>& history, const SearchHistoryEntry& entry) {
    const auto before = history.size();
    history.erase(std::remove_if(history.begin(), history.end(),
                                 [&](const SearchHistoryEntry& e) {
                                     return e.kind == entry.kind && SameNoCase(e.text, entry.text);
                                 }),
                  history.end());
    return history.size() != before;
}

}  // namespace

int HostSearchService::AddHistoryEntry(const SearchHistoryEntry& entry) {
    m_log->Record("SearchService.AddHistoryEntry", Num(entry.kind) + L"," + W(entry.text));
    if (Refuses("AddHistoryEntry") || entry.text.IsEmpty()) return 0;
    History();
    EraseEntry(m_history, entry);
    m_history.insert(m_history.begin(), entry);
    return 1;
}

int HostSearchService::RemoveHistoryEntry(const SearchHistoryEntry& entry) {
    m_log->Record("SearchService.RemoveHistoryEntry", Num(entry.kind) + L"," + W(entry.text));
    if (Refuses("RemoveHistoryEntry")) return 0;
    History();
    return EraseEntry(m_history, entry) ? 1 : 0;
}

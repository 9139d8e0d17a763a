#pragma once

#include <windows.h>

#include <cstdint>
#include <vector>

#include "Cmm/CmmString.h"

// What a local search is limited to: a group or channel (its id), or
// everything when the id is empty.
struct SearchScopeRecord {
    Cmm::CStringT<wchar_t> groupId;
    int32_t kind = 0;
};

// Contact and directory searches for the search popup, the buddy pickers and
// the invite dialog, over the host messenger and the host's search service.
// Result lists hold contact ids. Every operation answers 0 without messenger.
// UI thread only.
class IPTUISearchManager {
public:
    using IdList = std::vector<Cmm::CStringT<wchar_t>>;

    virtual ~IPTUISearchManager() = default;
    // The messenger's entries for every contact of its two lists; its answer.
    virtual int CollectContacts(int onlyValid, IdList& result) = 0;
    virtual bool SearchLocal(const Cmm::CStringT<wchar_t>& text, const SearchScopeRecord& scope, IdList& result) = 0;
    virtual bool SearchContacts(const Cmm::CStringT<wchar_t>& text, IdList& result, int contactRequest,
                                int position) = 0;
    // Starts a directory search; the service's answer. A search that starts
    // no request gets the id "default_local_req" and notification 184.
    virtual int StartDirectorySearch(Cmm::CStringT<wchar_t>& requestId, const Cmm::CStringT<wchar_t>& text,
                                     int32_t a, int32_t b) = 0;
    // The stored result again when `text` is the last stored request id; with
    // `contactRequest` set the contact-request row joins when `keyword` is
    // part of its name.
    virtual bool AppendCachedResults(const Cmm::CStringT<wchar_t>& text, const Cmm::CStringT<wchar_t>& keyword,
                                     IdList& result, int contactRequest, int position) = 0;
    virtual int StoreSearchResult(const Cmm::CStringT<wchar_t>& text, const IdList& ids) = 0;
    virtual int GetAllContacts(int localOnly, IdList& result) = 0;
    // The two directory searches the chat views start through the session
    // service; the host's answer. Nothing behind this manager offers them
    // yet, so neither starts anything: 0.
    virtual INT_PTR StartSearch(int /*kind*/, int /*n*/) { return 0; }
    virtual INT_PTR Search(int /*kind*/, const Cmm::CStringT<wchar_t>& /*text*/, int /*n*/) { return 0; }
};

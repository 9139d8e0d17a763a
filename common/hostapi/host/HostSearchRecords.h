#pragma once
// The records of the host's search service: what a message or file search
// asks for and what its answer carries. An answer reaches the module through
// the search callback (SearchMgrUICallBack) and is borrowed for that call.
#include <cstdint>
#include <utility>
#include <vector>

#include "Cmm/CmmString.h"

// A highlight range [start, end) in a text. Local answers count in UTF-8
// bytes of the text, server answers in UTF-16 units.
using SearchRange = std::pair<int32_t, int32_t>;
using SearchRangeList = std::vector<SearchRange>;

// A search of the messages or files stored on this computer. `mode` is the
// sort order for messages and the image-only flag for files.
struct LocalSearchParams {
    Cmm::CStringT<wchar_t> keyword;
    int32_t maxCount = 1024;
    int32_t start = 0;
    Cmm::CStringT<wchar_t> sessionId;
    Cmm::CStringT<wchar_t> senderId;
    int32_t mode = 0;
};

// Where a server message search looks: a group or channel {1, 0, "", id}
// or a person {2, 1, id, ""}.
struct SearchScopeEntry {
    int32_t kind = 0;
    int32_t flag = 0;
    Cmm::CStringT<wchar_t> personId;
    Cmm::CStringT<wchar_t> groupId;
};

// One page of a server message search. The cursor and the page flag are
// the previous page's, passed back unchanged (zeros for the first page).
struct ServerMessageSearchParams {
    Cmm::CStringT<wchar_t> keyword;
    int32_t pageSize = 99;
    int32_t pageNumber = 1;
    std::vector<SearchScopeEntry> scopes;
    Cmm::CStringT<wchar_t> senderId;
    int32_t cursor[4] = {0, 0, 0, 0};
    int32_t pageFlag = 0;
    int32_t sortOrder = 1;
};

// A server file search (the search view, the all-files page and the
// shared-files window send the same record).
struct FileSearchParams {
    Cmm::CStringT<wchar_t> groupId;
    Cmm::CStringT<wchar_t> personId;
    Cmm::CStringT<wchar_t> keyword;
    int32_t pageSize = 99;
    int32_t firstPage = 1;
    int32_t imageOnly = 0;
    int32_t personScope = 0;
    int32_t fixedOne = 1;
    Cmm::CStringT<wchar_t> senderId;
};

// One message hit, as the host delivers it.
struct SearchMessageResult {
    Cmm::CStringT<wchar_t> messageId;
    // A person's id for one-to-one chats, else the group or channel id.
    Cmm::CStringT<wchar_t> sessionId;
    Cmm::CStringT<wchar_t> senderId;
    Cmm::CStringT<wchar_t> detail;
    int64_t time = 0;  // server time, milliseconds
    Cmm::CStringT<wchar_t> matchedKeyword;
    Cmm::CStringT<wchar_t> text;
    SearchRangeList ranges;
    int32_t spare = 0;
    int32_t cutFlag = 4;  // 4: not cut
    int32_t replyFlag = 0;  // 0: a top-level message
    Cmm::CStringT<wchar_t> threadId;
    int64_t threadTime = 0;
    int32_t spare2[2] = {0, 0};
    Cmm::CStringT<wchar_t> spareText;
};

// A message search's answer (local: 181, server: 180). Server pages also
// carry the context strings, the cursor to send back, whether the server
// holds more, the page flag, whether to fetch the next page at once, and
// the page number.
struct HostMessageSearchResult {
    Cmm::CStringT<wchar_t> requestId;
    std::vector<SearchMessageResult> hits;
    Cmm::CStringT<wchar_t> contextPrefix;
    Cmm::CStringT<wchar_t> contextSuffix;
    int32_t cursor[4] = {0, 0, 0, 0};
    int32_t hasMore = 0;
    int32_t pageFlag = 0;
    int32_t continuation = 0;
    int32_t pageNumber = 0;
};

// A file search's answer (server: 179, local: 182): its request id, an error
// code (0: none), the files found, each with the terms that matched (kind 1:
// the file name) and their ranges in the term's text, and whether the server
// holds more (then asked for with SearchMoreFilesOnServer, answered by 172).
struct HostFileSearchResult {
    struct Term {
        int32_t kind = 0;
        Cmm::CStringT<wchar_t> text;
        SearchRangeList ranges;
    };
    struct Entry {
        Cmm::CStringT<wchar_t> fileId;
        Cmm::CStringT<wchar_t> ownerId;
        std::vector<Term> terms;
    };
    Cmm::CStringT<wchar_t> requestId;
    int32_t error = 0;
    std::vector<Entry> entries;
    int32_t hasMore = 0;
};

// One entry of the search history: kind 1 a message search, 2 a file search.
struct SearchHistoryEntry {
    int32_t kind = 0;
    Cmm::CStringT<wchar_t> text;
    int32_t reserved1 = 0;
    int32_t reserved2 = 0;
};

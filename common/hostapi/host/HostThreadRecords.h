#pragma once
#include <cstdint>
#include <vector>

#include "Cmm/CmmString.h"

// The records that cross with the messenger's thread data: page questions and
// answers of threads and comments. The caller owns them; the
// messenger fills the answers. When an answer is only partly there, the rest
// arrives through the thread-data UI with the same records' addresses (thread
// pages as the first operation's, comment pages as the second's).

// One request for a page of thread messages.
struct ThreadSyncParams {
    Cmm::CStringT<wchar_t> sessionId;
    int32_t pageSize = 0;
    Cmm::CStringT<wchar_t> anchorMessageId;  // empty: the newest messages
    int64_t rangeFrom = 0;
    int64_t rangeTo = 0;
    int32_t direction = 0;     // 1 older than the anchor, 2 newer
    int32_t localOnly = 0;     // both set: ask the local store alone
    int32_t localReload = 0;
    int32_t includeAnchor = 1;
};

// The answer to a thread page request. Flag 4 or 8: a part is still fetched
// by the server and arrives under `requestId` (4) or `secondRequestId` (8);
// 0x10: the messenger asks for the request again.
struct ThreadSyncResult {
    int32_t count = 0;
    std::vector<Cmm::CStringT<wchar_t>> messageIds;  // the page, oldest first
    uint64_t flags = 0;
    Cmm::CStringT<wchar_t> requestId;
    Cmm::CStringT<wchar_t> secondRequestId;
    Cmm::CStringT<wchar_t> anchorId;
    int32_t status = 0;
    Cmm::CStringT<wchar_t> nextAnchor;
};

// One request for a page of a thread's comments.
struct CommentSyncParams {
    int32_t count = 0;
    Cmm::CStringT<wchar_t> sessionId;
    Cmm::CStringT<wchar_t> threadId;  // the root message
    int64_t threadTime = 0;           // the root's server time (ms)
    Cmm::CStringT<wchar_t> anchorId;  // empty: the newest comments
    int64_t anchorTime = 0;
    int32_t direction = 0;  // 1 older than the anchor, 2 newer
    int32_t flag = 1;
    int32_t optionA = 0;
    int32_t optionB = 0;
};

// The answer to a comment page request. Flag 2: the page replaces what is
// shown; 8 and 4: a part arrives later under the first (8) or second (4)
// request id; 0x10: ask again.
struct CommentSyncResult {
    int32_t resultCode = 0;
    std::vector<Cmm::CStringT<wchar_t>> commentIds;  // oldest first
    uint64_t flags = 0;
    Cmm::CStringT<wchar_t> requestId;
    Cmm::CStringT<wchar_t> secondRequestId;
};


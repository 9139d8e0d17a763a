#pragma once

#include <cstdint>

#include "Cmm/CmmString.h"

struct ChatMessageItem;

// An incoming message that the back end flagged while its conversation is
// open; the panel's up and down buttons jump through them.
struct FlaggedMessageEntry {
    int32_t isComment = 0;
    Cmm::CStringT<wchar_t> threadId;
    // The server time with thread data, else the list-order time.
    int64_t sortTime = 0;
    int64_t serverTime = 0;
    Cmm::CStringT<wchar_t> messageId;
    int64_t sendTime = 0;

    // The entry of a record; `threadData`: the session's thread data is on.
    static FlaggedMessageEntry FromRecord(const ChatMessageItem& record, bool threadData);
};

// The order of the panel's flagged set: two entries are equal only when
// they are the same message.
struct FlaggedMessageOrder {
    bool operator()(const FlaggedMessageEntry& a, const FlaggedMessageEntry& b) const;
};

#pragma once

#include <cstdint>
#include <set>
#include <vector>

#include "Cmm/CmmString.h"

// Records the main UI object builds as notification data for the chat
// subscribers. Sent records live on the sender's stack for the call only.

using WideText = Cmm::CStringT<wchar_t>;
using WideTextList = std::vector<WideText>;

// A finished Giphy download, as the messenger reports it (notification
// 213): its Giphy id, the request string the messenger handed back when it
// started, and its result (0 success).
struct GiphyDownloadEvent {
    WideText giphyId;
    WideText request;
    int32_t result = 0;
    WideText sessionId;  // the session the download was asked for
};

// A GIF list answer (notification 214): the request it answers (empty for
// the messenger's own prefetch), its result (0 success), the GIF ids in
// the service's order and the query text it was asked for.
struct GiphySearchResult {
    WideText request;
    int32_t first = 0;
    WideTextList giphyIds;
    WideText query;
};

struct SessionNoticeRecord {
    WideText first;
    WideText second;
    WideText third;
    WideText fourth;
};

struct MemberEntry {
    WideText id;
    WideText name;
    int32_t flag = 0;
};

struct GroupActionRecord {
    WideText first;
    WideText second;
    WideText third;
    WideText fourth;
    std::vector<MemberEntry> members;
    int32_t count1 = 0;
    int32_t count2 = 0;
    std::vector<MemberEntry> members2;
    WideText fifth;
    WideText sixth;
    int32_t tail[4] = {};
};

// An ordered set of texts without repeats.
struct StringSetRecord {
    std::set<WideText> items;
};

struct ChatActionRecord {
    int32_t kind = 0;
    WideText first;
    std::set<WideText> set;
    WideText second;
    WideText third;
    WideText fourth;
    WideText fifth;
    int32_t a = 0;
    int32_t b = 0;
    int32_t c = 0;
    const void* hostRecord = nullptr;
};

struct TextTripleRecord {
    WideText first;
    WideText second;
    WideText third;
};

struct TextPairValuesRecord {
    WideText first;
    WideText second;
    int32_t a = 0;
    int32_t b = 0;
    int32_t c = 0;
};

struct HostSharedFileAnswer;

// A range event of a session or request (code 172). The file service's
// answer to a page query that had more to come also points at the host's
// answer, borrowed for the call.
struct SessionRangeRecord {
    WideText id;
    int32_t flag = 0;
    WideText text;
    int32_t a = 0;
    int32_t b = 0;
    int32_t c = 0;
    int32_t d = 0;
    int32_t e = 0;
    const HostSharedFileAnswer* sharedFiles = nullptr;
};

struct CounterRecord {
    int32_t kind = 0;
    int32_t a = 0;
    int32_t b = 0;
    int32_t c = 0;
    int32_t d = 0;
};

struct TextValueRecord {
    WideText text;
    int32_t value = 0;
};

struct TextTwoValuesRecord {
    WideText text;
    int32_t a = 0;
    int32_t b = 0;
};

struct MessageMetaRecord {
    int32_t kind = 0;
    WideText id;
    int32_t v1 = 0;
    int32_t v2 = 0;
    WideText text;
    int32_t values[4] = {};
    WideText s1;
    WideText s2;
    WideText s3;
};

struct MessageMetaCompanion {
    int32_t values[3] = {};
};

struct FileShareRecord {
    int32_t kind = 0;
    WideText texts[6];
    int32_t a = 0;
    int32_t b = 0;
    WideText last;
};

struct HostPersonalGroupAnswer;

// The messenger's answer about a group's members (code 338): its kind, the
// group id, the error code in `value`. An answer to a personal contact
// group's creation also points at the host's answer, borrowed for the call.
struct SessionMembersRecord {
    int32_t kind = 0;
    WideText id;
    WideText text;
    int32_t value = 0;
    WideTextList list;
    WideText s1;
    WideText s2;
    const HostPersonalGroupAnswer* personalGroup = nullptr;
};

struct StringListValuesRecord {
    WideTextList list;
    int32_t a = 0;
    int32_t b = 0;
};

// Records of the application sink.
struct NoticeTriple {
    WideText text;
    int32_t value = 0;
    WideText detail;
};

struct NoticeQuad {
    WideText id;
    WideText text;
    int32_t value = 0;
    WideText detail;
};

struct NoticeWithTwoValues {
    WideText id;
    int32_t first = 0;
    int32_t second = 0;
    WideText text;
};

struct StringNoticeRecord {
    WideText first;
    WideText second;
    WideText third;
    WideText fourth;
};

struct ValueTextRecord {
    int32_t value = 0;
    WideText text;
    WideText name;
};

struct HostFileSearchResult;
struct HostMessageSearchResult;

// A search answer (codes 179-182): the request's id, the result code and
// the host's message result (180, 181) or file result (179, 182), borrowed
// for the delivery only.
struct SearchResultNotice {
    WideText requestId;
    int32_t resultCode = 0;
    const HostMessageSearchResult* messages = nullptr;
    const HostFileSearchResult* files = nullptr;
};

// Thread texts (code 351).
struct ThreadTextsNotice {
    WideText texts[4];
};

// A thread pair (code 349); the third text stays empty.
struct ThreadPairNotice {
    WideText first;
    WideText second;
    WideText third;
};

// A thread count (code 355).
struct ThreadCountNotice {
    WideText first;
    WideText second;
    int32_t value = 0;
};

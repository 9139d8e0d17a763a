#pragma once

#include <cstdint>

#include "Cmm/CmmString.h"
#include "host/HostSearchRecords.h"
#include "search/SearchHighlightRanges.h"

// Texts and ranges of message hits: the 60-character window a long hit is
// cut to, the conversion of byte ranges to UTF-16 positions and the server
// page request. Pure functions, UI thread or not.
namespace messagesearch {

using Text = Cmm::CStringT<wchar_t>;

constexpr int32_t kSnippetWindow = 60;
// Cut flags: 1 cut before, 2 cut after, 3 both, 4 not cut.
constexpr int32_t kCutBefore = 1;
constexpr int32_t kCutAfter = 2;
constexpr int32_t kCutBoth = 3;
constexpr int32_t kNotCut = 4;
constexpr int32_t kServerPageSize = 99;
constexpr int32_t kLocalMaxCount = 9999;

// The part of `text` shown for a hit: the text itself when it has at most
// 60 characters or no range; else a 60-character window around the first
// range with "..." where text was cut. `ranges` (in the text, clamped) are
// moved into the window; `flag` says what was cut (unchanged when nothing
// was).
Text MakeSnippet(const Text& text, SearchRanges& ranges, int32_t& flag);

// The number of UTF-16 units of `chars` (at most `count`) that hold the
// first `offset` bytes of their UTF-8 form; 0 for offset 0 or less.
int32_t Utf8OffsetToUtf16Index(const wchar_t* chars, int32_t count, int32_t offset);

// A hit's ranges as UTF-16 positions of its text: clamped to the text first
// (UTF-8 bytes when `utf8`, else units; negative or reversed ones dropped),
// then converted.
SearchRanges HitRangesInText(const Text& text, const SearchRangeList& ranges, bool utf8);

// Every place of `keyword` in `body`, without case, from the end of the
// previous one: [start, start + keyword length).
SearchRanges FindKeywordRanges(const Text& body, const Text& keyword);

// What a server page asks: the previous page's paging data and the filters.
struct ServerPageInput {
    Text keyword;
    int32_t sortOrder = 1;  // stored at the start of the search
    int32_t currentSortOrder = 1;  // the order chosen now
    int32_t previousPage = 0;
    int32_t pageFlag = 1;
    int32_t cursor[4] = {0, 0, 0, 0};
    Text channelKey;  // the In filter's key, may be empty
    bool channelIsGroup = false;
    Text senderKey;  // the From filter's key, may be empty
};
ServerMessageSearchParams BuildServerPageParams(const ServerPageInput& input);

}  // namespace messagesearch

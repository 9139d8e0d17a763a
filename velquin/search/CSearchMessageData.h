#pragma once

#include <cstdint>

#include "Cmm/CmmString.h"
#include "search/SearchHighlightRanges.h"

// What a message hit row keeps of its hit; the search controller fills it.
// Ranges are keyword ranges of the collapsed and the expanded text.
class CSearchMessageData {
public:
    using Text = Cmm::CStringT<wchar_t>;
    virtual ~CSearchMessageData() = default;

    Text GetMessageId() const { return messageId; }
    Text GetPeerId() const { return peerId; }
    Text GetCollapsedText() const { return collapsedText; }
    Text GetExpandedText() const { return expandedText; }
    // Appends a non-empty list; an empty one changes nothing.
    void AppendCollapsedRanges(const SearchRanges& ranges) {
        collapsedRanges.insert(collapsedRanges.end(), ranges.begin(), ranges.end());
    }
    void AppendExpandedRanges(const SearchRanges& ranges) {
        expandedRanges.insert(expandedRanges.end(), ranges.begin(), ranges.end());
    }

    int64_t time = 0;  // milliseconds
    Text messageId;
    // The conversation a jump opens.
    Text peerId;
    Text spareText;
    int32_t contextLoaded = 0;
    Text detail2;
    SearchRanges collapsedRanges;
    SearchRanges expandedRanges;
    int32_t detailValue = 0;
    Text collapsedText;
    Text expandedText;
    Text threadId;
    int64_t detailPair = 0;
    // 1: a comment inside a thread.
    int32_t kind = 0;
    Text senderId;
    Text detail1;
};

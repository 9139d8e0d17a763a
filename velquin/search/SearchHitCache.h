#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "host/HostSearchRecords.h"

// The message hits of an answer kept until they are shown, in their order.
// Their texts lie in one buffer and their ranges in one list: taking
// thousands of hits from an answer copies their characters once instead of
// allocating each hit's strings. The few conversations, senders and
// keywords an answer repeats are kept once. UI thread only.
class SearchHitCache {
public:
    void Clear();
    // Room for `hits` at once.
    void Reserve(const std::vector<SearchMessageResult>& hits);
    void Add(const SearchMessageResult& hit);
    bool Empty() const { return front_ == entries_.size(); }
    size_t Size() const { return entries_.size() - front_; }
    // The first hit kept, taken out (the cache must not be empty).
    SearchMessageResult TakeFront();

private:
    // A hit's eight strings (messageId, sessionId, senderId, detail,
    // matchedKeyword, text, threadId, spareText) lie in `chars_`.
    static constexpr size_t kFields = 8;
    struct Entry {
        uint32_t start[kFields];
        int32_t length[kFields];
        size_t firstRange;
        size_t rangeCount;
        int64_t time;
        int64_t threadTime;
        int32_t spare;
        int32_t cutFlag;
        int32_t replyFlag;
        int32_t spare2[2];
    };
    // Where a string lies in `chars_` when it is there already: the last
    // few of the fields answers repeat (conversation, sender...).
    uint32_t Place(size_t field, const wchar_t* text, int32_t length);
    static constexpr size_t kRecent = 8;
    struct Recent {
        uint32_t start[kRecent] = {};
        int32_t length[kRecent] = {};
        size_t count = 0, next = 0;
    };
    Recent recent_[kFields];
    std::vector<wchar_t> chars_;
    SearchRangeList ranges_;
    std::vector<Entry> entries_;
    size_t front_ = 0;
};

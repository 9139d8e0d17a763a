#include "search/SearchHitCache.h"

#include <algorithm>
#include <cwchar>

namespace {

// A hit's strings, kept in this order.
using HitString = Cmm::CStringT<wchar_t> SearchMessageResult::*;
constexpr HitString kHitStrings[] = {&SearchMessageResult::messageId, &SearchMessageResult::sessionId,
                                     &SearchMessageResult::senderId,  &SearchMessageResult::detail,
                                     &SearchMessageResult::matchedKeyword, &SearchMessageResult::text,
                                     &SearchMessageResult::threadId,  &SearchMessageResult::spareText};

// The strings that answers repeat from hit to hit (conversation, sender,
// detail, keyword, spare text): looked for among the last few kept.
constexpr bool kRepeatedField[] = {false, true, true, true, true, false, false, true};

// A hit's numbers, between a hit and an entry either way (same names).
template <class From, class To>
void CopyHitNumbers(const From& from, To& to) {
    to.time = from.time;
    to.threadTime = from.threadTime;
    to.spare = from.spare;
    to.cutFlag = from.cutFlag;
    to.replyFlag = from.replyFlag;
    to.spare2[0] = from.spare2[0];
    to.spare2[1] = from.spare2[1];
}

}  // namespace

void SearchHitCache::Clear() {
    for (Recent& recent : recent_) recent = Recent();
    chars_.clear();
    ranges_.clear();
    entries_.clear();
    front_ = 0;
}

void SearchHitCache::Reserve(const std::vector<SearchMessageResult>& hits) {
    // One buffer of the exact size: growing it as it fills touches twice the
    // memory, fresh each time.
    size_t chars = 0, ranges = 0;
    for (const SearchMessageResult& hit : hits) {
        for (HitString field : kHitStrings) chars += static_cast<size_t>((hit.*field).GetLength());
        ranges += hit.ranges.size();
    }
    chars_.reserve(chars_.size() + chars);
    ranges_.reserve(ranges_.size() + ranges);
    entries_.reserve(entries_.size() + hits.size());
}

uint32_t SearchHitCache::Place(size_t field, const wchar_t* text, int32_t length) {
    Recent& recent = recent_[field];
    if (kRepeatedField[field]) {
        for (size_t i = 0; i < recent.count; ++i)
            if (recent.length[i] == length && !wmemcmp(chars_.data() + recent.start[i], text, static_cast<size_t>(length)))
                return recent.start[i];
    }
    const uint32_t start = static_cast<uint32_t>(chars_.size());
    chars_.insert(chars_.end(), text, text + length);
    if (kRepeatedField[field]) {
        recent.start[recent.next] = start;
        recent.length[recent.next] = length;
        recent.next = (recent.next + 1) % kRecent;
        recent.count = std::min(recent.count + 1, kRecent);
    }
    return start;
}

void SearchHitCache::Add(const SearchMessageResult& hit) {
    Entry entry = {};
    for (size_t i = 0; i < kFields; ++i) {
        const Cmm::CStringT<wchar_t>& text = hit.*kHitStrings[i];
        entry.length[i] = text.GetLength();
        entry.start[i] = entry.length[i] > 0 ? Place(i, text.c_str(), entry.length[i]) : 0;
    }
    entry.firstRange = ranges_.size();
    entry.rangeCount = hit.ranges.size();
    ranges_.insert(ranges_.end(), hit.ranges.begin(), hit.ranges.end());
    CopyHitNumbers(hit, entry);
    entries_.push_back(entry);
}

SearchMessageResult SearchHitCache::TakeFront() {
    const Entry& entry = entries_[front_++];
    SearchMessageResult hit;
    for (size_t i = 0; i < kFields; ++i)
        hit.*kHitStrings[i] = Cmm::CStringT<wchar_t>(chars_.data() + entry.start[i], entry.length[i]);
    hit.ranges.assign(ranges_.begin() + static_cast<std::ptrdiff_t>(entry.firstRange),
                      ranges_.begin() + static_cast<std::ptrdiff_t>(entry.firstRange + entry.rangeCount));
    CopyHitNumbers(entry, hit);
    // Everything shown: the buffers go.
    if (Empty()) Clear();
    return hit;
}

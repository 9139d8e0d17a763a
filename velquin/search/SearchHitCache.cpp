#include "search/SearchHitCache.h"

namespace {

// A hit's strings, kept in this order.
using HitString = Cmm::CStringT<wchar_t> SearchMessageResult::*;
constexpr HitString kHitStrings[] = {&SearchMessageResult::messageId, &SearchMessageResult::sessionId,
                                     &SearchMessageResult::senderId,  &SearchMessageResult::detail,
                                     &SearchMessageResult::matchedKeyword, &SearchMessageResult::text,
                                     &SearchMessageResult::threadId,  &SearchMessageResult::spareText};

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

void SearchHitCache::Add(const SearchMessageResult& hit) {
    Entry entry = {};
    for (size_t i = 0; i < kFields; ++i) {
        const Cmm::CStringT<wchar_t>& text = hit.*kHitStrings[i];
        entry.start[i] = chars_.size();
        entry.length[i] = text.GetLength();
        chars_.insert(chars_.end(), text.c_str(), text.c_str() + text.GetLength());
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

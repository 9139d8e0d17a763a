#include "search/SearchHitCache.h"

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
        chars += static_cast<size_t>(hit.messageId.GetLength() + hit.sessionId.GetLength() +
                                     hit.senderId.GetLength() + hit.detail.GetLength() +
                                     hit.matchedKeyword.GetLength() + hit.text.GetLength() +
                                     hit.threadId.GetLength() + hit.spareText.GetLength());
        ranges += hit.ranges.size();
    }
    chars_.reserve(chars_.size() + chars);
    ranges_.reserve(ranges_.size() + ranges);
    entries_.reserve(entries_.size() + hits.size());
}

void SearchHitCache::Keep(Entry& entry, Field field, const Cmm::CStringT<wchar_t>& text) {
    entry.start[field] = chars_.size();
    entry.length[field] = text.GetLength();
    chars_.insert(chars_.end(), text.c_str(), text.c_str() + text.GetLength());
}

Cmm::CStringT<wchar_t> SearchHitCache::Read(const Entry& entry, Field field) const {
    return Cmm::CStringT<wchar_t>(chars_.data() + entry.start[field], entry.length[field]);
}

void SearchHitCache::Add(const SearchMessageResult& hit) {
    Entry entry = {};
    Keep(entry, kMessageId, hit.messageId);
    Keep(entry, kSessionId, hit.sessionId);
    Keep(entry, kSenderId, hit.senderId);
    Keep(entry, kDetail, hit.detail);
    Keep(entry, kKeyword, hit.matchedKeyword);
    Keep(entry, kText, hit.text);
    Keep(entry, kThreadId, hit.threadId);
    Keep(entry, kSpareText, hit.spareText);
    entry.firstRange = ranges_.size();
    entry.rangeCount = hit.ranges.size();
    ranges_.insert(ranges_.end(), hit.ranges.begin(), hit.ranges.end());
    entry.time = hit.time;
    entry.threadTime = hit.threadTime;
    entry.spare = hit.spare;
    entry.cutFlag = hit.cutFlag;
    entry.replyFlag = hit.replyFlag;
    entry.spare2[0] = hit.spare2[0];
    entry.spare2[1] = hit.spare2[1];
    entries_.push_back(entry);
}

SearchMessageResult SearchHitCache::TakeFront() {
    const Entry& entry = entries_[front_++];
    SearchMessageResult hit;
    hit.messageId = Read(entry, kMessageId);
    hit.sessionId = Read(entry, kSessionId);
    hit.senderId = Read(entry, kSenderId);
    hit.detail = Read(entry, kDetail);
    hit.matchedKeyword = Read(entry, kKeyword);
    hit.text = Read(entry, kText);
    hit.threadId = Read(entry, kThreadId);
    hit.spareText = Read(entry, kSpareText);
    hit.ranges.assign(ranges_.begin() + static_cast<std::ptrdiff_t>(entry.firstRange),
                      ranges_.begin() + static_cast<std::ptrdiff_t>(entry.firstRange + entry.rangeCount));
    hit.time = entry.time;
    hit.threadTime = entry.threadTime;
    hit.spare = entry.spare;
    hit.cutFlag = entry.cutFlag;
    hit.replyFlag = entry.replyFlag;
    hit.spare2[0] = entry.spare2[0];
    hit.spare2[1] = entry.spare2[1];
    // Everything shown: the buffers go.
    if (Empty()) Clear();
    return hit;
}

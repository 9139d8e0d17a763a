#include "managers/MeetingOrder.h"

#include <algorithm>
#include <cwchar>
#include <ctime>

#include "host/HostServices.h"
#include "meetings/calendar/CalendarTime.h"
#include "meetings/calendar/MeetingInfoRecord.h"

namespace {

constexpr int64_t kChanging = INT64_MIN;
constexpr int64_t kDay = 86400;
// The C runtime converts times up to the end of the year 3000.
constexpr int64_t kLastConvertible = 32535215999;
// Spans of 2^19 seconds (about six days): no zone changes its offset twice
// within one.
constexpr int kSpanShift = 19;

// The wall-clock seconds of `utc` from the C runtime; 0 when it cannot
// convert the time.
int64_t RuntimeWallSeconds(int64_t utc) {
    __time64_t t = utc;
    struct tm local = {};
    if (utc < 0 || utc > kLastConvertible || _localtime64_s(&local, &t) != 0) return 0;
    return DaysFromCivil(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday) * kDay + local.tm_hour * 3600 +
           local.tm_min * 60 + local.tm_sec;
}

}  // namespace

int64_t WallSeconds(const Cmm::CTime& t) {
    return DaysFromCivil(t.GetYear(), t.GetMonth(), t.GetDay()) * kDay + t.GetHour() * 3600 + t.GetMinute() * 60 +
           t.GetSecond();
}

LocalTimeKeys::LocalTimeKeys() {
    for (Span& span : spans_) span = Span{-1, 0};
}

int64_t LocalTimeKeys::WallSeconds(int64_t utc) {
    if (utc < 0 || utc > kLastConvertible) return 0;
    const int64_t index = utc >> kSpanShift;
    Span& span = spans_[index & (kSlots - 1)];
    if (span.index != index) {
        const int64_t first = index << kSpanShift, last = first + (int64_t(1) << kSpanShift) - 1;
        const int64_t wallFirst = RuntimeWallSeconds(first), wallLast = RuntimeWallSeconds(last);
        const bool steady = wallFirst != 0 && wallLast != 0 && wallFirst - first == wallLast - last;
        span = Span{index, steady ? wallFirst - first : kChanging};
    }
    return span.offset == kChanging ? RuntimeWallSeconds(utc) : utc + span.offset;
}

bool MeetingOrderLess(const MeetingSortKey& a, const MeetingSortKey& b) {
    if (a.noFixedTime != b.noFixedTime) return a.noFixedTime > b.noFixedTime;
    if (!a.noFixedTime && a.localStart != b.localStart) return a.localStart < b.localStart;
    return wcscmp(a.topic, b.topic) < 0;
}

void MeetingSorter::Add(IHVMeetingItem* item, bool noFixedTime, int64_t startUtc) {
    keys_.push_back({noFixedTime ? 1 : 0, noFixedTime ? 0 : local_.WallSeconds(startUtc), item->GetTopicText(), item});
}

void MeetingSorter::Add(IHVMeetingItem* item) { Add(item, item->HasNoFixedTime() != 0, item->GetStartTime()); }

void MeetingSorter::SortInto(std::vector<IHVMeetingItem*>& items, bool stable) {
    if (stable) std::stable_sort(keys_.begin(), keys_.end(), MeetingOrderLess);
    else std::sort(keys_.begin(), keys_.end(), MeetingOrderLess);
    items.resize(keys_.size());
    for (size_t i = 0; i < keys_.size(); ++i) items[i] = keys_[i].item;
    keys_.clear();
}

bool CalendarOrderLess(const CalendarSortKey& a, const CalendarSortKey& b) {
    if (a.priority != b.priority) return a.priority > b.priority;
    if (a.priority || a.localStart == b.localStart) return a.entry->topic < b.entry->topic;
    return a.localStart < b.localStart;
}

void SortCalendarEntries(std::vector<MeetingInfoRecord>& entries, bool byNoFixedTime) {
    std::vector<CalendarSortKey> keys;
    keys.reserve(entries.size());
    for (const MeetingInfoRecord& entry : entries) {
        Cmm::CTime start;
        const int64_t local = ParseIso8601Time(start, entry.startTime) ? WallSeconds(start) : 0;
        const bool marked = byNoFixedTime ? entry.noFixedTime != 0 : entry.excluded != 0;
        keys.push_back({marked ? 1 : 0, local, &entry});
    }
    std::stable_sort(keys.begin(), keys.end(), CalendarOrderLess);
    std::vector<MeetingInfoRecord> sorted;
    sorted.reserve(entries.size());
    for (const CalendarSortKey& key : keys) sorted.push_back(*key.entry);
    entries.swap(sorted);
}

#include "managers/MeetingOrder.h"

#include <algorithm>
#include <ctime>

#include "host/HostServices.h"
#include "mainframe/CalendarTime.h"
#include "mainframe/MeetingInfoRecord.h"

namespace {

constexpr int64_t kChanging = INT64_MIN;
constexpr int64_t kDay = 86400;
// The C runtime converts times up to the end of the year 3000.
constexpr int64_t kLastConvertible = 32535215999;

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

int64_t LocalTimeKeys::WallSeconds(int64_t utc) {
    if (utc < 0 || utc > kLastConvertible) return 0;
    const int64_t day = utc / kDay;
    auto it = dayOffsets_.find(day);
    if (it == dayOffsets_.end()) {
        const int64_t start = day * kDay;
        const int64_t first = RuntimeWallSeconds(start), last = RuntimeWallSeconds(start + kDay - 1);
        const bool steady = first != 0 && last != 0 && first - start == last - (start + kDay - 1);
        it = dayOffsets_.emplace(day, steady ? first - start : kChanging).first;
    }
    return it->second == kChanging ? RuntimeWallSeconds(utc) : utc + it->second;
}

bool MeetingOrderLess(const MeetingSortKey& a, const MeetingSortKey& b) {
    if (a.noFixedTime != b.noFixedTime) return a.noFixedTime > b.noFixedTime;
    if (!a.noFixedTime && a.localStart != b.localStart) return a.localStart < b.localStart;
    return a.topic < b.topic;
}

void SortMeetings(std::vector<IHVMeetingItem*>& items, bool stable) {
    LocalTimeKeys local;
    std::vector<MeetingSortKey> keys;
    keys.reserve(items.size());
    for (IHVMeetingItem* item : items) {
        MeetingSortKey key{item->HasNoFixedTime() ? 1 : 0, 0, item->GetTopic(), item};
        if (!key.noFixedTime) key.localStart = local.WallSeconds(item->GetStartTime());
        keys.push_back(std::move(key));
    }
    if (stable) std::stable_sort(keys.begin(), keys.end(), MeetingOrderLess);
    else std::sort(keys.begin(), keys.end(), MeetingOrderLess);
    for (size_t i = 0; i < keys.size(); ++i) items[i] = keys[i].item;
}

bool CalendarOrderLess(const CalendarSortKey& a, const CalendarSortKey& b) {
    if (a.priority != b.priority) return a.priority > b.priority;
    if (a.priority || a.localStart == b.localStart) return a.entry->topic < b.entry->topic;
    return a.localStart < b.localStart;
}

void SortCalendarEntries(std::vector<MeetingInfoRecord>& entries) {
    std::vector<CalendarSortKey> keys;
    keys.reserve(entries.size());
    for (const MeetingInfoRecord& entry : entries) {
        Cmm::CTime start;
        const int64_t local = ParseIso8601Time(start, entry.startTime) ? WallSeconds(start) : 0;
        keys.push_back({entry.excluded != 0 ? 1 : 0, local, &entry});
    }
    std::stable_sort(keys.begin(), keys.end(), CalendarOrderLess);
    std::vector<MeetingInfoRecord> sorted;
    sorted.reserve(entries.size());
    for (const CalendarSortKey& key : keys) sorted.push_back(*key.entry);
    entries.swap(sorted);
}

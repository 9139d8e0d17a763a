#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "Cmm/CmmString.h"
#include "Cmm/CmmTime.h"

class IHVMeetingItem;
struct MeetingInfoRecord;

// The orders of the meeting lists. Local times are compared field by field
// (year, month, day, hour, minute, second), which is the order of the
// wall-clock time counted in seconds; each item's key is read once, then the
// keys are sorted.

// The wall-clock seconds of a local calendar time.
int64_t WallSeconds(const Cmm::CTime& local);

// Local wall-clock seconds of points in time. The zone's offset is looked up
// once per day (and per item only on the days the offset changes); a time
// the system cannot convert counts as 1970-01-01 00:00:00, as Cmm::CTime
// makes it.
class LocalTimeKeys {
public:
    int64_t WallSeconds(int64_t utcSeconds);

private:
    std::unordered_map<int64_t, int64_t> dayOffsets_;  // day -> offset, or kChanging
};

struct MeetingSortKey {
    int32_t noFixedTime;  // 1 for a meeting without a fixed time
    int64_t localStart;
    Cmm::CStringT<wchar_t> topic;
    IHVMeetingItem* item;
};
// Meeting order: meetings without a fixed time first (by topic), then by
// local start time, equal times by topic.
bool MeetingOrderLess(const MeetingSortKey& a, const MeetingSortKey& b);
// Sorts `items` in meeting order, keeping equal items in place (`stable`)
// or not.
void SortMeetings(std::vector<IHVMeetingItem*>& items, bool stable);

struct CalendarSortKey {
    int32_t priority;    // the entry's priority (exclusion) mark
    int64_t localStart;  // 0 when the start is not an ISO-8601 time
    const MeetingInfoRecord* entry;
};
// Calendar order: marked entries first; two marked entries, or equal start
// times, by title; otherwise by local start time. Stable.
bool CalendarOrderLess(const CalendarSortKey& a, const CalendarSortKey& b);
void SortCalendarEntries(std::vector<MeetingInfoRecord>& entries);

#pragma once

#include <cstdint>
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
// once per span of about six days (per item only in a span where it
// changes); a time the system cannot convert counts as 1970-01-01 00:00:00,
// as Cmm::CTime makes it.
class LocalTimeKeys {
public:
    LocalTimeKeys();
    int64_t WallSeconds(int64_t utcSeconds);

private:
    struct Span {
        int64_t index;   // utc >> kSpanShift, -1 when empty
        int64_t offset;  // or kChanging
    };
    static constexpr int kSlots = 256;
    Span spans_[kSlots];
};

// One item of a meeting list with what the meeting order reads.
struct MeetingSortKey {
    int32_t noFixedTime;  // 1 for a meeting without a fixed time
    int64_t localStart;
    const wchar_t* topic;
    IHVMeetingItem* item;
};
// Meeting order: meetings without a fixed time first (by topic), then by
// local start time, equal times by topic.
bool MeetingOrderLess(const MeetingSortKey& a, const MeetingSortKey& b);

// Builds the keys of a meeting list, then sorts them into it.
class MeetingSorter {
public:
    void Reserve(size_t count) { keys_.reserve(count); }
    void Add(IHVMeetingItem* item, bool noFixedTime, int64_t startUtc);
    void Add(IHVMeetingItem* item);
    // Replaces `items` with the added items in meeting order, keeping equal
    // items in the order added (`stable`) or not.
    void SortInto(std::vector<IHVMeetingItem*>& items, bool stable);

private:
    LocalTimeKeys local_;
    std::vector<MeetingSortKey> keys_;
};

struct CalendarSortKey {
    int32_t priority;    // the entry's priority (exclusion) mark
    int64_t localStart;  // 0 when the start is not an ISO-8601 time
    const MeetingInfoRecord* entry;
};
// Calendar order: marked entries first; two marked entries, or equal start
// times, by title; otherwise by local start time. Stable.
bool CalendarOrderLess(const CalendarSortKey& a, const CalendarSortKey& b);
// Sorts entries in calendar order; the marked ones are the excluded ones, or
// with `byNoFixedTime` the events without a fixed time (the meetings page's
// order).
void SortCalendarEntries(std::vector<MeetingInfoRecord>& entries, bool byNoFixedTime = false);

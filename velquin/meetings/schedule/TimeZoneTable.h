#pragma once

#include <windows.h>

#include <cstdint>
#include <ctime>
#include <map>
#include <memory>
#include <string>
#include <vector>

// The time zones the schedule-meeting window offers: a rules table (resource
// 979 of type "TIMEZONE": each zone's UTC offset and daylight-saving rule)
// and a display list per UI language (970-980 but 979: key, GMT text and
// name), both UTF-16LE text with a byte-order mark.

// One zone's rule as the rules table gives it. A week of -1 is the last such
// weekday of the month; the DST fields count only when `observesDst` is set.
struct TimeZoneRule {
    int32_t sign = 1;  // -1 west of UTC
    int32_t hours = 0;
    int32_t minutes = 0;
    int32_t dstHours = 0;  // signed
    int32_t dstMinutes = 0;
    int32_t dstStartMonth = 0, dstStartWeek = 0, dstStartDayOfWeek = 0;
    int32_t dstEndMonth = 0, dstEndWeek = 0, dstEndDayOfWeek = 0;
    std::wstring key;
    int32_t observesDst = 0;
};

// The rules by key (case-sensitive). Filled only while a list is built.
using TimeZoneRuleMap = std::map<std::wstring, std::unique_ptr<TimeZoneRule>>;

// One row of the shown list.
struct TimeZoneEntry {
    int32_t index = 0;  // place among the display list's used lines
    int32_t sign = 1;
    int32_t hours = 0;
    int32_t minutes = 0;
    int32_t dstHours = 0;
    int32_t dstMinutes = 0;
    int32_t dstStartMonth = 0, dstStartWeek = 0, dstStartDayOfWeek = 0;
    int32_t dstEndMonth = 0, dstEndWeek = 0, dstEndDayOfWeek = 0;
    int32_t currentOffset = 0;  // minutes east of UTC when the list was built, DST included
    int32_t observesDst = 0;
    std::wstring key;
    std::wstring gmtText;      // "GMT+8:00"
    std::wstring displayText;  // "(GMT+08:00) Beijing"
    std::wstring name;
};

// The module-wide rule map (made on first use).
TimeZoneRuleMap& GetTimeZoneRuleMap();
void ClearTimeZoneRuleMap(TimeZoneRuleMap& map);

// The text of a "TIMEZONE" resource's bytes: the byte-order mark skipped, an
// odd last byte ignored.
std::wstring DecodeTimeZoneText(const std::string& bytes);
// Fills `map` from a rules table's text (the first line is a header; lines
// without exactly 11 fields are skipped; the first rule of a key stays).
void ParseTimeZoneRules(const std::wstring& text, TimeZoneRuleMap& map);
// The entries of a display list's text with the rules of `map`, their
// current offsets taken at `now` (local date), sorted by current offset;
// equal offsets keep the list's order.
void ParseTimeZoneDisplayList(const std::wstring& text, const TimeZoneRuleMap& map, const struct tm& now,
                              std::vector<TimeZoneEntry>& out);

// Empties `map` and fills it from resource 979 of the resource module.
// A missing or empty resource leaves it empty.
void LoadTimeZoneTable(TimeZoneRuleMap& map);
// The list the time-zone combo shows, from display list `listId` of the
// resource module; empty when a resource is missing.
void BuildTimeZoneList(TimeZoneRuleMap& map, std::vector<TimeZoneEntry>& out, int listId);
// The same from the resources of `module` at `now` (tests pass their own).
void BuildTimeZoneListFrom(HMODULE module, TimeZoneRuleMap& map, std::vector<TimeZoneEntry>& out, int listId,
                           const struct tm& now);
// The display list of a UI language (970 for any language without one).
int TimeZoneListIdForLanguage(LANGID language);

// Whether daylight time is in effect on `date`'s day in the entry's zone
// (whole days: the hour of the change is not considered).
bool IsDaylightSavingAt(const TimeZoneEntry& entry, const struct tm& date);
// `t` read as the zone's local time, in UTC; stores the offset that applied
// as the entry's current offset.
void ZoneLocalToUtc(const struct tm& t, TimeZoneEntry& entry, struct tm& out);
// `t` (UTC) as the zone's local time.
void UtcToZoneLocal(const struct tm& t, const TimeZoneEntry& entry, struct tm& out);

#include "meetings/schedule/TimeZoneTable.h"

#include <algorithm>
#include <cstdio>
#include <cwchar>

#include "entry/ModuleResources.h"
#include "meetings/schedule/ModuleResourceData.h"

namespace {

constexpr int kRulesResource = 979;
const wchar_t kResourceType[] = L"TIMEZONE";

std::vector<std::wstring> Lines(const std::wstring& text) {
    std::vector<std::wstring> lines;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find(L'\n', start);
        if (end == std::wstring::npos) end = text.size();
        if (end > start) lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

std::wstring Trim(const std::wstring& s) {
    const wchar_t* blanks = L" \t\r\n";
    const size_t first = s.find_first_not_of(blanks);
    if (first == std::wstring::npos) return std::wstring();
    return s.substr(first, s.find_last_not_of(blanks) - first + 1);
}

// A field's value: the text between its first character and its last
// double quote; fields of 2 characters or fewer, or without a closing quote,
// are empty.
std::wstring FieldValue(const std::wstring& raw) {
    const std::wstring field = Trim(raw);
    if (field.size() <= 2) return std::wstring();
    const size_t quote = field.rfind(L'"');
    if (quote == std::wstring::npos || quote == 0) return std::wstring();
    return field.substr(1, quote - 1);
}

int Number(const std::wstring& s, size_t from, size_t count = std::wstring::npos) {
    return from < s.size() ? _wtoi(s.substr(from, count).c_str()) : 0;
}

int Digit(const std::wstring& s, size_t at) {
    return at < s.size() && s[at] >= L'0' && s[at] <= L'9' ? s[at] - L'0' : 0;
}

// Week, day of week and month of a rule field ("2-0-3", "-1-0-10").
void ReadChangeRule(const std::wstring& f, int32_t& week, int32_t& dayOfWeek, int32_t& month) {
    if (!f.empty() && f[0] == L'-') {
        week = -1;
        dayOfWeek = Digit(f, 3);
        month = Number(f, 5);
    } else {
        week = Digit(f, 0);
        dayOfWeek = Digit(f, 2);
        month = Number(f, 4);
    }
}

bool ValidChangeRule(int32_t week, int32_t dayOfWeek, int32_t month) {
    return (week == -1 || (week >= 1 && week <= 5)) && dayOfWeek >= 0 && dayOfWeek <= 6 && month >= 1 &&
           month <= 12;
}

int32_t StandardOffset(const TimeZoneEntry& e) { return (e.hours * 60 + e.minutes) * e.sign; }
int32_t DstOffset(const TimeZoneEntry& e) { return e.dstHours * 60 + StandardOffset(e) + e.dstMinutes; }

__time64_t AsUtc(const struct tm& t) {
    struct tm copy = t;
    return _mkgmtime64(&copy);
}

void BreakDownUtc(__time64_t seconds, struct tm& out) {
    struct tm result = {};
    if (_gmtime64_s(&result, &seconds) == 0) out = result;
}

// Weekday (0 Sunday) of a day, counted in UTC.
int WeekdayOf(int year, int month0, int day) {
    struct tm t = {};
    t.tm_year = year;
    t.tm_mon = month0;
    t.tm_mday = day;
    t.tm_hour = 12;
    struct tm out = {};
    BreakDownUtc(AsUtc(t), out);
    return out.tm_wday;
}

int DaysInMonth(int year, int month0) {
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const int y = year + 1900;
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    return month0 == 1 && leap ? 29 : kDays[month0];
}

// The day of the month a rule changes on: the week-th such weekday, or the
// last one for week -1; a fifth weekday the month lacks is its last.
int ChangeDay(int year, int month1, int week, int dayOfWeek) {
    const int month0 = month1 - 1;
    const int days = DaysInMonth(year, month0);
    const int first = WeekdayOf(year, month0, 1);
    if (week == -1) {
        const int last = (first + days - 1) % 7;
        return days - (last - dayOfWeek + 7) % 7;
    }
    int day = (dayOfWeek - first + 7) % 7 + week * 7 - 6;
    while (day > days) day -= 7;
    return day;
}

void CopyRule(const TimeZoneRule& r, TimeZoneEntry& e) {
    e.sign = r.sign;
    e.hours = r.hours;
    e.minutes = r.minutes;
    e.dstHours = r.dstHours;
    e.dstMinutes = r.dstMinutes;
    e.dstStartMonth = r.dstStartMonth;
    e.dstStartWeek = r.dstStartWeek;
    e.dstStartDayOfWeek = r.dstStartDayOfWeek;
    e.dstEndMonth = r.dstEndMonth;
    e.dstEndWeek = r.dstEndWeek;
    e.dstEndDayOfWeek = r.dstEndDayOfWeek;
    e.observesDst = r.observesDst;
}

std::wstring ReadListText(HMODULE module, int id) {
    std::string bytes;
    return ReadModuleResource(module, id, kResourceType, bytes) ? DecodeTimeZoneText(bytes) : std::wstring();
}

}  // namespace

TimeZoneRuleMap& GetTimeZoneRuleMap() {
    static TimeZoneRuleMap map;
    return map;
}

void ClearTimeZoneRuleMap(TimeZoneRuleMap& map) { map.clear(); }

std::wstring DecodeTimeZoneText(const std::string& bytes) {
    const size_t units = bytes.size() / 2;  // an odd last byte is ignored
    std::wstring text(units, L'\0');
    for (size_t i = 0; i < units; ++i)
        text[i] = static_cast<wchar_t>(static_cast<unsigned char>(bytes[2 * i]) |
                                       (static_cast<unsigned char>(bytes[2 * i + 1]) << 8));
    if (!text.empty()) text.erase(0, 1);  // the byte-order mark
    return text;
}

void ParseTimeZoneRules(const std::wstring& text, TimeZoneRuleMap& map) {
    const std::vector<std::wstring> lines = Lines(text);
    for (size_t i = 1; i < lines.size(); ++i) {
        std::vector<std::wstring> fields;
        size_t start = 0;
        for (size_t comma; (comma = lines[i].find(L',', start)) != std::wstring::npos; start = comma + 1)
            fields.push_back(FieldValue(lines[i].substr(start, comma - start)));
        fields.push_back(FieldValue(lines[i].substr(start)));
        if (fields.size() != 11) continue;
        auto rule = std::make_unique<TimeZoneRule>();
        rule->key = fields[0];
        const std::wstring& offset = fields[5];
        rule->sign = !offset.empty() && offset[0] == L'-' ? -1 : 1;
        rule->hours = Number(offset, 1, 2);
        rule->minutes = Number(offset, 4, 2);
        if (!fields[4].empty()) {
            const std::wstring& dst = fields[6];
            rule->dstHours = Number(dst, 1, 2) * (!dst.empty() && dst[0] == L'-' ? -1 : 1);
            rule->dstMinutes = Number(dst, 4, 2);
            ReadChangeRule(fields[7], rule->dstStartWeek, rule->dstStartDayOfWeek, rule->dstStartMonth);
            ReadChangeRule(fields[9], rule->dstEndWeek, rule->dstEndDayOfWeek, rule->dstEndMonth);
            // A rule that names no real month, week or weekday cannot be
            // followed: the zone keeps its standard offset.
            rule->observesDst =
                ValidChangeRule(rule->dstStartWeek, rule->dstStartDayOfWeek, rule->dstStartMonth) &&
                ValidChangeRule(rule->dstEndWeek, rule->dstEndDayOfWeek, rule->dstEndMonth);
        }
        map.emplace(rule->key, std::move(rule));  // an earlier rule of the key stays
    }
}

void ParseTimeZoneDisplayList(const std::wstring& text, const TimeZoneRuleMap& map, const struct tm& now,
                              std::vector<TimeZoneEntry>& out) {
    out.clear();
    int32_t used = 0;
    for (const std::wstring& line : Lines(text)) {
        const size_t gmt = line.find(L"GMT");
        const size_t semicolon = line.find(L';');
        const size_t paren = line.find(L')');
        if (gmt == std::wstring::npos || gmt == 0 || semicolon == std::wstring::npos || semicolon == 0 ||
            paren == std::wstring::npos || paren == 0 || paren < gmt)
            continue;
        TimeZoneEntry entry;
        entry.index = used++;
        entry.key = line.substr(0, semicolon);
        entry.gmtText = line.substr(gmt, paren - gmt);
        entry.name = Trim(line.substr(paren + 1));
        const auto rule = map.find(entry.key);
        if (rule != map.end()) CopyRule(*rule->second, entry);
        entry.currentOffset =
            entry.observesDst && IsDaylightSavingAt(entry, now) ? DstOffset(entry) : StandardOffset(entry);
        const int32_t magnitude = entry.currentOffset < 0 ? -entry.currentOffset : entry.currentOffset;
        wchar_t shown[512];
        swprintf(shown, 512, L"(GMT%ls%02d:%02d) %ls", entry.currentOffset < 0 ? L"-" : L"+", magnitude / 60,
                 magnitude % 60, entry.name.c_str());
        entry.displayText = shown;
        out.push_back(std::move(entry));
    }
    std::stable_sort(out.begin(), out.end(),
                     [](const TimeZoneEntry& a, const TimeZoneEntry& b) { return a.currentOffset < b.currentOffset; });
}

void LoadTimeZoneTable(TimeZoneRuleMap& map) {
    ClearTimeZoneRuleMap(map);
    ParseTimeZoneRules(ReadListText(GetResourceModule(), kRulesResource), map);
}

void BuildTimeZoneListFrom(HMODULE module, TimeZoneRuleMap& map, std::vector<TimeZoneEntry>& out, int listId,
                           const struct tm& now) {
    out.clear();
    ClearTimeZoneRuleMap(map);
    ParseTimeZoneRules(ReadListText(module, kRulesResource), map);
    ParseTimeZoneDisplayList(ReadListText(module, listId), map, now, out);
    ClearTimeZoneRuleMap(map);
}

void BuildTimeZoneList(TimeZoneRuleMap& map, std::vector<TimeZoneEntry>& out, int listId) {
    const __time64_t seconds = _time64(nullptr);
    struct tm now = {};
    _localtime64_s(&now, &seconds);
    BuildTimeZoneListFrom(GetResourceModule(), map, out, listId, now);
}

int TimeZoneListIdForLanguage(LANGID language) {
    static const struct {
        LANGID language;
        int id;
    } kLists[] = {{1031, 972}, {1036, 978}, {1041, 974}, {1042, 980}, {1049, 973},
                  {2052, 971}, {2070, 977}, {3076, 975}, {3082, 976}};
    for (const auto& list : kLists)
        if (list.language == language) return list.id;
    return 970;
}

bool IsDaylightSavingAt(const TimeZoneEntry& entry, const struct tm& date) {
    if (!entry.observesDst) return false;
    const int m = date.tm_mon, s = entry.dstStartMonth - 1, e = entry.dstEndMonth - 1;
    if (s < e) {
        if (m < s || m > e) return false;
        if (m > s && m < e) return true;
    } else {
        if (m > e && m < s) return false;
        if (m > s || m < e) return true;
    }
    const bool afterStart =
        m != s || date.tm_mday >= ChangeDay(date.tm_year, entry.dstStartMonth, entry.dstStartWeek,
                                            entry.dstStartDayOfWeek);
    const bool beforeEnd =
        m != e || date.tm_mday < ChangeDay(date.tm_year, entry.dstEndMonth, entry.dstEndWeek, entry.dstEndDayOfWeek);
    return afterStart && beforeEnd;
}

void ZoneLocalToUtc(const struct tm& t, TimeZoneEntry& entry, struct tm& out) {
    entry.currentOffset = IsDaylightSavingAt(entry, t) ? DstOffset(entry) : StandardOffset(entry);
    BreakDownUtc(AsUtc(t) - static_cast<__time64_t>(entry.currentOffset) * 60, out);
}

void UtcToZoneLocal(const struct tm& t, const TimeZoneEntry& entry, struct tm& out) {
    __time64_t seconds = AsUtc(t) + static_cast<__time64_t>(StandardOffset(entry)) * 60;
    struct tm local = {};
    BreakDownUtc(seconds, local);
    if (IsDaylightSavingAt(entry, local)) seconds += entry.dstHours * 3600 + entry.dstMinutes * 60;
    BreakDownUtc(seconds, out);
}

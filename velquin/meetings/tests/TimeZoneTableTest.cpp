// The time-zone table: the rules and display lists as read from their text,
// daylight time by rule, the two conversions and the shipped resources.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ToolkitTestSupport.h"
#include "meetings/schedule/TimeZoneTable.h"

namespace {

const wchar_t kRules[] =
    L"\"Key\",\"Name\",\"Country\",\"Comment\",\"DST\",\"Offset\",\"DstOffset\",\"DstStart\",\"T\",\"DstEnd\",\"T\"\n"
    L"\"Asia/Shanghai\",\"China\",\"CN\",\"\",\"\",\"+08:00\",\"\",\"\",\"\",\"\",\"\"\n"
    L"\"America/New_York\",\"Eastern\",\"US\",\"\",\"Y\",\"-05:00\",\"+01:00\",\"2-0-3\",\"02:00\",\"1-0-11\",\"02:00\"\r\n"
    L"  \"America/St_Johns\" , \"NF\",\"CA\",\"\",\"Y\",\"-03:30\",\"+01:00\",\"2-0-3\",\"\",\"1-0-11\",\"\"\n"
    L"\"Australia/Sydney\",\"AU\",\"AU\",\"\",\"Y\",\"+10:00\",\"+01:00\",\"1-0-10\",\"\",\"1-0-4\",\"\"\n"
    L"\"Europe/Berlin\",\"DE\",\"DE\",\"\",\"Y\",\"+01:00\",\"+01:00\",\"-1-0-3\",\"\",\"-1-0-10\",\"\"\n"
    L"\"Europe/London\",\"GB\",\"GB\",\"\",\"Y\",\"+00:00\",\"+01:00\",\"-1-0-3\",\"\",\"-1-0-10\",\"\"\n"
    L"\"Africa/Cairo\",\"EG\",\"EG\",\"\",\"Y\",\"+02:00\",\"+01:00\",\"-1-5-4\",\"\",\"-1-4-10\",\"\"\n"
    L"\"Odd/Minus\",\"X\",\"X\",\"\",\"Y\",\"+02:00\",\"-01:30\",\"2-0-3\",\"\",\"1-0-11\",\"\"\n"
    L"\"Bad/Month\",\"X\",\"X\",\"\",\"Y\",\"+01:00\",\"+01:00\",\"2-0-13\",\"\",\"1-9-11\",\"\"\n"
    L"\"Ten/Fields\",\"X\",\"X\",\"\",\"\",\"+03:00\",\"\",\"\",\"\",\"\"\n"
    L"\"Twelve/Fields\",\"X\",\"X\",\"\",\"\",\"+03:00\",\"\",\"\",\"\",\"\",\"\",\"\"\n"
    L"\"Asia/Shanghai\",\"again\",\"CN\",\"\",\"\",\"+09:00\",\"\",\"\",\"\",\"\",\"\"\n"
    L"garbage line without commas\n"
    L"\n";

struct tm Date(int year, int month, int day, int hour = 12, int minute = 0) {
    struct tm t = {};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    return t;
}

class TimeZoneTable : public ::testing::Test {
protected:
    void SetUp() override { ParseTimeZoneRules(kRules, map); }
    // The entry of `key` as a display list of that one zone gives it.
    TimeZoneEntry Entry(const wchar_t* key, struct tm when = Date(2025, 1, 15)) {
        std::vector<TimeZoneEntry> list;
        ParseTimeZoneDisplayList(std::wstring(key) + L";(GMT+0:00) Zone", map, when, list);
        return list.empty() ? TimeZoneEntry() : list[0];
    }
    TimeZoneRuleMap map;
};

TEST_F(TimeZoneTable, RulesLinesNeedElevenFieldsAndTheFirstRuleOfAKeyStays) {
    EXPECT_EQ(map.count(L"Ten/Fields"), 0u);
    EXPECT_EQ(map.count(L"Twelve/Fields"), 0u);
    EXPECT_EQ(map.count(L"Key"), 0u);  // the header
    ASSERT_EQ(map.size(), 9u);
    EXPECT_EQ(map[L"Asia/Shanghai"]->hours, 8);
    const TimeZoneRule& ny = *map[L"America/New_York"];
    EXPECT_EQ(ny.sign, -1);
    EXPECT_EQ(ny.hours, 5);
    EXPECT_EQ(ny.observesDst, 1);
    EXPECT_EQ(std::vector<int>({ny.dstStartWeek, ny.dstStartDayOfWeek, ny.dstStartMonth, ny.dstEndWeek,
                                ny.dstEndDayOfWeek, ny.dstEndMonth}),
              std::vector<int>({2, 0, 3, 1, 0, 11}));
    const TimeZoneRule& nf = *map[L"America/St_Johns"];  // blanks around a field are trimmed
    EXPECT_EQ(nf.sign * (nf.hours * 60 + nf.minutes), -210);
    const TimeZoneRule& berlin = *map[L"Europe/Berlin"];
    EXPECT_EQ(std::vector<int>({berlin.dstStartWeek, berlin.dstStartDayOfWeek, berlin.dstStartMonth}),
              std::vector<int>({-1, 0, 3}));
    const TimeZoneRule& minus = *map[L"Odd/Minus"];  // the DST hours carry the sign, the minutes never
    EXPECT_EQ(minus.dstHours, -1);
    EXPECT_EQ(minus.dstMinutes, 30);
    EXPECT_EQ(map[L"Bad/Month"]->observesDst, 0);  // month 13, weekday 9: not followed
    EXPECT_EQ(map[L"Asia/Shanghai"]->observesDst, 0);
}

TEST_F(TimeZoneTable, DisplayLinesNeedGmtInsideAKeyAndAParenthesis) {
    const std::wstring list =
        L"Asia/Shanghai;(GMT+8:00) Beijing\n"
        L"GMT;(GMT+0:00) starts with GMT\n"
        L";(GMT+1:00) no key\n"
        L"No/Paren;GMT+1:00 Name\n"
        L")Paren/First;(GMT+1:00) Name\n"
        L"Paren/Early;) x GMT+1:00\n"
        L"Unknown/Zone;(GMT+5:00)   Nowhere  \r\n"
        L"America/New_York;(GMT-5:00) Eastern\n"
        L"America/St_Johns;(GMT-3:30) Newfoundland\n";
    std::vector<TimeZoneEntry> entries;
    ParseTimeZoneDisplayList(list, map, Date(2025, 7, 1), entries);
    ASSERT_EQ(entries.size(), 4u);
    // By current offset; the index is the place among the used lines.
    EXPECT_EQ(entries[0].key, L"America/New_York");
    EXPECT_EQ(entries[0].displayText, L"(GMT-04:00) Eastern");  // July: daylight time
    EXPECT_EQ(entries[0].index, 2);
    EXPECT_EQ(entries[1].displayText, L"(GMT-02:30) Newfoundland");
    EXPECT_EQ(entries[2].key, L"Unknown/Zone");  // no rule: offset 0
    EXPECT_EQ(entries[2].displayText, L"(GMT+00:00) Nowhere");
    EXPECT_EQ(entries[2].gmtText, L"GMT+5:00");
    EXPECT_EQ(entries[3].displayText, L"(GMT+08:00) Beijing");
    EXPECT_EQ(entries[3].currentOffset, 480);
    EXPECT_EQ(entries[3].index, 0);
    EXPECT_EQ(entries[3].name, L"Beijing");
}

TEST_F(TimeZoneTable, EqualOffsetsKeepTheListsOrder) {
    std::vector<TimeZoneEntry> entries;
    ParseTimeZoneDisplayList(L"B;(GMT) b\nA;(GMT) a\nC;(GMT) c\nAsia/Shanghai;(GMT) s\nD;(GMT) d\nE;(GMT) e\n", map,
                             Date(2025, 1, 1), entries);
    std::wstring order;
    for (const TimeZoneEntry& e : entries) order += e.key;
    EXPECT_EQ(order, L"BACDEAsia/Shanghai");
}

TEST_F(TimeZoneTable, DaylightTimeFollowsEachRuleByWholeDays) {
    TimeZoneEntry fifthSaturday = Entry(L"America/New_York");
    fifthSaturday.dstStartWeek = 5;  // February 2025 has four Saturdays: the last is the 22nd
    fifthSaturday.dstStartDayOfWeek = 6;
    fifthSaturday.dstStartMonth = 2;
    struct Case {
        const char* what;
        TimeZoneEntry entry;
        struct tm date;
        bool dst;
    } cases[] = {
        {"US before the second Sunday of March", Entry(L"America/New_York"), Date(2025, 3, 8), false},
        {"US from the second Sunday of March", Entry(L"America/New_York"), Date(2025, 3, 9, 0), true},
        {"US summer", Entry(L"America/New_York"), Date(2025, 7, 4), true},
        {"US before the first Sunday of November", Entry(L"America/New_York"), Date(2025, 11, 1, 23), true},
        {"US from the first Sunday of November", Entry(L"America/New_York"), Date(2025, 11, 2), false},
        {"US winter", Entry(L"America/New_York"), Date(2025, 1, 10), false},
        {"southern January", Entry(L"Australia/Sydney"), Date(2025, 1, 10), true},
        {"southern June", Entry(L"Australia/Sydney"), Date(2025, 6, 10), false},
        {"southern before the first Sunday of October", Entry(L"Australia/Sydney"), Date(2025, 10, 4), false},
        {"southern from the first Sunday of October", Entry(L"Australia/Sydney"), Date(2025, 10, 5), true},
        {"southern before the first Sunday of April", Entry(L"Australia/Sydney"), Date(2025, 4, 5), true},
        {"southern from the first Sunday of April", Entry(L"Australia/Sydney"), Date(2025, 4, 6), false},
        {"before the last Sunday of March", Entry(L"Europe/Berlin"), Date(2025, 3, 29), false},
        {"from the last Sunday of March", Entry(L"Europe/Berlin"), Date(2025, 3, 30), true},
        {"before the last Sunday of October", Entry(L"Europe/Berlin"), Date(2025, 10, 25), true},
        {"from the last Sunday of October", Entry(L"Europe/Berlin"), Date(2025, 10, 26), false},
        {"before the last Friday of April", Entry(L"Africa/Cairo"), Date(2025, 4, 24), false},
        {"from the last Friday of April", Entry(L"Africa/Cairo"), Date(2025, 4, 25), true},
        {"before the last Thursday of October", Entry(L"Africa/Cairo"), Date(2025, 10, 29), true},
        {"from the last Thursday of October", Entry(L"Africa/Cairo"), Date(2025, 10, 30), false},
        {"a fifth weekday the month lacks is its last", fifthSaturday, Date(2025, 2, 22), true},
        {"the day before that last one", fifthSaturday, Date(2025, 2, 21), false},
        {"no daylight time", Entry(L"Asia/Shanghai"), Date(2025, 7, 1), false},
        {"an unfollowable rule", Entry(L"Bad/Month"), Date(2025, 7, 1), false},
    };
    for (const Case& c : cases) EXPECT_EQ(IsDaylightSavingAt(c.entry, c.date), c.dst) << c.what;
}

TEST_F(TimeZoneTable, ConversionsKeepTheMomentAndStoreTheOffsetThatApplied) {
    struct Case {
        const wchar_t* zone;
        struct tm local;
        struct tm utc;
        int offset;
    } cases[] = {
        {L"America/New_York", Date(2025, 7, 10, 10), Date(2025, 7, 10, 14), -240},
        {L"America/New_York", Date(2025, 1, 10, 22), Date(2025, 1, 11, 3), -300},
        {L"America/St_Johns", Date(2025, 1, 10, 10), Date(2025, 1, 10, 13, 30), -210},
        {L"Australia/Sydney", Date(2025, 1, 1, 9), Date(2024, 12, 31, 22), 660},
        {L"Asia/Shanghai", Date(2025, 3, 1, 0, 15), Date(2025, 2, 28, 16, 15), 480},
        {L"Europe/Berlin", Date(2025, 1, 10, 10), Date(2025, 1, 10, 9), 60},
    };
    for (const Case& c : cases) {
        TimeZoneEntry entry = Entry(c.zone, Date(2025, 6, 1));
        struct tm utc = {}, back = {};
        ZoneLocalToUtc(c.local, entry, utc);
        EXPECT_EQ(_mkgmtime64(&utc), _mkgmtime64(const_cast<struct tm*>(&c.utc)));
        EXPECT_EQ(entry.currentOffset, c.offset);
        UtcToZoneLocal(utc, entry, back);
        EXPECT_EQ(_mkgmtime64(&back), _mkgmtime64(const_cast<struct tm*>(&c.local)));
    }
    // 10:00 at UTC+1 shown in a zone at UTC+0: 09:00, the same moment.
    TimeZoneEntry berlin = Entry(L"Europe/Berlin"), london = Entry(L"Europe/London");
    struct tm utc = {}, shown = {};
    ZoneLocalToUtc(Date(2025, 1, 10, 10), berlin, utc);
    UtcToZoneLocal(utc, london, shown);
    EXPECT_EQ(shown.tm_hour, 9);
    EXPECT_EQ(shown.tm_mday, 10);
}

TEST_F(TimeZoneTable, ResourceTextSkipsTheByteOrderMarkAndAnOddLastByte) {
    struct Case {
        std::string bytes;
        std::wstring text;
    } cases[] = {
        {"", L""},
        {"\xff", L""},
        {"\xff\xfe", L""},
        {std::string("\xff\xfe" "A\0B\0", 6), L"AB"},
        {std::string("\xff\xfe" "A\0B\0C", 7), L"AB"},
        {std::string("\xff\xfe\x2c\x4e", 4), L"\x4e2c"},
    };
    for (const Case& c : cases) EXPECT_EQ(DecodeTimeZoneText(c.bytes), c.text);
}

TEST_F(TimeZoneTable, MissingResourcesGiveAnEmptyListAndAnEmptyMap) {
    std::vector<TimeZoneEntry> entries(3);
    BuildTimeZoneListFrom(nullptr, map, entries, 970, Date(2025, 1, 1));
    EXPECT_TRUE(entries.empty());
    BuildTimeZoneListFrom(::GetModuleHandleW(nullptr), map, entries, 970, Date(2025, 1, 1));
    EXPECT_TRUE(entries.empty());
    EXPECT_TRUE(map.empty());
}

TEST_F(TimeZoneTable, TheShippedZonesHaveRulesAndTheFallbackKeysForEveryLanguage) {
    tktest::ResourceModuleScope resources;
    ASSERT_NE(resources.Module(), nullptr);
    std::vector<TimeZoneEntry> entries;
    for (LANGID language : {1033, 1031, 1036, 1041, 1042, 1049, 2052, 2070, 3076, 3082}) {
        BuildTimeZoneListFrom(resources.Module(), map, entries, TimeZoneListIdForLanguage(language),
                              Date(2025, 1, 15));
        EXPECT_GE(entries.size(), 40u) << language;
    }
    TimeZoneRuleMap rules;
    LoadTimeZoneTable(rules);
    for (const TimeZoneEntry& e : entries) EXPECT_EQ(rules.count(e.key), 1u) << "no rule for the shown zone";
    for (const wchar_t* key : {L"Europe/London", L"Europe/Paris", L"Asia/Kolkata", L"Asia/Shanghai", L"Asia/Tokyo",
                               L"America/Los_Angeles", L"America/Denver", L"America/Chicago", L"America/New_York"})
        EXPECT_EQ(rules.count(key), 1u) << "fallback zone missing";
    for (size_t i = 1; i < entries.size(); ++i) EXPECT_LE(entries[i - 1].currentOffset, entries[i].currentOffset);
    EXPECT_TRUE(GetTimeZoneRuleMap().empty());
    BuildTimeZoneList(GetTimeZoneRuleMap(), entries, 970);
    EXPECT_GE(entries.size(), 40u);
    EXPECT_TRUE(GetTimeZoneRuleMap().empty());  // filled only while the list is built
}

}  // namespace

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ManagerFixture.h"
#include "SinkRecorder.h"
#include "StartedModule.h"
#include "managers/CMeetingListUIManager.h"
#include "meetings/calendar/CalendarTime.h"
#include "meetings/calendar/MeetingInfoRecord.h"
#include "registry/PTUIAccessors.h"
#include "strings/ResourceStrings.h"

namespace {

using WideText = Cmm::CStringT<wchar_t>;

class MeetingListTest : public ManagerFixture {
protected:
    CMeetingListUIManager& Manager() { return *static_cast<CMeetingListUIManager*>(GetMeetingListUIManager()); }
    // A scheduled meeting starting `minutes` from now.
    tagHVMeetingItem& Add(const wchar_t* topic, int64_t minutes, int duration = 30) {
        tagHVMeetingItem item;
        item.meetingNumber = 1000 + static_cast<int64_t>(host.MutableData().meetings.size());
        item.topic = topic;
        item.startTime = Now() + minutes * 60;
        item.durationMinutes = duration;
        host.MutableData().meetings.push_back(item);
        return host.MutableData().meetings.back();
    }
    static std::vector<std::string> Topics(const IMeetingListUIManager::MeetingList& list) {
        std::vector<std::string> out;
        for (IHVMeetingItem* item : list) out.push_back(Narrow(item->GetTopic()));
        return out;
    }
};

TEST_F(MeetingListTest, UpcomingMeetingsAreScheduledTimedOnesThatHaveNotEndedInMeetingOrder) {
    host.MutableData().meetings.reserve(16);
    Add(L"ended a minute ago", -61, 60);
    Add(L"ends now", -60, 60);  // the end equal to now still counts
    Add(L"running", -60, 90);
    Add(L"b later", 120);
    Add(L"a later", 120);
    Add(L"personal", 10).personal = 1;
    Add(L"not scheduled", 10).scheduled = 0;
    Add(L"no fixed time", 10).noFixedTime = 1;
    Add(L"", 5);  // an empty topic sorts as any other text
    Add(L"negative duration", 10, -5);  // ends five minutes from now
    Add(L"negative duration, ended", 1, -5);
    Add(L"beyond any calendar", 0).startTime = INT64_MAX;
    Add(L"before 1970", 0).startTime = -5;

    IMeetingListUIManager::MeetingList list;
    ASSERT_EQ(Manager().GetUpcomingMeetings(list), 1);
    // Starts the system cannot convert to local time count as 1970-01-01.
    EXPECT_EQ(Topics(list), (std::vector<std::string>{"beyond any calendar", "ends now", "running", "",
                                                       "negative duration", "a later", "b later"}));
    host.SetServiceAvailable(HostService::MeetingService, false);
    EXPECT_EQ(Manager().GetUpcomingMeetings(list), 0);
    EXPECT_TRUE(list.empty());
}

TEST_F(MeetingListTest, EqualMeetingsKeepTheServicesOrderInTheUpcomingList) {
    Add(L"same", 30).meetingNumber = 1;
    Add(L"same", 30).meetingNumber = 2;
    Add(L"same", 30).meetingNumber = 3;
    IMeetingListUIManager::MeetingList list;
    Manager().GetUpcomingMeetings(list);
    ASSERT_EQ(list.size(), 3u);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(list[i]->GetMeetingNumber(), i + 1);
}

TEST_F(MeetingListTest, OtherMeetingsPutMeetingsWithoutFixedTimeFirstAndLeaveTypeThreeApart) {
    host.MutableData().meetings.reserve(8);
    Add(L"timed b", 60);
    Add(L"timed a", 60);
    Add(L"early", -600);
    Add(L"z recurring", 0).noFixedTime = 1;
    Add(L"m recurring", 99999).noFixedTime = 1;
    Add(L"type three", 5).meetingType = 3;
    Add(L"personal", 5).personal = 1;
    IMeetingListUIManager::MeetingList list;
    EXPECT_TRUE(Manager().GetOtherMeetings(list));
    EXPECT_EQ(Topics(list), (std::vector<std::string>{"m recurring", "z recurring", "early", "timed a", "timed b"}));
    IMeetingListUIManager::MeetingList three;
    EXPECT_TRUE(Manager().GetTypeThreeMeetings(three));
    EXPECT_EQ(Topics(three), (std::vector<std::string>{"type three"}));
}

TEST_F(MeetingListTest, SecondListIsNewestFirstWithEqualTimesByName) {
    auto& past = host.MutableData().pastMeetings;
    for (auto [topic, start] : {std::pair{L"b", 100}, {L"old", 50}, {L"a", 100}, {L"new", 200}}) {
        tagHVMeetingItem item;
        item.topic = topic;
        item.startTime = start;
        past.push_back(item);
    }
    IMeetingListUIManager::MeetingList list;
    EXPECT_TRUE(Manager().GetSecondMeetingList(list));
    EXPECT_EQ(Topics(list), (std::vector<std::string>{"new", "a", "b", "old"}));
}

// The texts need the resource module: the module is started in-process.
class MeetingTextsTest : public StartedModule {
protected:
    void SetUp() override {
        clock.SetLocalTime(SYSTEMTIME{2025, 12, 5, 12, 10, 0, 0, 0});
        StartedModule::SetUp();
    }
    CMeetingListUIManager& Manager() { return *static_cast<CMeetingListUIManager*>(GetMeetingListUIManager()); }
    static int64_t Now() { return Cmm::Time::Now().ToTimeT(); }
    Cmm::ManualClock clock;
    Cmm::ScopedClock scopedClock{&clock};
};

TEST_F(MeetingTextsTest, StartsInTextFollowsTheMinutesToTheStart) {
    struct Case {
        int startMinutes, endMinutes, count;
        int result, shown;
        std::wstring text;
    };
    auto fmt = [](int id, int value) {
        WideText t;
        t.Format(LoadResString(id).GetString(), value);
        return std::wstring(t.c_str());
    };
    WideText both = LoadResString(20028);
    both.Replace(L"%1", L"3");
    both.Replace(L"%2", L"12");
    const Case cases[] = {
        {31, 60, 1, 0, 0, L"unchanged"},
        {31, 60, 2, 0, 0, fmt(20029, 2)},
        {-60, -1, 1, 3, 0, L"unchanged"},
        {-60, -1, 4, 3, 0, fmt(20029, 4)},
        {0, 30, 1, 2, 1, LoadResString(20380).c_str()},
        {-10, 0, 2, 2, 1, fmt(20029, 2) + L" " + LoadResString(20380).c_str()},
        {1, 30, 1, 1, 1, LoadResString(20021).c_str()},
        {30, 60, 1, 1, 1, fmt(20022, 30)},
        {1, 30, 3, 1, 1, fmt(20020, 3)},
        {12, 30, 3, 1, 1, both.c_str()},
    };
    for (const Case& c : cases) {
        WideText text = L"unchanged";
        int shown = -1;
        const Cmm::CTime start(Now() + c.startMinutes * 60 + 59), end(Now() + c.endMinutes * 60);
        EXPECT_EQ(Manager().GetStartsInText(start, end, c.count, text, shown), c.result) << c.startMinutes;
        EXPECT_EQ(shown, c.shown) << c.startMinutes;
        EXPECT_EQ(std::wstring(text.c_str()), c.text) << c.startMinutes;
    }
    EXPECT_FALSE(LoadResString(20380).IsEmpty());
}

TEST_F(MeetingTextsTest, DayTextNamesTodayAndFormatsOtherDays) {
    EXPECT_EQ(Manager().FormatDayText(Cmm::CTime(2025, 12, 12, 0, 0, 0)), LoadResString(20063));
    EXPECT_EQ(Manager().FormatDayText(Cmm::CTime(2025, 12, 12, 23, 59, 59)), LoadResString(20063));
    EXPECT_EQ(Narrow(Manager().FormatDayText(Cmm::CTime(2025, 12, 13, 9, 0, 0))), "Sat, Dec 13");
    WideText range;
    EXPECT_EQ(Manager().FormatTimeRange(Cmm::CTime(2025, 12, 13, 9, 5, 0), Cmm::CTime(2025, 12, 13, 14, 0, 0), range), 1);
    EXPECT_TRUE(range == L"9:05 - 14:00" || range == L"9:05 AM - 2:00 PM") << Narrow(range);
}

MeetingInfoRecord Event(const wchar_t* topic, const wchar_t* start, const wchar_t* end, int excluded = 0) {
    MeetingInfoRecord e;
    e.topic = topic;
    e.startTime = start;
    e.endTime = end;
    e.excluded = excluded;
    return e;
}

TEST_F(MeetingListTest, CalendarEventsAreTheOnesNotEndedAndNotMarkedInCalendarOrder) {
    // Now is 2025-12-12 10:00 local; the texts are UTC, so place them by
    // the clock's own idea of now.
    auto iso = [](int64_t t) {
        const Cmm::CTime u(t);  // local fields; rebuild the UTC text
        const int64_t wall = u.GetTime();
        (void)wall;
        time_t tt = static_cast<time_t>(t);
        struct tm g = *gmtime(&tt);
        wchar_t buf[32];
        swprintf(buf, 32, L"%04d-%02d-%02dT%02d:%02d:%02dZ", g.tm_year + 1900, g.tm_mon + 1, g.tm_mday, g.tm_hour,
                 g.tm_min, g.tm_sec);
        return WideText(buf);
    };
    const int64_t now = Now();
    auto& events = Manager().Calendar().GetListData()->events;
    events = {Event(L"ended", iso(now - 7200), iso(now - 1)),
              Event(L"ends now", iso(now - 3600), iso(now)),
              Event(L"later b", iso(now + 3600), iso(now + 7200)),
              Event(L"later a", iso(now + 3600), iso(now + 7200)),
              Event(L"soon", iso(now + 60), iso(now + 600)),
              Event(L"marked", iso(now), iso(now + 600), 1),
              Event(L"end not a time", iso(now), L"tomorrow"),
              Event(L"end without date", iso(now), L"T10:00:00")};
    IMeetingListUIManager::CalendarList list;
    EXPECT_TRUE(Manager().GetCalendarEvents(list));
    std::vector<std::string> topics;
    for (const auto& e : list) topics.push_back(Narrow(e.topic));
    EXPECT_EQ(topics, (std::vector<std::string>{"ends now", "soon", "later a", "later b"}));
}

TEST_F(MeetingListTest, CalendarEntriesPutMarkedEntriesFirstAndNeedAConnectedCalendar) {
    std::vector<MeetingInfoRecord> events = {Event(L"b", L"2025-12-12T09:00:00Z", L""),
                                             Event(L"z marked", L"2025-12-12T08:00:00Z", L"", 1),
                                             Event(L"a", L"2025-12-12T09:00:00Z", L""),
                                             Event(L"early", L"2025-12-12T07:00:00Z", L""),
                                             Event(L"m marked", L"2025-12-12T11:00:00Z", L"", 1)};
    SinkRecorder recorder;
    recorder.Listen({NotifyCode::CalendarEventsReady});
    Manager().OnCalendarEventsReady(0, &events);
    ASSERT_EQ(recorder.events.size(), 1u);
    IMeetingListUIManager::CalendarList list;
    EXPECT_FALSE(Manager().GetCalendarEntries(list));  // the sample user has no calendar
    host.MutableData().user.calendarEnabled = 1;
    EXPECT_TRUE(Manager().GetCalendarEntries(list));
    std::vector<std::string> topics;
    for (const auto& e : list) topics.push_back(Narrow(e.topic));
    EXPECT_EQ(topics, (std::vector<std::string>{"m marked", "z marked", "early", "a", "b"}));
    EXPECT_EQ(Manager().GetCalendarCopy().size(), 5u);
}

TEST_F(MeetingListTest, CalendarSyncRetriesEveryFifteenSecondsWhileRetriesAreLeft) {
    Manager().StartCalendarSync(1);
    EXPECT_EQ(log.Count("SyncCalendarNow"), 1);
    EXPECT_EQ(timers.RunningCount(), 0u);

    log.Clear();
    Manager().StartCalendarSync(3);
    EXPECT_EQ(log.Count("SyncCalendarNow"), 1);
    const UINT_PTR timer = Manager().SyncTimerId();
    ASSERT_TRUE(timers.IsRunning(timer));
    EXPECT_EQ(timers.ElapseOf(timer), 15000u);
    EXPECT_TRUE(timers.Fire(timer));
    EXPECT_TRUE(timers.Fire(timer));
    EXPECT_EQ(log.Count("SyncCalendarNow"), 3);
    EXPECT_TRUE(timers.Fire(timer));  // nothing left: the timer stops
    EXPECT_EQ(log.Count("SyncCalendarNow"), 3);
    EXPECT_FALSE(timers.IsRunning(timer));
}

TEST_F(MeetingListTest, AManagerDestroyedWithItsRetryTimerRunningKillsIt) {
    Manager().StartCalendarSync(5);
    ASSERT_EQ(timers.RunningCount(), 1u);
    const UINT_PTR timer = Manager().SyncTimerId();
    TearDown();  // deletes the registry and its managers
    EXPECT_EQ(timers.RunningCount(), 0u);
    EXPECT_FALSE(timers.Fire(timer));
    SetUp();
}

TEST_F(MeetingListTest, ParsesIso8601TimesWithTheirOffsets) {
    struct Case {
        const wchar_t* text;
        bool valid;
        int64_t utc;
    };
    const int64_t base = 1765533600;  // 2025-12-12T10:00:00Z
    const Case cases[] = {
        {L"2025-12-12T10:00:00Z", true, base},
        {L"2025-12-12T10:00:00+08:00", true, base - 8 * 3600},
        {L"2025-12-12T10:00:00-05:30", true, base + 5 * 3600 + 1800},
        {L"2025-12-12T10:00:00", true, base},
        {L"2025-12-12", true, base - 10 * 3600},
        {L"1969-12-31T23:59:59Z", false, 0},
        {L"2025-13-01T00:00:00Z", false, 0},
        {L"2025-12-32T00:00:00Z", false, 0},
        {L"tomorrow", false, 0},
        {L"", false, 0},
    };
    for (const Case& c : cases) {
        Cmm::CTime out(7);
        EXPECT_EQ(ParseIso8601Time(out, c.text), c.valid) << Narrow(c.text);
        EXPECT_EQ(out.GetTime(), c.valid ? c.utc : 7) << Narrow(c.text);
    }
}

}  // namespace

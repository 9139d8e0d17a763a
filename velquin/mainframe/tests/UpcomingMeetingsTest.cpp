#include <gtest/gtest.h>

#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

#include "ManagerFixture.h"
#include "MeetingTestData.h"
#include "host/HostApp.h"
#include "mainframe/home/CHomeUpcomingMeetingDataModel.h"
#include "managers/CMeetingListUIManager.h"
#include "meetings/calendar/QMCalendarHelper.h"
#include "notification/CNotificationCenter.h"
#include "registry/PTUIAccessors.h"
#include "sinks/AppEvents.h"

namespace {

using WideText = Cmm::CStringT<wchar_t>;

std::string Text(const WideText& text) {
    std::string out;
    for (int i = 0; i < text.GetLength(); ++i) out += static_cast<char>(text[i]);
    return out;
}

WideText Iso(int64_t seconds) { return mtgtest::IsoTime(seconds); }

class UpcomingMeetingsTest : public ManagerFixture {
protected:
    void SetUp() override {
        ManagerFixture::SetUp();
        // Settings of this test's own user, never the sample user's.
        host.MutableData().user.id = L"upcoming-test-user";
        host.MutableData().user.email = L"me@kovrano.test";
        host.MutableData().meetings.reserve(16);
    }
    CMeetingListUIManager& List() { return *static_cast<CMeetingListUIManager*>(GetMeetingListUIManager()); }
    CHomeUpcomingMeetingDataModel& Model() { return *static_cast<CHomeUpcomingMeetingDataModel*>(GetDataModel4()); }

    // A scheduled meeting starting `minutes` from now.
    tagHVMeetingItem& AddMeeting(const wchar_t* topic, int64_t minutes, int duration = 30, int64_t number = 0) {
        return mtgtest::AddMeeting(host.MutableData().meetings, topic, Now() + minutes * 60, duration, number, 9000);
    }
    // A calendar event of today as the calendar's last fetch left it.
    MeetingInfoRecord& AddEvent(const wchar_t* topic, int64_t minutes, int duration = 30, int64_t number = 0) {
        MeetingInfoRecord event;
        event.eventId = WideText(L"ev-") + topic;
        event.topic = topic;
        event.meetingNumber = number;
        event.startTime = Iso(Now() + minutes * 60);
        event.endTime = Iso(Now() + (minutes + duration) * 60);
        auto& events = List().Calendar().GetListData()->events;
        events.push_back(event);
        return events.back();
    }
    std::vector<std::string> Listed() {
        std::vector<std::string> topics;
        for (const UpcomingMeetingEntry* entry : Model().GetMeetings()) topics.push_back(Text(entry->topic));
        return topics;
    }
};

TEST_F(UpcomingMeetingsTest, ListsTheNextMeetingsAndThoseInProgressFromBothSources) {
    struct Case {
        const char* name;
        std::vector<std::pair<const wchar_t*, int>> meetings;  // topic, start in minutes
        std::vector<std::pair<const wchar_t*, int>> events;
        std::vector<std::string> listed;
    };
    const Case cases[] = {
        {"the next start only", {{L"ten", 60}, {L"eleven", 120}}, {{L"calendar ten", 60}}, {"calendar ten", "ten"}},
        {"a running meeting is the anchor", {{L"running", -20}, {L"soon", 60}}, {}, {"running"}},
        {"running meetings come with the next one", {{L"next", 10}}, {{L"running event", -5}}, {"running event"}},
        {"event before meeting at the same start", {{L"B", 30}}, {{L"A", 30}}, {"A", "B"}},
        {"empty meeting topic first", {{L"", 30}}, {{L"A", 30}}, {"", "A"}},
        {"equal topics: the meeting first", {{L"A", 30}}, {{L"A", 30}}, {"A", "A"}},
        {"events only", {}, {{L"x", 40}, {L"y", 40}, {L"z", 90}}, {"x", "y"}},
        {"nothing", {}, {}, {}},
    };
    for (const Case& c : cases) {
        host.MutableData().meetings.clear();
        List().Calendar().GetListData()->events.clear();
        for (const auto& m : c.meetings) AddMeeting(m.first, m.second, 60);
        for (const auto& e : c.events) AddEvent(e.first, e.second, 60);
        Model().RefreshMeetings();
        EXPECT_EQ(Listed(), c.listed) << c.name;
        EXPECT_EQ(Model().GetFetchedCount(), static_cast<int>(c.meetings.size() + c.events.size())) << c.name;
    }
}

TEST_F(UpcomingMeetingsTest, EntriesCarryTheirKindKeyAndMarks) {
    tagHVMeetingItem& own = AddMeeting(L"Design review", 20, 60, 81234567890);
    own.occurrenceId = 7;
    own.hostName = L"Ada Lind";
    AddEvent(L"Dentist", 20).detail = L"Main Street 4";
    MeetingInfoRecord& call = AddEvent(L"Partner call", 20, 30, 555);
    call.organizer = L"partner@elsewhere.test";
    call.joinLink = L"https://kovrano.test/join/555";
    MeetingInfoRecord& byLink = AddEvent(L"Web link", 20);
    byLink.meetingIdText = L"abc-def";
    byLink.hostName = L"Host Name";
    host.MeetingHelper().blockedMeetings = {7, 555};

    Model().RefreshMeetings();
    const auto& entries = Model().GetMeetings();
    ASSERT_EQ(entries.size(), 4u);
    ASSERT_NE(Model().FindMeetingById(L"_81234567890_7"), nullptr);
    const UpcomingMeetingEntry& meeting = *Model().FindMeetingById(L"_81234567890_7");
    EXPECT_EQ(meeting.kind, 0);
    EXPECT_EQ(meeting.key, L"_81234567890_7");
    EXPECT_EQ(meeting.hostName, L"Ada Lind");
    EXPECT_EQ(meeting.end - meeting.start, 3600);
    EXPECT_EQ(meeting.actionBlocked, 1);  // blocked by its second number
    EXPECT_FALSE(meeting.timeText.IsEmpty());

    const UpcomingMeetingEntry* dentist = Model().FindMeetingById(L"EV-DENTIST_0_0");
    ASSERT_NE(dentist, nullptr);
    EXPECT_EQ(dentist->kind, 2);
    EXPECT_EQ(dentist->detailText, L"Main Street 4");
    EXPECT_EQ(dentist->isMeeting, 0);

    const UpcomingMeetingEntry* partner = Model().FindMeetingById(L"ev-Partner call_555_0");
    ASSERT_NE(partner, nullptr);
    EXPECT_EQ(partner->kind, 1);
    EXPECT_EQ(partner->isMeeting, 1);
    EXPECT_EQ(partner->actionBlocked, 1);
    EXPECT_EQ(partner->hostName, L"partner@elsewhere.test");  // no host name: the organizer
    EXPECT_EQ(partner->joinLink, L"https://kovrano.test/join/555");

    const UpcomingMeetingEntry* link = Model().FindMeetingById(L"ev-Web link_0_0");
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->kind, 1);
    EXPECT_EQ(link->isMeeting, 1);
    EXPECT_EQ(link->hostName, L"Host Name");
    EXPECT_EQ(Model().FindMeetingById(L"ev-nothing_0_0"), nullptr);

    // The calendar copy of the user's own scheduled meeting counts as that meeting.
    List().Calendar().GetListData()->events.clear();
    AddEvent(L"Own copy", 20, 30, 81234567890);
    Model().RefreshMeetings();
    ASSERT_EQ(Model().GetMeetings().size(), 2u);
    EXPECT_EQ(Model().GetMeetings()[1]->kind, 0);

    CNotificationCenter::GetInstance().Send(NotifyCode::SignedOut, 0, 0);  // signed out
    EXPECT_TRUE(Model().GetMeetings().empty());
    EXPECT_EQ(Model().GetFetchedCount(), 0);
}

TEST_F(UpcomingMeetingsTest, MeetingsAndEventsWithoutUsableTimesAreNotListed) {
    MeetingInfoRecord& bad = AddEvent(L"month 13", 0);
    bad.startTime = L"2025-13-05T10:00:00Z";
    MeetingInfoRecord& noEnd = AddEvent(L"no end", 10);
    noEnd.endTime = L"";
    AddEvent(L"fine", 10);
    AddMeeting(L"start -1", 0).startTime = -1;
    Model().RefreshMeetings();
    EXPECT_EQ(Listed(), (std::vector<std::string>{"fine"}));
    EXPECT_EQ(Model().GetFetchedCount(), 1);
}

TEST_F(UpcomingMeetingsTest, HeaderPictureIsPersistedAndOnlyFilesInTheHeaderFolderAreDeleted) {
    const WideText folder = CHomeUpcomingMeetingDataModel::GetHeaderFolder();
    ASSERT_FALSE(folder.IsEmpty());
    auto touch = [](const WideText& path) {
        HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        ASSERT_NE(file, INVALID_HANDLE_VALUE);
        CloseHandle(file);
    };
    auto exists = [](const WideText& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; };
    const WideText first = folder + L"first";
    const WideText second = folder + L"second";
    const WideText outside = folder + L"..\\outside-header.png";
    touch(first);
    touch(second);
    touch(outside);

    Model().SetHeaderImagePath(first);
    WideText stored;
    ASSERT_TRUE(Model().GetHeaderImagePath(stored));
    EXPECT_EQ(stored, first);
    Model().SetHeaderImagePath(first);  // the same path: nothing deleted
    EXPECT_TRUE(exists(first));

    Model().SetHeaderImagePath(second);
    EXPECT_FALSE(exists(first));
    // A path read back from an edited settings file that leads out of the folder.
    CPTUIDataModelBase::WriteValue(L"upcoming_meeting_header_image", outside);
    CNotificationCenter::GetInstance().Send(NotifyCode::SettingsLoaded, 0, 0);
    ASSERT_TRUE(Model().GetHeaderImagePath(stored));
    EXPECT_EQ(stored, outside);
    Model().SetHeaderImagePath(L"");
    EXPECT_TRUE(exists(outside));
    EXPECT_FALSE(Model().GetHeaderImagePath(stored));
    CNotificationCenter::GetInstance().Send(NotifyCode::SettingsLoaded, 0, 0);
    EXPECT_FALSE(Model().GetHeaderImagePath(stored));  // the empty path was written too

    EXPECT_TRUE(CHomeUpcomingMeetingDataModel::IsInHeaderFolder(folder + L"sub\\..\\third"));
    EXPECT_FALSE(CHomeUpcomingMeetingDataModel::IsInHeaderFolder(folder + L"sub/../..\\outside-header.png"));
    EXPECT_FALSE(CHomeUpcomingMeetingDataModel::IsInHeaderFolder(folder + L"sub\\inner.png"));
    EXPECT_TRUE(exists(outside));
    DeleteFileW(outside.c_str());
    DeleteFileW(second.c_str());
}

TEST_F(UpcomingMeetingsTest, CalendarSourcesFetchOnceAtATimeAndDropTheUsersOwnScheduledMeetings) {
    host.MutableData().user.calendarAccount = 1;
    QMCalendarHelper& calendar = List().Calendar();
    List().ReloadCalendarType();
    ASSERT_NE(calendar.GetSource(), nullptr);

    // Own by the user's address, by the host's word, or with no organizer;
    // someone else's; without an end; no meeting; own but of type 3.
    MeetingInfoRecord own, hostOwn, noOrganizer, other, noEnd, plain, ownTypeThree;
    own.eventId = L"own", own.meetingNumber = 100, own.organizer = L"ME@kovrano.test", own.sortKey = L"b";
    hostOwn.eventId = L"host own", hostOwn.meetingNumber = 100, hostOwn.organizer = L"assistant@y.test";
    hostOwn.sortKey = L"b2";
    noOrganizer.eventId = L"no organizer", noOrganizer.meetingNumber = 100, noOrganizer.sortKey = L"b3";
    other.eventId = L"other", other.meetingNumber = 100, other.organizer = L"x@y.test", other.sortKey = L"c";
    noEnd.eventId = L"no end", noEnd.meetingNumber = 100, noEnd.sortKey = L"a";
    plain.eventId = L"plain", plain.sortKey = L"a";
    ownTypeThree.eventId = L"type three", ownTypeThree.meetingNumber = 300, ownTypeThree.sortKey = L"d";
    ownTypeThree.organizer = L"me@kovrano.test";
    for (MeetingInfoRecord* e : {&own, &hostOwn, &noOrganizer, &other, &plain, &ownTypeThree})
        e->startTime = e->endTime = Iso(Now());
    noEnd.startTime = Iso(Now());
    host.MeetingHelper().ownCalendarEvents = {L"host own"};
    host.MutableData().calendarEvents = {other, own, hostOwn, noOrganizer, noEnd, plain, ownTypeThree};
    AddMeeting(L"scheduled", 30, 30, 100);
    AddMeeting(L"recurring", 30, 30, 300).meetingType = 3;

    EXPECT_TRUE(calendar.FetchEvents());
    EXPECT_TRUE(calendar.IsFetching());
    EXPECT_FALSE(calendar.FetchEvents());  // still running: no second request
    EXPECT_EQ(log.Count("MeetingHelper.RequestGoogleCalendarEvents"), 1);

    calendar.ForwardEvent(HostEvent::OutlookCalendarReady, 0, 0);  // the other calendar's completion
    EXPECT_TRUE(calendar.IsFetching());
    calendar.ForwardEvent(HostEvent::GoogleCalendarReady, 0, 0);
    EXPECT_FALSE(calendar.IsFetching());
    std::vector<std::string> ids;
    for (const MeetingInfoRecord& e : calendar.GetListData()->events) ids.push_back(Text(e.eventId));
    EXPECT_EQ(ids, (std::vector<std::string>{"plain", "other", "type three"}));

    // A failed completion reaches the manager (CalendarEventsReady) but keeps
    // the events.
    std::vector<int> results;
    struct Listener : INotifcationHandler {
        std::vector<int>* results;
        void OnNotification(NotifyCode, UINT_PTR data, INT_PTR) override { results->push_back(static_cast<int>(data)); }
    } listener;
    listener.results = &results;
    CNotificationCenter::GetInstance().Subscribe(NotifyCode::CalendarEventsReady, &listener);
    host.MeetingHelper().reportNoEvents = 1;
    calendar.FetchEvents();
    calendar.ForwardEvent(HostEvent::GoogleCalendarReady, 5, 0);
    EXPECT_EQ(results, (std::vector<int>{5}));
    EXPECT_EQ(calendar.GetListData()->events.size(), 3u);

    // A refused request leaves the source idle; type 4 has no source.
    host.MeetingHelper().requestAnswer = 0;
    EXPECT_TRUE(calendar.FetchEvents());
    EXPECT_FALSE(calendar.IsFetching());
    EXPECT_EQ(calendar.SetCalendarType(4), nullptr);
    EXPECT_FALSE(calendar.FetchEvents());
    EXPECT_TRUE(calendar.GetListData()->events.empty());
}

TEST_F(UpcomingMeetingsTest, EventsCountAsTodayFromThisMidnightToTheNextBothIncluded) {
    // The clock stands at 2025-12-12 10:00 local time.
    const int64_t midnight = Cmm::CTime(2025, 12, 12, 0, 0, 0).GetTime();
    const int64_t next = Cmm::CTime(2025, 12, 13, 0, 0, 0).GetTime();
    struct Case {
        int64_t start;
        bool today;
    };
    for (const Case& c : {Case{midnight, true}, Case{midnight - 1, false}, Case{next, true}, Case{next + 1, false}}) {
        MeetingInfoRecord event;
        event.startTime = Iso(c.start);
        EXPECT_EQ(IsEventToday(event), c.today) << Text(event.startTime);
    }
    MeetingInfoRecord bad;
    bad.startTime = L"2025-13-01T00:00:00Z";
    EXPECT_FALSE(IsEventToday(bad));
}

TEST_F(UpcomingMeetingsTest, MeetingListIsPolledEveryFifteenSecondsAndNotWhilePending) {
    List().PollMeetingList(3);
    EXPECT_EQ(log.Count("MeetingHelper.RequestMeetingList"), 1);
    const UINT_PTR timer = List().PollTimerId();
    ASSERT_TRUE(timers.IsRunning(timer));
    EXPECT_EQ(timers.ElapseOf(timer), 15000u);
    host.MeetingHelper().listRequestPending = 1;
    EXPECT_EQ(List().RequestMeetingList(1), 1);  // pending: not asked again
    EXPECT_TRUE(timers.Fire(timer));
    EXPECT_EQ(log.Count("MeetingHelper.RequestMeetingList"), 1);
    host.MeetingHelper().listRequestPending = 0;
    EXPECT_TRUE(timers.Fire(timer));
    EXPECT_EQ(log.Count("MeetingHelper.RequestMeetingList"), 2);
    EXPECT_FALSE(timers.IsRunning(timer));
}

}  // namespace

#include <gtest/gtest.h>

#include "host/HostApp.h"
#include "host/HostConfMgr.h"

// The meeting, account and device parts of the host stand-in: sample data
// read into item objects, the requests the module sends recorded.

namespace {

const char kSample[] = R"({
  "user": {"id": "u-1", "jid": "me@chat.test", "email": "me@test", "roomMeetingNumber": 555,
           "webAddress": "https://test/profile", "calendarFlag0": 1, "calendarEnabled": 1,
           "details": {"ownTelephony": 1, "telephonyInfo": "tel", "presenceToken": "tok",
                       "trackingFields": [{"id": "t1", "required": 1}, 7],
                       "telephonyAccounts": [{"index": "1", "numbers": ["+1 555", 3]}],
                       "allCountries": ["US", "DE"], "passwordMinLength": 8}},
  "host": {"webDomain": "https://test/"},
  "contacts": [{"jid": "Ben@chat.test", "name": "Ben", "email": "ben@test", "kind": 8, "excluded": 1}],
  "secondContacts": ["zoe@chat.test"],
  "meetings": [{"id": 1, "number": 100, "topic": "A", "start": 1000, "duration": 30, "type": 3, "hostId": "u-1",
                "noFixedTime": 1, "occurrence": 9, "managedOutside": 1, "personal": 1, "scheduled": 0}],
  "pastMeetings": [{"id": 2, "number": 200, "topic": "B", "start": 500}],
  "recordings": [{"id": 7, "path": "C:\\a;C:\\b"}],
  "calendarEvents": [{"id": "e1", "topic": "Call", "start": "2025-01-01T10:00:00Z", "end": "2025-01-01T11:00:00Z"}],
  "devices": [{"name": "Laptop", "id": "d-1", "resource": "win", "resourceType": 2, "current": 1, "presenceKey": 4}],
  "groups": [{"id": "g-1", "name": "Team", "members": ["me@chat.test", "ben@chat.test"], "loaded": 0}],
  "scheduleFor": [{"email": "boss@test", "firstName": "Bo", "hostId": "u-9", "pmi": 42, "permission": 1}]
})";

class HostMeetingsTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(data.LoadFromText(kSample, 0)); }
    HostSampleData data;
    HostCallLog log;
    WTL::CMessageLoop loop;
};

TEST_F(HostMeetingsTest, MeetingItemsCarryEveryFieldAndStayValidAsTheListGrows) {
    HostApp app(&log, &loop, data);
    IHVMeetingService* service = app.GetMeetingService();
    ASSERT_EQ(service->GetItemCount(), 1);
    IHVMeetingItem* item = service->GetItemAt(0);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->GetMeetingNumber(), 100);
    EXPECT_EQ(item->GetStartTime(), 1000);
    EXPECT_EQ(item->GetDuration(), 30);
    EXPECT_EQ(item->GetMeetingType(), 3);
    EXPECT_EQ(item->GetOccurrenceId(), 9);
    EXPECT_EQ(item->HasNoFixedTime(), 1);
    EXPECT_EQ(item->IsManagedOutside(), 1);
    EXPECT_EQ(item->IsPersonalMeeting(), 1);
    EXPECT_EQ(item->IsScheduled(), 0);
    EXPECT_EQ(item->GetHostId(), L"u-1");
    EXPECT_EQ(service->FindItemByNumber(100), item);
    EXPECT_EQ(service->FindItemByNumber(101), nullptr);
    EXPECT_EQ(service->GetItemAt(1), nullptr);
    app.MutableData().meetings.reserve(100);  // the items read the list by position
    app.MutableData().meetings.push_back(tagHVMeetingItem());
    EXPECT_EQ(service->GetItemAt(0), item);
    EXPECT_EQ(item->GetMeetingNumber(), 100);
    ASSERT_EQ(service->GetSecondListCount(), 1);
    EXPECT_EQ(service->GetSecondListItemAt(0)->GetTopic(), L"B");
    EXPECT_EQ(service->GetPersonalMeetingNumber(), 555);
}

TEST_F(HostMeetingsTest, RecordingsCalendarAndRequestsAreAnsweredAndRecorded) {
    HostApp app(&log, &loop, data);
    IHVMeetingService* service = app.GetMeetingService();
    Cmm::CStringT<wchar_t> path;
    EXPECT_TRUE(service->GetRecordingPath(7, path));
    EXPECT_EQ(path, L"C:\\a;C:\\b");
    EXPECT_FALSE(service->GetRecordingPath(8, path));
    EXPECT_EQ(service->MakeRecordingFolder(L"7"), L"C:\\a");
    EXPECT_EQ(service->MakeRecordingFolder(L"C:\\x"), L"C:\\x");
    std::vector<MeetingInfoRecord> events;
    EXPECT_TRUE(service->GetCalendarEvents(events));
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].endTime, L"2025-01-01T11:00:00Z");
    service->SendEditRequest(L"100", L"");
    EXPECT_EQ(log.ArgsOf("MeetingService.SendEditRequest"), L"100,");
}

TEST_F(HostMeetingsTest, ProfileDetailsSkipBadListElements) {
    HostApp app(&log, &loop, data);
    IHVUserProfile* profile = app.GetCurrentUserProfile();
    tagHVProfileDetails details;
    ASSERT_TRUE(profile->GetDetails(details));
    EXPECT_EQ(details.ownTelephony, 1);
    EXPECT_EQ(details.presenceToken, L"tok");
    ASSERT_EQ(details.trackingFields.size(), 1u);
    EXPECT_EQ(details.trackingFields[0].required, 1);
    ASSERT_EQ(details.telephonyAccounts.size(), 1u);
    EXPECT_EQ(details.telephonyAccounts[0].numbers.size(), 1u);
    EXPECT_EQ(details.allCountries.size(), 2u);
    EXPECT_EQ(details.passwordMinLength, 8);
    EXPECT_EQ(profile->GetWebAddress(), L"https://test/profile");
    EXPECT_EQ(profile->GetCalendarFlag(0), 1);
    EXPECT_EQ(profile->GetCalendarFlag(2), 0);
    EXPECT_EQ(app.GetWebSettings()->GetWebDomain(0), L"https://test/");
    ASSERT_EQ(app.GetScheduleForCount(), 1);
    tagHVScheduleForUser user;
    ASSERT_TRUE(app.GetScheduleForUser(0, user));
    EXPECT_EQ(user.personalMeetingNumber, 42);
    EXPECT_EQ(user.permission, 1);
}

TEST_F(HostMeetingsTest, MessengerListsDevicesContactsAndGroups) {
    HostApp app(&log, &loop, data);
    ns_qumo_messager::IQumoMessenger* messenger = app.GetMessenger();
    std::vector<ns_qumo_messager::qDeviceInfo> devices;
    ASSERT_TRUE(messenger->GetDevices(devices));
    ASSERT_EQ(devices.size(), 1u);
    EXPECT_EQ(devices[0].resourceType, 2);
    EXPECT_EQ(devices[0].presenceKey[0], 4);
    EXPECT_EQ(messenger->SignOutDevice(L"d-1"), 1);
    EXPECT_EQ(messenger->SignOutDevice(L""), 0);
    ns_qumo_messager::qBuddyInfo buddy;
    ASSERT_TRUE(messenger->FindBuddy(L"ben@CHAT.test", buddy));  // ids compare without case
    EXPECT_EQ(buddy.kind, 8);
    EXPECT_EQ(buddy.excluded, 1);
    EXPECT_EQ(buddy.idText, L"Ben@chat.test");
    std::vector<Cmm::CStringT<wchar_t>> ids;
    ASSERT_TRUE(messenger->GetSecondContactList(ids));
    EXPECT_EQ(ids.size(), 1u);
    ns_qumo_messager::qGroupInfo group;
    ASSERT_TRUE(messenger->FindGroup(L"g-1", group));
    EXPECT_EQ(group.members.size(), 2u);
    EXPECT_EQ(group.membersLoaded, 0);
}

TEST_F(HostMeetingsTest, DirectoryStartsNoRequestWhenScripted) {
    HostApp app(&log, &loop, data);
    Cmm::CStringT<wchar_t> id;
    EXPECT_EQ(app.GetSearchService()->StartSearch(id, L"ben", 500, 1, 2, L"hint"), 1);
    EXPECT_FALSE(id.IsEmpty());
    app.Search().startsSearches = 0;
    Cmm::CStringT<wchar_t> none;
    EXPECT_EQ(app.GetSearchService()->StartSearch(none, L"ben", 500, 1, 2, L"hint"), 0);
    EXPECT_TRUE(none.IsEmpty());
    EXPECT_EQ(log.ArgsOf("SearchService.StartSearch"), L"ben,500,1,2,hint");
}

TEST_F(HostMeetingsTest, ConfManagerRecordingObjectWritesItsValueBack) {
    HostConfMgr conf(&log);
    IHVConfRecording* recording = conf.GetRecordingObject();
    ASSERT_NE(recording, nullptr);
    int value = 0;
    EXPECT_EQ(recording->CheckRecordingPath(L"C:\\r", value), 1);
    EXPECT_EQ(value, 7);
    conf.SetRecordingObjectAvailable(false);
    EXPECT_EQ(conf.GetRecordingObject(), nullptr);
}

}  // namespace

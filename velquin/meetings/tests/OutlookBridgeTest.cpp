// The calendar hand-off to Outlook: the property parsers, the restriction
// and link-pattern texts, the machine policy, and whole hand-offs against
// Outlook's stand-in (platform/outlook), whose calendar each test scripts.
#include <gtest/gtest.h>
#include <json/json.h>

#include <string>
#include <vector>

#include "Cmm/CmmConvert.h"
#include "ManagerFixture.h"
#include "RecordingShell.h"
#include "TestPaths.h"
#include "TestWaits.h"
#include "host/HostMeetings.h"
#include "meetings/calendar/OutlookAutomation.h"
#include "meetings/calendar/OutlookHandOff.h"
#include "meetings/calendar/OutlookPolicy.h"
#include "meetings/calendar/OutlookProperties.h"
#include "OutlookStore.h"
#include "notification/CNotificationCenter.h"
#include "notification/INotifcationHandler.h"
#include "shell/ExternalOpener.h"

namespace {

TEST(OutlookMeetingNumberProperty, EachKindParsesItsOwnForm) {
    struct Case {
        int kind;
        const wchar_t* text;
        bool ok;
        int64_t number;
    };
    const Case cases[] = {
        {1, L"81234567890", true, 81234567890},
        {1, L"-5", true, -5},
        {1, L"0", false, 0},
        {1, L"12ab", false, 0},
        {1, L"", false, 0},
        {2, L"9223372036854775807", true, 9223372036854775807LL},
        {2, L"9223372036854775808", false, 0},
        {3, LR"({\"meetingKey\":\"8123\"})", true, 8123},
        {3, LR"({"meetingKey":"8123","x":1})", true, 8123},
        {3, LR"({"meetingKey":8123})", false, 0},  // a number, not a string
        {3, LR"({"meetingKey":"0"})", false, 0},
        {3, L"not json", false, 0},
        {4, LR"({"extMeetingInfo":"{\"meetingKey\":8123}"})", true, 8123},
        {4, LR"({"extMeetingInfo":{"meetingKey":0}})", true, 0},
        {4, LR"({"extMeetingInfo":{"meetingKey":"8123"}})", false, 0},  // a string, not a number
        {4, LR"({"extMeetingInfo":{"meetingKey":1.5}})", false, 0},
        {4, LR"({"extMeetingInfo":{"meetingKey":1e30}})", false, 0},
        {4, LR"({"other":{}})", false, 0},
        {4, LR"({"extMeetingInfo":7})", false, 0},
        {5, L"8123", false, 0},
        {0, L"8123", false, 0},
    };
    for (const Case& c : cases) {
        int64_t number = -99;
        EXPECT_EQ(c.ok, ParseMeetingNumberProperty(c.kind, c.text, number)) << c.kind << " " << testing::PrintToString(std::wstring(c.text));
        if (c.ok) EXPECT_EQ(c.number, number) << c.kind;
        else EXPECT_EQ(-99, number) << c.kind;
    }
}

TEST(OutlookTodayRestriction, CoversTheLocalDayFromMidnightToMidnight) {
    struct Case {
        int year, month, day, hour;
        const wchar_t* expected;
    };
    const Case cases[] = {
        {2026, 3, 4, 15, L"[Start] < '03/05/2026 00:00' AND [End] >= '03/04/2026 00:00'"},
        {2026, 12, 31, 0, L"[Start] < '01/01/2027 00:00' AND [End] >= '12/31/2026 00:00'"},
        {2028, 2, 28, 23, L"[Start] < '02/29/2028 00:00' AND [End] >= '02/28/2028 00:00'"},
    };
    for (const Case& c : cases) {
        std::tm now = {};
        now.tm_year = c.year - 1900;
        now.tm_mon = c.month - 1;
        now.tm_mday = c.day;
        now.tm_hour = c.hour;
        now.tm_min = 59;
        EXPECT_EQ(std::wstring(c.expected), BuildTodayRestriction(now));
    }
}

TEST(OutlookLinkPattern, IsCompactJsonInKeyOrderWithAClosingNewline) {
    EXPECT_EQ("{\"pattern\":[{\"matchType\":\"charByChar\",\"pattern\":\"https://kovrano.test/j/1?pwd=a\"}],"
              "\"txt\":\"Join \\\"us\\\"\\nhttps://kovrano.test/j/1?pwd=a\"}\n",
              BuildLinkPatternJson(L"Join \"us\"\nhttps://kovrano.test/j/1?pwd=a", L"https://kovrano.test/j/1?pwd=a"));
    EXPECT_EQ("{\"pattern\":[{\"matchType\":\"charByChar\",\"pattern\":\"\"}],\"txt\":\"\"}\n",
              BuildLinkPatternJson(L"", L""));
}

TEST(OutlookNamedProperty, SchemaNamesTheSetAndTheName) {
    EXPECT_EQ(L"http://schemas.microsoft.com/mapi/string/{00020329-0000-0000-C000-000000000046}/UCInband",
              NamedPropertySchema(kPublicStringsSet, L"UCInband"));
    EXPECT_TRUE(IsQumoAddInDescription(L"qumo OUTLOOK plugin"));
    EXPECT_FALSE(IsQumoAddInDescription(L"Qumo Outlook Plugin "));
}

// The policy as a test scripts it.
class ScriptedPolicy : public IOutlookPolicySource {
public:
    ScriptedPolicy() : previous_(SetOutlookPolicySource(this)) {}
    ~ScriptedPolicy() override { SetOutlookPolicySource(previous_); }
    bool ReadAllowAccess(DWORD& value) override {
        if (!readable) return false;
        value = this->value;
        return true;
    }
    bool readable = true;
    DWORD value = 1;

private:
    IOutlookPolicySource* previous_;
};

TEST(OutlookPolicy, AllowedOnlyByAReadableNonZeroValue) {
    {
        ScriptedPolicy policy;
        EXPECT_TRUE(IsOutlookPropertyAccessAllowed());
        policy.value = 0;
        EXPECT_FALSE(IsOutlookPropertyAccessAllowed());
        policy.readable = false;
        policy.value = 1;
        EXPECT_FALSE(IsOutlookPropertyAccessAllowed());
    }
    // The machine's own: the test prefix sets no such policy.
    DWORD value = 0;
    EXPECT_FALSE(GetOutlookPolicySource().ReadAllowAccess(value));
    EXPECT_FALSE(IsOutlookPropertyAccessAllowed());
}

TEST(OutlookCalendarFile, OutlookCommandLineQuotesThePathAndRefusesAQuote) {
    RecordingShell shell;
    EXPECT_EQ(42, OpenCalendarFileInOutlook(L"C:\\Office\\outlook.exe", L"C:\\temp\\m 1.ics"));
    EXPECT_EQ(0, OpenCalendarFileInOutlook(L"outlook.exe", L"C:\\temp\\a\" /x \"b.ics"));
    EXPECT_EQ(0, OpenCalendarFileInOutlook(L"outlook.exe", L""));
    EXPECT_EQ(0, OpenCalendarFileInOutlook(L"out\"look.exe", L"C:\\m.ics"));
    EXPECT_EQ((std::vector<std::wstring>{L"open|C:\\Office\\outlook.exe| /ical \"C:\\temp\\m 1.ics\""}), shell.calls);
}

class DoneRecorder : public INotifcationHandler {
public:
    void OnNotification(NotifyCode, UINT_PTR data, INT_PTR value) override { outcomes.push_back(int(data) + int(value)); }
    std::vector<int> outcomes;
};

constexpr int64_t kNumber = 81234567890;

// A hand-off of the host's meeting kNumber against the stand-in's calendar.
class OutlookHandOffTest : public ManagerFixture {
protected:
    void SetUp() override {
        ManagerFixture::SetUp();
        CNotificationCenter& centre = CNotificationCenter::GetInstance();
        centre.Shutdown();
        centre.SetWindow(CNotificationCenter::CreateNotifyWindow(GetModuleHandleW(nullptr)));
        centre.Subscribe(NotifyCode::OutlookExportDone, &done);
        folder = vqtest::MakeTempDir(L"handoff");
        SetEnvironmentVariableW(L"VQ_OUTLOOK_DIR", folder.c_str());
        SetEnvironmentVariableW(L"VQ_OUTLOOK_INSPECTOR_MS", L"50");
        clock.SetLocalTime(SYSTEMTIME{2025, 12, 5, 5, 12, 10, 0, 0});  // Friday 2025-12-05 12:10
        tagHVMeetingItem meeting;
        meeting.id = 7;
        meeting.meetingNumber = kNumber;
        meeting.topic = L"Quarterly planning";
        meeting.startTime = Now() + 50 * 60;  // 13:00 local
        meeting.durationMinutes = 60;
        meeting.joinUrl = L"https://kovrano.test/join/81234567890";
        meeting.invitation = L"Join: https://kovrano.test/join/81234567890";
        host.MutableData().meetings.push_back(meeting);
    }
    void TearDown() override {
        SetEnvironmentVariableW(L"VQ_OUTLOOK_DIR", nullptr);
        SetOutlookApplicationClassId(nullptr);
        CNotificationCenter::GetInstance().Shutdown();
        ManagerFixture::TearDown();
    }
    void Script(const Json::Value& root) { ASSERT_TRUE(OutlookStore::WriteData(folder, root)); }
    static Json::Value Entry(const char* start, int minutes, const char* subject) {
        Json::Value e;
        e["start"] = start;
        e["duration"] = minutes;
        e["subject"] = subject;
        return e;
    }
    Json::Value Stored() { return OutlookStore::ReadData(folder); }
    IHVMeetingItem* Item() { return host.Meetings().FindMeetingItem(kNumber); }
    // Runs one hand-off to its end; the outcome posted (-1: none).
    int HandOff(const wchar_t* eventId = L"") {
        done.outcomes.clear();
        if (!StartOutlookHandOff(Item(), eventId)) return -1;
        EXPECT_TRUE(vqtest::PumpUntil([&] { return !done.outcomes.empty(); }, 20000));
        return done.outcomes.empty() ? -1 : done.outcomes[0];
    }
    std::vector<std::string> Calls() {
        std::vector<std::string> calls;
        const Json::Value stored = Stored();
        for (const Json::Value& call : stored["calls"]) calls.push_back(call.asString());
        return calls;
    }
    static const std::string Named(const char* set, const char* name) {
        return "http://schemas.microsoft.com/mapi/string/" + std::string(set) + "/" + name;
    }

    DoneRecorder done;
    ScriptedPolicy policy;
    std::wstring folder;
};

const char kPublic[] = "{00020329-0000-0000-C000-000000000046}";
const char kMaker[] = "{5D3E2A71-8C4B-4F06-9A1E-7B2C64D0E915}";

TEST_F(OutlookHandOffTest, NewAppointmentIsFilledDisplayedNotSavedAndItsIdStoredOnTheUiThread) {
    Json::Value root;
    root["addIns"][0]["description"] = "Qumo Outlook Plugin";
    root["addIns"][0]["connect"] = true;
    root["calendar"].append(Entry("2025-12-05 09:00", 30, "other meeting"));
    Script(root);
    ASSERT_EQ(1, HandOff());
    const Json::Value calendar = Stored()["calendar"];
    ASSERT_EQ(2u, calendar.size());
    const Json::Value& made = calendar[1];
    EXPECT_TRUE(made["created"].asBool());
    EXPECT_EQ(0, made["saves"].asInt());
    EXPECT_EQ(1, made["displays"].asInt());
    EXPECT_EQ("2025-12-05 13:00", made["start"].asString());
    EXPECT_EQ(60, made["duration"].asInt());
    EXPECT_EQ(1, made["meetingStatus"].asInt());
    EXPECT_EQ("Quarterly planning", made["subject"].asString());
    EXPECT_EQ("https://kovrano.test/join/81234567890", made["location"].asString());
    EXPECT_EQ("Join: https://kovrano.test/join/81234567890", made["body"].asString());
    EXPECT_EQ("81234567890", made["named"][Named(kMaker, "qmMeetingNum")].asString());
    EXPECT_FALSE(made["user"].isMember("qmMeetingNum"));
    EXPECT_EQ("81234567890", made["user"]["KovranoKey"].asString());
    EXPECT_EQ("https://kovrano.test/join/81234567890", made["user"]["KovraneLink"].asString());
    EXPECT_EQ(BuildLinkPatternJson(L"Join: https://kovrano.test/join/81234567890",
                                   L"https://kovrano.test/join/81234567890"),
              made["user"]["KovranoInfo"].asString());
    EXPECT_EQ("client", made["user"]["qSrc"].asString());
    // The host heard of the appointment on the UI thread, and its copy of
    // the item went back.
    EXPECT_EQ(L"81234567890," + std::wstring(Cmm::UTF82W(Cmm::CStringT<char>(made["globalId"].asString().c_str())).c_str()),
              log.ArgsOf("MeetingService.StoreCalendarEventId"));
    EXPECT_EQ(1, log.Count("MeetingService.CloneMeetingItem"));
    EXPECT_EQ(0u, host.Meetings().LiveItemCount());
    EXPECT_FALSE(IsOutlookHandOffRunning());
}

TEST_F(OutlookHandOffTest, WithoutPolicyTheNumberIsAUserPropertyAndNoAddInPropertiesWithoutTheAddIn) {
    policy.value = 0;
    Json::Value root;
    // Two add-ins of the maker's description: the last one decides.
    root["addIns"][0]["description"] = "qumo outlook plugin";
    root["addIns"][0]["connect"] = true;
    root["addIns"][1]["description"] = "QUMO OUTLOOK PLUGIN";
    root["addIns"][1]["connect"] = false;
    Script(root);
    ASSERT_EQ(1, HandOff());
    const Json::Value made = Stored()["calendar"][0];
    EXPECT_EQ("81234567890", made["user"]["qmMeetingNum"].asString());
    EXPECT_FALSE(made.isMember("named"));
    EXPECT_EQ((std::vector<std::string>{"qmMeetingNum"}), made["user"].getMemberNames());
}

TEST_F(OutlookHandOffTest, TodaysAppointmentIsFoundByNumberThenSavedThenDisplayed) {
    Json::Value root;
    Json::Value mine = Entry("2025-12-05 08:00", 30, "old title");
    mine["globalId"] = "G-1";
    // The public set's property is read before the maker's.
    mine["named"][Named(kPublic, "qmMeetingNum")] = "81234567890";
    mine["named"][Named(kMaker, "qmMeetingNum")] = "5";
    Json::Value yesterday = Entry("2025-12-04 13:00", 60, "yesterday");
    yesterday["named"][Named(kPublic, "qmMeetingNum")] = "81234567890";
    root["calendar"].append(yesterday);
    root["calendar"].append(Entry("2025-12-05 07:00", 30, "no number"));
    root["calendar"].append(mine);
    Script(root);
    ASSERT_EQ(1, HandOff());
    const Json::Value calendar = Stored()["calendar"];
    ASSERT_EQ(3u, calendar.size());  // nothing new
    EXPECT_EQ("Quarterly planning", calendar[2]["subject"].asString());
    EXPECT_EQ(1, calendar[2]["saves"].asInt());
    EXPECT_EQ(1, calendar[2]["displays"].asInt());
    EXPECT_EQ("yesterday", calendar[0]["subject"].asString());
    EXPECT_EQ("no number", calendar[1]["subject"].asString());
    const std::vector<std::string> calls = Calls();
    const auto save = std::find(calls.begin(), calls.end(), "AppointmentItem.Save");
    const auto display = std::find(calls.begin(), calls.end(), "AppointmentItem.Display");
    EXPECT_TRUE(save != calls.end() && display != calls.end() && save < display);
    EXPECT_FALSE(log.WasCalled("MeetingService.StoreCalendarEventId"));
    EXPECT_EQ(0u, host.Meetings().LiveItemCount());
}

TEST_F(OutlookHandOffTest, OtherKindsOfNumberAndTheStoredIdFindTheAppointment) {
    struct Case {
        const char* name;
        const char* value;
        bool allowed;
        const wchar_t* eventId;
        bool found;
    };
    const Case cases[] = {
        {"mapi_qumoMeetingKey", "81234567890", true, L"", true},
        {"UCInband", "{\\\"meetingKey\\\":\\\"81234567890\\\"}", true, L"", true},
        {"UCInband", "{\"meetingKey\":81234567890}", true, L"", false},
        {"cecp-a7ca6c74-33fb-43a4-a3e4-781078f0eff5", "{\"extMeetingInfo\":\"{\\\"meetingKey\\\":81234567890}\"}",
         true, L"", true},
        {"qmMeetingNum", "0", true, L"", false},
        // Without the policy only the stored id finds it, letter case and all.
        {"qmMeetingNum", "81234567890", false, L"", false},
        {"qmMeetingNum", "81234567890", false, L"G-7", true},
        {"qmMeetingNum", "81234567890", false, L"g-7", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + c.value);
        policy.value = c.allowed ? 1 : 0;
        Json::Value root;
        Json::Value mine = Entry("2025-12-05 11:00", 120, "mine");
        mine["globalId"] = "G-7";
        mine["named"][Named(kPublic, c.name)] = c.value;
        root["calendar"].append(mine);
        Script(root);
        log.Clear();
        ASSERT_EQ(1, HandOff(c.eventId));
        const Json::Value calendar = Stored()["calendar"];
        EXPECT_EQ(c.found ? 1u : 2u, calendar.size());
        EXPECT_EQ(c.found ? 1 : 0, calendar[0]["saves"].asInt());
    }
}

TEST_F(OutlookHandOffTest, AnItemThatIsNoAppointmentEndsTheScan) {
    Json::Value root;
    Json::Value note = Entry("2025-12-05 08:00", 30, "a note");
    note["kind"] = "note";
    Json::Value mine = Entry("2025-12-05 09:00", 30, "mine");
    mine["named"][Named(kPublic, "qmMeetingNum")] = "81234567890";
    root["calendar"].append(note);
    root["calendar"].append(mine);
    Script(root);
    ASSERT_EQ(1, HandOff());
    EXPECT_EQ(3u, Stored()["calendar"].size());
}

TEST_F(OutlookHandOffTest, AFailureAtAnyCallGivesNothingDoneAndReleasesTheCopy) {
    const char* calls[] = {"CreateInstance", "Application.GetNamespace", "NameSpace.GetDefaultFolder",
                           "MAPIFolder.Items", "Items.Add",
                           "AppointmentItem.Start=", "AppointmentItem.Body=", "PropertyAccessor.SetProperty",
                           "UserProperties.Add", "UserProperty.Value=", "AppointmentItem.Display"};
    for (const char* call : calls) {
        SCOPED_TRACE(call);
        Json::Value root;
        root["addIns"][0]["description"] = "Qumo Outlook Plugin";
        root["addIns"][0]["connect"] = true;
        root["failAt"]["call"] = call;
        Script(root);
        log.Clear();
        EXPECT_EQ(0, HandOff());
        EXPECT_FALSE(log.WasCalled("MeetingService.StoreCalendarEventId"));
        EXPECT_EQ(0u, host.Meetings().LiveItemCount());
    }
}

TEST_F(OutlookHandOffTest, ASearchThatCannotRunMakesANewAppointment) {
    for (const char* call : {"Items.Sort", "Items.IncludeRecurrences=", "Items.Restrict"}) {
        SCOPED_TRACE(call);
        Json::Value root;
        Json::Value mine = Entry("2025-12-05 09:00", 30, "mine");
        mine["named"][Named(kPublic, "qmMeetingNum")] = "81234567890";
        root["calendar"].append(mine);
        root["failAt"]["call"] = call;
        Script(root);
        EXPECT_EQ(1, HandOff());
        const Json::Value calendar = Stored()["calendar"];
        ASSERT_EQ(2u, calendar.size());
        EXPECT_EQ(0, calendar[0]["saves"].asInt());
        EXPECT_EQ(1, calendar[1]["displays"].asInt());
    }
}

TEST_F(OutlookHandOffTest, AnExceptionWritingTheNamedPropertyIsNotAFailure) {
    Json::Value root;
    root["failAt"]["call"] = "PropertyAccessor.SetProperty";
    root["failAt"]["raise"] = true;
    Script(root);
    EXPECT_EQ(1, HandOff());
    EXPECT_EQ(1, Stored()["calendar"][0]["displays"].asInt());
}

TEST_F(OutlookHandOffTest, AnExistingAppointmentThatCannotBeSavedTakesTheCalendarFileRoute) {
    Json::Value root;
    Json::Value mine = Entry("2025-12-05 09:00", 30, "mine");
    mine["named"][Named(kPublic, "qmMeetingNum")] = "81234567890";
    root["calendar"].append(mine);
    root["failAt"]["call"] = "AppointmentItem.Save";
    Script(root);
    EXPECT_EQ(0, HandOff());
    EXPECT_EQ(0, Stored()["calendar"][0]["displays"].asInt());
}

TEST_F(OutlookHandOffTest, OutlookNotRegisteredGivesNothingDone) {
    const CLSID nobody = {0x7A4F0C11, 0x2B1D, 0x4C55, {0x9E, 0x33, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06}};
    SetOutlookApplicationClassId(&nobody);
    EXPECT_EQ(0, HandOff());
    EXPECT_EQ(0u, host.Meetings().LiveItemCount());
}

TEST_F(OutlookHandOffTest, NoNumberOrARunningHandOffStartsNoWorker) {
    EXPECT_FALSE(StartOutlookHandOff(nullptr, L""));
    host.MutableData().meetings[0].meetingNumber = 0;
    IHVMeetingItem* zero = host.Meetings().GetItemAt(0);
    EXPECT_FALSE(StartOutlookHandOff(zero, L""));
    EXPECT_FALSE(log.WasCalled("MeetingService.CloneMeetingItem"));
    host.MutableData().meetings[0].meetingNumber = kNumber;

    Script(Json::Value(Json::objectValue));
    done.outcomes.clear();
    ASSERT_TRUE(StartOutlookHandOff(Item(), L""));
    EXPECT_TRUE(IsOutlookHandOffRunning());
    EXPECT_FALSE(StartOutlookHandOff(Item(), L""));  // the caller takes the calendar file route
    EXPECT_TRUE(vqtest::PumpUntil([&] { return !done.outcomes.empty(); }, 20000));
    EXPECT_EQ(1, log.Count("MeetingService.CloneMeetingItem"));
    EXPECT_EQ(0u, host.Meetings().LiveItemCount());
}

TEST_F(OutlookHandOffTest, AHandOffWhoseModuleEndedIsForgottenAndTheNextOneReports) {
    Script(Json::Value(Json::objectValue));
    ASSERT_TRUE(StartOutlookHandOff(Item(), L""));
    // The module's notification window goes (and a new one comes) before
    // the worker reports: its report reaches nobody.
    CNotificationCenter& centre = CNotificationCenter::GetInstance();
    centre.Shutdown();
    EXPECT_FALSE(IsOutlookHandOffRunning());
    centre.SetWindow(CNotificationCenter::CreateNotifyWindow(GetModuleHandleW(nullptr)));
    centre.Subscribe(NotifyCode::OutlookExportDone, &done);
    EXPECT_TRUE(vqtest::PumpUntil([&] { return Stored()["calendar"][0]["displays"].asInt() == 1; }, 20000));
    vqtest::PumpFor(200);
    EXPECT_TRUE(done.outcomes.empty());
    EXPECT_FALSE(log.WasCalled("MeetingService.StoreCalendarEventId"));
    // The next hand-off runs and reports as usual.
    EXPECT_EQ(1, HandOff());
    EXPECT_EQ(1, log.Count("MeetingService.StoreCalendarEventId"));
    EXPECT_EQ(2u, Stored()["calendar"].size());
}

TEST_F(OutlookHandOffTest, PrepareCopiesTheItemAndPrefersTheAlternativeNumber) {
    OutlookHandOffRecord record;
    EXPECT_EQ(0, PrepareOutlookHandOff(nullptr, L"x", record));
    host.MutableData().meetings[0].details.altMeetingNumber = 5551234567;
    host.MutableData().meetings[0].details.usesAltMeetingNumber = 1;
    ASSERT_EQ(1, PrepareOutlookHandOff(Item(), L"EV-1", record));
    EXPECT_EQ(5551234567, record.meetingNumber);
    EXPECT_EQ(L"EV-1", record.calendarEventId);
    EXPECT_EQ(13, record.start.tm_hour);
    EXPECT_EQ(0, record.start.tm_min);
    EXPECT_EQ(11, record.start.tm_mon);
    EXPECT_EQ(60, record.durationMinutes);
    EXPECT_EQ(L"Quarterly planning", record.topic);
}

TEST_F(OutlookHandOffTest, CalendarFileRouteOpensTheExportWithOutlooksProgram) {
    RecordingShell shell;
    host.Meetings().answers.icsFolder = folder + L"ics";
    EXPECT_EQ(42, OpenMeetingIcsInOutlook(Item()));
    ASSERT_EQ(1u, shell.calls.size());
    // The prefix registers the stand-in's OUTLOOK.EXE as Outlook's program.
    const std::wstring expected = L"| /ical \"" + folder + L"ics\\meeting-81234567890.ics\"";
    EXPECT_NE(std::wstring::npos, shell.calls[0].find(expected)) << testing::PrintToString(shell.calls[0]);
    EXPECT_EQ(0u, shell.calls[0].find(L"open|"));
    EXPECT_NE(std::wstring::npos, shell.calls[0].find(L"\\outlook\\outlook.exe|")) << testing::PrintToString(shell.calls[0]);
    EXPECT_EQ(0, OpenMeetingIcsInOutlook(nullptr));
}

}  // namespace

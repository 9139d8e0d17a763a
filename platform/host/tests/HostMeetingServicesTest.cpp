// The meeting side of the host for the meeting windows: items the caller
// owns, requests answered later through the app sink, the account's meeting
// options from the shipped sample, and the iCalendar export.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Cmm/CmmConvert.h"
#include "Cmm/CmmTestTimers.h"
#include "Cmm/QumoAppPropData.h"
#include "TestPaths.h"
#include "host/HostEnvironment.h"
#include "sinks/AppEvents.h"
#include "sinks/HostCommands.h"
#include "sinks/IHVPTAppSink.h"

namespace {

using Text = Cmm::CStringT<wchar_t>;

std::string MeetingText(const Text& text) { return Cmm::W2UTF8(text).c_str(); }

// The answers as the module hears them: "type:code:status:number:rejected:requestType".
class AnswerSink : public IHVPTAppSink {
public:
    void OnPTAppEvent(int32_t type, UINT_PTR data, UINT_PTR object) override {
        const auto* r = reinterpret_cast<const MeetingRequestResult*>(object);
        std::string line = std::to_string(type) + ":" + std::to_string(data);
        if (r)
            line += ":" + std::to_string(r->status) + ":" +
                    (r->item ? std::to_string(r->item->GetMeetingNumber()) : std::string("none")) + ":" +
                    MeetingText(r->rejected) + ":" + MeetingText(r->requestType);
        if (r && r->item) topics.push_back(MeetingText(r->item->GetTopic()));
        events.push_back(line);
    }
    void OnHostCommand(int32_t type, UINT_PTR value) override {
        events.push_back("command " + std::to_string(type) + ":" + std::to_string(value));
    }
    std::vector<std::string> events;
    std::vector<std::string> topics;
};

class HostMeetingServices : public ::testing::Test {
protected:
    HostMeetingServices() : env(HostSampleData::Shipped(0)) {}
    void SetUp() override { env.App().SetSink(&sink); }
    HostMeetingService& S() { return env.App().Meetings(); }
    IHVMeetingSettings& Settings() { return *env.App().GetMeetingSettings(); }

    Cmm::ManualClock clock;
    Cmm::ManualTimerService timers{&clock};
    Cmm::ScopedTimerService useTimers{&timers};
    HostEnvironment env;
    AnswerSink sink;
};

TEST_F(HostMeetingServices, CreatedAndClonedItemsAreTheCallersUntilReleasedListedOnesStayTheServices) {
    IHVMeetingItem* listed = S().FindMeetingItem(5551234567);
    ASSERT_NE(listed, nullptr);
    IHVMeetingItem* clone = S().CloneMeetingItem(listed);
    IHVMeetingItem* fresh = S().CreateMeetingItem(0, 0);
    ASSERT_NE(clone, nullptr);
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(S().LiveItemCount(), 2u);

    // A clone carries every field and changes alone.
    EXPECT_EQ(MeetingText(clone->GetPasscode()), "246810");
    DialInCountrySelection countries;
    clone->GetDialInCountries(countries);
    EXPECT_EQ(countries.selected, (std::vector<Text>{L"US", L"DE"}));
    clone->SetPasscode(L"999999");
    clone->SetWaitingRoom(false);
    EXPECT_EQ(MeetingText(listed->GetPasscode()), "246810");
    EXPECT_EQ(listed->IsWaitingRoom(), 1);
    fresh->SetMeetingType(3);
    EXPECT_EQ(fresh->HasNoFixedTime(), 1);
    EXPECT_EQ(MeetingText(fresh->GetHostId()), "u-1001");

    S().ReleaseMeetingItem(listed);  // not the caller's: nothing freed
    S().ReleaseMeetingItem(nullptr);
    EXPECT_EQ(S().LiveItemCount(), 2u);
    EXPECT_EQ(S().FindMeetingItem(5551234567), listed);
    S().ReleaseMeetingItem(clone);
    S().ReleaseMeetingItem(clone);  // twice: the second finds nothing
    S().ReleaseMeetingItem(fresh);
    EXPECT_EQ(S().LiveItemCount(), 0u);
    EXPECT_EQ(env.Log().Count("MeetingService.ReleaseMeetingItem"), 5);
    EXPECT_EQ(S().CloneMeetingItem(nullptr), nullptr);
    EXPECT_EQ(S().FindMeetingItem(1), nullptr);
}

TEST_F(HostMeetingServices, AScheduledMeetingIsAnsweredLaterAndThenListedWithANumberLinkAndInvitation) {
    IHVMeetingItem* item = S().CreateMeetingItem(0, 0);
    item->SetTopic(L"Quarterly planning");
    item->SetStartTime(1800000000);
    item->SetDurationMinutes(60);
    item->SetPasscodeEnabled(true);
    item->SetPasscode(L"481739");
    const int before = S().GetMeetingCount();
    ASSERT_EQ(S().ScheduleMeeting(item, L"Europe/Berlin", L"", L"", 0), 1);
    S().ReleaseMeetingItem(item);
    EXPECT_EQ(MeetingText(S().lastSent.topic), "Quarterly planning");
    EXPECT_EQ(MeetingText(S().lastTimeZoneId), "Europe/Berlin");
    EXPECT_TRUE(sink.events.empty());  // nothing before the host's answer
    timers.Advance(300);
    ASSERT_EQ(sink.events, (std::vector<std::string>{"0:0:0:84200000001::"}));
    EXPECT_EQ(sink.topics, (std::vector<std::string>{"Quarterly planning"}));
    ASSERT_EQ(S().GetMeetingCount(), before + 1);
    IHVMeetingItem* listed = S().FindMeetingItem(84200000001);
    ASSERT_NE(listed, nullptr);
    EXPECT_EQ(MeetingText(listed->GetJoinUrl()), "https://kovrano.test/join/84200000001");
    EXPECT_EQ(MeetingText(listed->GetTimeZoneId()), "Europe/Berlin");
    EXPECT_NE(MeetingText(listed->GetInvitationText()).find("Passcode: 481739"), std::string::npos);
    EXPECT_EQ(S().ScheduleMeeting(nullptr, L"", L"", L"", 0), 0);
}

TEST_F(HostMeetingServices, EveryRequestAnswersWithItsEventAndScriptedCodes) {
    // Scripted codes, an answer without item, the rejected text; then the
    // personal meeting's edit answers as an options save.
    S().answers.edit.code = 1113;
    S().answers.edit.rejected = L"x@y#bad,z@w#bad";
    S().answers.numberChange.code = 3002;
    S().answers.numberChange.delayMs = 100;
    IHVMeetingItem* design = S().CloneMeetingItem(S().FindMeetingItem(81234567890));
    ASSERT_EQ(S().SendEditMeeting(design, L"America/New_York", L""), 1);
    IHVMeetingItem* personal = S().CloneMeetingItem(S().FindMeetingItem(5551234567));
    personal->SetMuteUponEntry(true);
    ASSERT_EQ(S().SendEditMeeting(personal, L"America/New_York", L""), 1);
    ASSERT_EQ(S().ChangePersonalMeetingId(5551234567, 5550001111), 1);
    EXPECT_EQ(S().ChangePersonalMeetingId(1, 2), 0);  // not the user's number
    ASSERT_EQ(S().RequestMeetingByNumber(L"5559876543", L"RequestType_ScheduleFor"), 1);
    EXPECT_EQ(S().GetUserInfoRequestCount(), 1);
    ASSERT_EQ(S().RequestMeetingByNumber(L"123", L""), 1);
    EXPECT_EQ(S().RequestMeetingByNumber(L"12x", L""), 0);
    Text request;
    ASSERT_EQ(env.App().RequestScheduleForList(request), 1);
    EXPECT_EQ(MeetingText(request), "schedule-for-1");
    timers.Advance(300);
    EXPECT_EQ(sink.events, (std::vector<std::string>{
                               "10:3002:0:5551234567::",
                               "2:1113:0:81234567890:x@y#bad,z@w#bad:",
                               "9:0:0:5551234567::",
                               "26:0:0:5559876543::RequestType_ScheduleFor",
                               "26:3001:1:none::",
                               "command " + std::to_string(HostCommand::AccountFeaturesChanged) + ":0",
                           }));
    EXPECT_EQ(S().GetUserInfoRequestCount(), 0);
    EXPECT_EQ(S().FindMeetingItem(5551234567)->IsMuteUponEntry(), 1);  // the options save took
    EXPECT_EQ(env.App().Data().user.roomMeetingNumber, 5551234567);    // the number change did not
    S().ReleaseMeetingItem(design);
    S().ReleaseMeetingItem(personal);

    // A request the host refuses to send, and an answer without the module.
    S().answers.schedule.accepted = false;
    IHVMeetingItem* fresh = S().CreateMeetingItem(0, 0);
    EXPECT_EQ(S().ScheduleMeeting(fresh, L"", L"", L"", 0), 0);
    S().answers.numberChange = HostMeetingService::Answer();
    ASSERT_EQ(S().ChangePersonalMeetingId(5551234567, 5550001111), 1);
    env.App().SetSink(nullptr);
    timers.Advance(300);
    EXPECT_EQ(sink.events.size(), 6u);
    EXPECT_EQ(env.App().Data().user.roomMeetingNumber, 5550001111);
    EXPECT_NE(S().FindMeetingItem(5550001111), nullptr);
    S().ReleaseMeetingItem(fresh);
}

TEST_F(HostMeetingServices, TheAccountsMeetingOptionsComeFromTheShippedProfile) {
    EXPECT_EQ(env.App().IsPaidAccount(), 1);
    EXPECT_EQ(Settings().IsPasscodeOnByDefault(), 1);
    EXPECT_EQ(Settings().DefaultJoinBeforeHost(), 0);
    EXPECT_EQ(Settings().IsJoinBeforeHostTimeAvailable(), 1);
    EXPECT_EQ(Settings().DefaultWaitingRoom(), 1);
    EXPECT_EQ(Settings().DefaultBoth(), 1);
    EXPECT_EQ(Settings().IsTelephonyUnavailable(), 0);
    EXPECT_EQ(Settings().GetTspKind(), 0);
    EXPECT_EQ(Settings().IsInterpretationAvailable(), 1);
    EXPECT_EQ(Settings().IsLocalRecordAllowed() && Settings().IsCloudRecordAllowed(), 1);
    EXPECT_EQ(Settings().IsDataCenterSelectionEnabled(), 1);
    EXPECT_EQ(Settings().IsDataCenterSelectionOnByDefault(), 0);
    std::vector<DataCenterRegion> regions;
    Settings().GetDataCenterRegions(regions);
    EXPECT_EQ(regions.size(), 3u);

    DialInCountrySelection countries;
    Settings().GetDefaultDialInCountries(countries);
    EXPECT_EQ(countries.offered.size(), 6u);
    EXPECT_EQ(countries.selected, (std::vector<Text>{L"US"}));
    EXPECT_EQ(countries.tollFreeAvailable, 1);

    ASSERT_EQ(Settings().GetTrackingFieldCount(), 1);
    TrackingFieldRecord field;
    ASSERT_TRUE(Settings().GetTrackingField(0, field));
    EXPECT_EQ(field.required, 0);
    EXPECT_NE(MeetingText(field.suggestions).find("^^^"), std::string::npos);
    EXPECT_FALSE(Settings().GetTrackingField(1, field));

    std::vector<AuthProfile> profiles;
    Settings().GetAuthProfiles(profiles);
    ASSERT_EQ(profiles.size(), 2u);
    EXPECT_EQ(profiles[1].type, 1);
    EXPECT_EQ(MeetingText(profiles[1].domains), "kovrano.test,partner.kovrano.test");

    MeetingUpgradeInfo upgrade;
    Settings().GetUpgradeInfo(upgrade);
    EXPECT_FALSE(upgrade.link.IsEmpty());

    // The generated passcode meets the account's rules.
    Text passcode;
    Settings().GenerateMeetingPasscode(passcode);
    uint64_t failed = 99;
    int status = -1;
    EXPECT_NE(Settings().HasPasscodeRules(), 0u);
    EXPECT_EQ(Settings().IsPasscodeValid(passcode, failed, status), 1);
    EXPECT_EQ(failed, 0u);

    // Three schedule-for users; one with a personal meeting and dial-in
    // record, one known only by its address.
    ASSERT_EQ(env.App().GetScheduleForCount(), 3);
    tagHVScheduleForUser user;
    ASSERT_TRUE(env.App().GetScheduleForUser(0, user));
    EXPECT_EQ(user.personalMeetingNumber, 5559876543);
    EXPECT_EQ(user.dialIn.selected, (std::vector<Text>{L"DE", L"CZ"}));
    ASSERT_TRUE(env.App().GetScheduleForUser(1, user));
    EXPECT_EQ(user.personalMeetingNumber, 0);

    // The calendar the host presets; no stored time zone.
    Text value;
    EXPECT_TRUE(Cmm::GetQumoAppPropData()->ReadValue(L"calendarID", value, L"PT"));
    EXPECT_EQ(MeetingText(value), "Outlook");
    EXPECT_FALSE(Cmm::GetQumoAppPropData()->ReadValue(L"schedule.timezone.default", value, L"PT"));

    env.App().SetServiceAvailable(HostService::MeetingSettings, false);
    EXPECT_EQ(env.App().GetMeetingSettings(), nullptr);
}

TEST_F(HostMeetingServices, PasscodeRulesAreCheckedRuleByRule) {
    tagHVProfileDetails& details = env.App().MutableData().user.details;
    struct Case {
        uint32_t rules;
        int minLength;
        const wchar_t* text;
        uint64_t failed;
    } cases[] = {
        {1 | 2, 6, L"123456", 0},  {1 | 2, 6, L"12345", 2},    {1 | 2, 6, L"12a456", 1},
        {4 | 8, 0, L"abc", 8},     {4 | 8, 0, L"123", 4},      {16, 0, L"abc1", 16},
        {16, 0, L"a#", 0},         {2 | 4 | 8 | 16, 8, L"", 2 | 4 | 8 | 16},
    };
    for (const Case& c : cases) {
        details.passwordRuleOptions = c.rules;
        details.passwordMinLength = c.minLength;
        uint64_t failed = 0;
        int status = -1;
        const int valid = Settings().IsPasscodeValid(c.text, failed, status);
        EXPECT_EQ(failed, c.failed) << MeetingText(c.text) << " rules " << c.rules;
        EXPECT_EQ(valid, c.failed == 0 ? 1 : 0) << MeetingText(c.text);
        // A generated passcode always passes the same rules.
        details.meetingOptions.generatedPasscode.Empty();
        Text generated;
        Settings().GenerateMeetingPasscode(generated);
        EXPECT_EQ(Settings().IsPasscodeValid(generated, failed, status), 1) << MeetingText(generated) << " rules " << c.rules;
    }
}

TEST_F(HostMeetingServices, ExportWritesARealCalendarFile) {
    const std::wstring folder = vqtest::MakeTempDir(L"ics");
    S().answers.icsFolder = folder;
    IHVMeetingItem* item = S().CloneMeetingItem(S().FindMeetingItem(81234567890));
    item->SetTopic(L"Plan; review, and \\ more");
    item->SetStartTime(1800000000);
    item->SetDurationMinutes(90);
    Text path, text;
    ASSERT_EQ(S().ExportMeetingIcs(item, path, text), 1);
    EXPECT_EQ(MeetingText(path), MeetingText((folder + L"\\meeting-81234567890.ics").c_str()));
    std::string bytes;
    ASSERT_TRUE(vqtest::ReadFileBytes(path.c_str(), &bytes));
    EXPECT_EQ(bytes, MeetingText(text));
    EXPECT_EQ(bytes.rfind("BEGIN:VCALENDAR\r\n", 0), 0u);
    EXPECT_NE(bytes.find("DTSTART:20270115T080000Z\r\nDTEND:20270115T093000Z\r\n"), std::string::npos);
    EXPECT_NE(bytes.find("SUMMARY:Plan\\; review\\, and \\\\ more\r\n"), std::string::npos);
    EXPECT_NE(bytes.find("LOCATION:https://kovrano.test/join/81234567890\r\n"), std::string::npos);
    EXPECT_EQ(S().ExportMeetingIcs(nullptr, path, text), 0);
    EXPECT_EQ(S().StoreCalendarEventId(item, L"evt-7"), 1);
    S().ReleaseMeetingItem(item);
}

}  // namespace

#include <gtest/gtest.h>

#include <string>

#include "Cmm/CmmConvert.h"
#include "Cmm/QumoAppPropData.h"
#include "ManagerFixture.h"
#include "SinkRecorder.h"
#include "managers/COutlookPluginUIManager.h"
#include "registry/PTUIAccessors.h"

namespace {

using WideText = Cmm::CStringT<wchar_t>;

class OutlookTest : public ManagerFixture {
protected:
    void SetUp() override {
        ManagerFixture::SetUp();
        Cmm::GetQumoAppPropData()->RemoveValue(L"com.qumo.client.schdulePara", L"PT");
        Cmm::GetQumoAppPropData()->RemoveValue(L"calendarID", L"PT");
    }
    COutlookPluginUIManager& Manager() { return *static_cast<COutlookPluginUIManager*>(GetOutlookPluginUIManager()); }
    void Store(const wchar_t* request) {
        Cmm::GetQumoAppPropData()->WriteValue(L"com.qumo.client.schdulePara", request, L"PT", 0);
    }
    static std::wstring Bytes(const std::string& utf8) { return std::wstring(utf8.begin(), utf8.end()); }
};

void FillFullProfile(HostSampleData& data) {
    HostSampleData::User& u = data.user;
    u.id = L"u-1001";
    u.email = L"ada@kovrano.test";
    u.firstName = L"Ada";
    u.lastName = L"Lind";
    u.roomMeetingNumber = 5551234567;
    u.options[0] = 0xFFFFFFFFu;
    u.options[1] = 2;
    u.options[2] = 3;
    u.accountName = L"Ada Lind (work)";
    u.accountPicturePath = L"C:\\pics\\acct.png";
    tagHVProfileDetails& d = u.details;
    d.ownTelephony = 1;
    d.telephonyInfo = L"Dial +1 555 0199";
    d.bigPictureUrl = L"https://p.test/big.png";
    d.smallPictureUrl = L"https://p.test/small.png";
    d.pictureLocalPath = L"C:\\pics\\ada.png";
    d.snsId = L"sns-7";
    d.snsType = 2;
    d.roomName = L"Ada's Room";
    d.presenceAddress = L"presence.test:5222";
    d.presenceToken = L"tok-123";
    d.presencePassword = L"pw-456";
    d.canSendFeedback = 1;
    d.defaultAudioThirdParty = 1;
    d.trackingFields = {{L"tf-1", L"mt", L"Cost centre", L"R&D", 1}};
    d.protocol = L"https";
    d.dialInHash = L"h1";
    d.includedTollFree = 1;
    d.allCountries = {L"US", L"DE"};
    d.selectedCountries = {L"US"};
    d.featureOptions = 5;
    d.showUpgradeLink = 1;
    d.upgradeLink = L"https://up.test";
    d.upgradeContactName = L"Admin";
    d.upgradeContactEmail = L"admin@kovrano.test";
    d.telephonyAccounts = {{L"1", L"111", L"222", 1, {L"+1 555 0100", L"+49 30 5550"}}};
    d.telephonyProvider = L"Telco";
    d.hybridAudio = 1;
    d.publicEventListUrl = L"https://events.test";
    d.meetingAuths = {{L"a-1", L"Signed-in users", L"kovrano.test", 1, 1}};
    d.trashCanLink = L"https://trash.test";
    d.passwordRuleOptions = 3;
    d.passwordMinLength = 8;
}

TEST_F(OutlookTest, ScheduleParametersOfAFullProfileGoToTheAddinChannelOnly) {
    FillFullProfile(host.MutableData());
    host.AddScheduleForUser({L" chen@kovrano.test ", L" Chen", L"Wei ", L"u-2002 ", 5559876543, 1});
    host.AddScheduleForUser({L"boss@kovrano.test", L"", L"", L"u-3003", 0, 0});
    Manager().SendScheduleParameters();
    const std::string expected =
        R"j({"accountLocalPicPath":"C:\\pics\\acct.png","accountName":"Ada Lind (work)","availableDialinCountry":)j"
        R"j({"allCountries":["US","DE"],"enableIncludeTollFree":0,"hash":"h1","includedTollfree":1,)j"
        R"j("selectedCountries":["US"]},"bigPictureUrl":"https://p.test/big.png","bosses":[{"displayName":"Chen Wei",)j"
        R"j("email":"chen@kovrano.test","hostId":"u-2002","pmi":"5559876543"},{"displayName":"boss@kovrano.test",)j"
        R"j("email":"boss@kovrano.test","hostId":"u-3003"}],"canSendFeedback":true,"email":"ada@kovrano.test",)j"
        R"j("enablePSTN":true,"enableThirdPartyAudio":true,"firstName":"Ada","hasSelfTelephony":true,)j"
        R"j("isTaiWanZH":false,"lastName":"Lind","meetingAuths":[{"authDomain":"kovrano.test","authId":"a-1",)j"
        R"j("authName":"Signed-in users","authType":1,"defaultAuth":true}],"myTelephonInfo":"Dial +1 555 0199",)j"
        R"j("passwordMinLength":8,"passwordRulesOption":3,"pictureLocationPath":"C:\\pics\\ada.png","proto":"https",)j"
        R"j("publiceventlisturl":"https://events.test","qumoPresenceAddress":"presence.test:5222",)j"
        R"j("qumoPresencePassword":"pw-456","qumoPresenceToken":"tok-123","roomMeetingId":"5551234567",)j"
        R"j("roomName":"Ada's Room","smallPictureUrl":"https://p.test/small.png","snsId":"sns-7","snsType":2,)j"
        R"j("supportFeatureOptions":5,"thirdPartyAudio":"Dial +1 555 0199","trackingFields":[{"id":"tf-1",)j"
        R"j("mtValue":"mt","required":true,"trackingField":"Cost centre","trackingValue":"R&D"}],)j"
        R"j("trashCanLink":"https://trash.test","tspAccounts":[{"hostPasscode":"111","participantPasscode":"222",)j"
        R"j("passcodeType":1,"tspAccountIndex":"1","tspNumbers":["+1 555 0100","+49 30 5550"]}],)j"
        R"j("tspServiceProvider":"Telco","tspSupportHybirdAudio":true,"upgradeInfo":{"contactEmail":)j"
        R"j("admin@kovrano.test","contactName":"Admin","isShowUpgradeLink":true,"upgradeLink":"https://up.test"},)j"
        R"j("use3rdPartyAsDefaultAudio":true,"useRandomPasswordByDefault":false,"userId":"u-1001",)j"
        R"j("userOption":4294967295,"userOption2":2,"userOption3":3,"userOption4":0})j"
        "\n";
    EXPECT_EQ(log.ArgsOf("SendToAddin"), L"6," + Bytes(expected) + L",");
    // The secrets reach no other channel of the host.
    for (const auto& call : log.Calls()) {
        if (call.name == "SendToAddin") continue;
        EXPECT_EQ(call.args.find(L"pw-456"), std::wstring::npos) << call.name;
    }
}

TEST_F(OutlookTest, AnEmptyProfileLeavesOutTheListsAndTheOptionalTexts) {
    EXPECT_EQ(Manager().BuildScheduleParameters(),
              R"j({"accountLocalPicPath":"","accountName":"","availableDialinCountry":{"allCountries":[],)j"
              R"j("enableIncludeTollFree":0,"hash":"","includedTollfree":0,"selectedCountries":[]},"bigPictureUrl":"",)j"
              R"j("canSendFeedback":false,"email":"","enablePSTN":true,"enableThirdPartyAudio":false,"firstName":"",)j"
              R"j("hasSelfTelephony":false,"isTaiWanZH":false,"lastName":"","myTelephonInfo":"",)j"
              R"j("passwordMinLength":0,"passwordRulesOption":0,"pictureLocationPath":"","publiceventlisturl":"",)j"
              R"j("qumoPresenceAddress":"","qumoPresencePassword":"","qumoPresenceToken":"","roomMeetingId":"0",)j"
              R"j("roomName":"","smallPictureUrl":"","snsId":"","snsType":0,"supportFeatureOptions":0,)j"
              R"j("trashCanLink":"","tspServiceProvider":"","tspSupportHybirdAudio":false,"upgradeInfo":)j"
              R"j({"contactEmail":"","contactName":"","isShowUpgradeLink":false,"upgradeLink":""},)j"
              R"j("use3rdPartyAsDefaultAudio":false,"useRandomPasswordByDefault":false,"userId":"","userOption":0,)j"
              R"j("userOption2":0,"userOption3":0,"userOption4":0})j"
              "\n");
    host.SetServiceAvailable(HostService::CurrentUserProfile, false);
    EXPECT_TRUE(Manager().BuildScheduleParameters().empty());
    log.Clear();
    Manager().SendScheduleParameters();
    EXPECT_FALSE(log.WasCalled("SendToAddin"));
}

TEST_F(OutlookTest, ScheduleForIsReadFromTheStoredRequest) {
    struct Case {
        const wchar_t* stored;
        const char* user;
    };
    const Case cases[] = {
        {LR"(outlook;;;;;;;;;;;;;{"setting":{"scheduleFor":"chen@kovrano.test"}})", "chen@kovrano.test"},
        {LR"(outlook;;;;;;;;;;;;;{"setting":{"scheduleFor":"Zo\u00eb"}})", "Zo\xc3\xab"},
        {LR"(outlook;;;;;;;;;;;;;{"other":{"scheduleFor":"x"}})", ""},       // no "setting" object
        {LR"(outlook;;;;;;;;;;;;;{"setting":"x"})", ""},
        {LR"(outlook;;;;;;;;;;;;;{"setting":{"scheduleFor":7}})", ""},
        {LR"(outlook;;;;;;;;;;;;{"setting":{"scheduleFor":"x"}})", ""},       // twelve semicolons
        {LR"(outlook;;;;;;;;;;;;;{"setting":{"scheduleFor":)", ""},           // broken JSON
        {LR"(outlook;;;;;;;;;;;;;)", ""},
        {L"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Narrow(COutlookPluginUIManager::ParseScheduleFor(c.stored)), Narrow(Cmm::UTF82W(c.user)))
            << Narrow(c.stored);
}

TEST_F(OutlookTest, AStoredRequestSchedulesForItsUserElseTheScheduleWindowOpens) {
    host.AddScheduleForUser({L"chen@kovrano.test", L"Chen", L"Wei", L"u-2002", 0, 1});
    Store(LR"(outlook;;;;;;;;;;;;;{"setting":{"scheduleFor":"CHEN@kovrano.test"}})");
    Manager().HandleScheduleRequest();
    EXPECT_EQ(log.ArgsOf("MeetingService.SetScheduleFor"), L"u-2002");
    EXPECT_EQ(log.Names(), (std::vector<std::string>{"MeetingService.SetScheduleFor", "MeetingService.StartAddinScheduling"}));
    log.Clear();
    Store(LR"(outlook;;;;;;;;;;;;;{"setting":{}})");  // schedules for the signed-in user
    Manager().HandleScheduleRequest();
    EXPECT_EQ(log.ArgsOf("MeetingService.SetScheduleFor"), L"");
    log.Clear();
    Store(L"");
    Manager().HandleScheduleRequest();
    WideText calendar;
    EXPECT_TRUE(Cmm::GetQumoAppPropData()->ReadValue(L"calendarID", calendar, L"PT"));
    EXPECT_EQ(calendar, L"Outlook");
    EXPECT_FALSE(log.WasCalled("MeetingService.StartAddinScheduling"));
}

TEST_F(OutlookTest, AStoredRequestIsAppliedOnce) {
    Store(L"outlook;;;;;;;;;;;;;{}");
    Manager().ApplyStoredScheduleRequest();
    Manager().ApplyStoredScheduleRequest();
    EXPECT_EQ(log.Count("MeetingService.SendAddinRequest"), 1);
    EXPECT_EQ(log.ArgsOf("MeetingService.SendAddinRequest"), L"outlook;;;;;;;;;;;;;{}");
    WideText stored = L"x";
    EXPECT_TRUE(Cmm::GetQumoAppPropData()->ReadValue(L"com.qumo.client.schdulePara", stored, L"PT"));
    EXPECT_TRUE(stored.IsEmpty());
}

}  // namespace

// The invite dialog's side of the host stand-in: the running meeting's
// answers, the recorded requests, and the web-service module's usage events.
#include <gtest/gtest.h>

#include "Cmm/CmmConvert.h"
#include "Cmm/CmmMessageQueue.h"
#include "host/HostEnvironment.h"
#include "host/HostInvite.h"
#include "host/HostUsageEvents.h"

namespace {

std::string Utf8(const std::wstring& text) { return Cmm::W2UTF8(Cmm::CStringT<wchar_t>(text.c_str())).c_str(); }

TEST(HostInvite, TheRunningMeetingAnswersAndRecordsItsRequests) {
    HostCallLog log;
    HostInviteServices invite(&log);
    ASSERT_NE(invite.GetCurrentMeeting(), nullptr);
    EXPECT_EQ(invite.GetMeetingState(), 0);  // the program sets 2 for --in-meeting
    EXPECT_EQ(Utf8(invite.GetMeetingPassword().GetString()), "Qx7pLm");
    std::vector<CallCountryRecord> countries;
    invite.GetCalloutCountries(countries);
    ASSERT_EQ(countries.size(), 3u);
    EXPECT_EQ(countries[2].number, 999);
    Cmm::CStringT<wchar_t> text, addresses, more;
    int32_t value = 0;
    int64_t number = 0;
    ASSERT_TRUE(invite.GetH323JoinInfo(text, addresses, value, number, more));
    EXPECT_EQ(Utf8(addresses.GetString()), "192.0.2.10; ;198.51.100.7; ");
    EXPECT_EQ(number, 81234567890);
    std::vector<CalloutDeviceRecord> devices;
    invite.GetCalloutDevices(devices);
    ASSERT_EQ(devices.size(), 2u);
    EXPECT_EQ(devices[1].protocol, 2);
    std::vector<InviteRoomGroup> groups;
    invite.GetRoomGroups(groups);
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_EQ(groups[0].members.size(), 2u);

    int status = -1;
    EXPECT_EQ(invite.GetPhoneCalloutStatus(status), 0);
    invite.StartPhoneCallout(L"+15550100", L"Pat", 0, 0);
    EXPECT_EQ(invite.GetPhoneCalloutStatus(status), 1);
    EXPECT_EQ(status, 1);
    invite.CancelPhoneCallout();
    EXPECT_EQ(invite.GetPhoneCalloutStatus(status), 0);
    invite.InviteUsers({L"a@x", L"b@x"}, {}, L"key", 1, 2, L"msg", L"");
    EXPECT_EQ(Utf8(log.ArgsOf("Invite.InviteUsers")), "a@x;b@x||key|1|2|msg|");
    invite.roomCalloutAnswer = 0;
    EXPECT_EQ(invite.StartRoomCallout(devices[0]), 0);
    EXPECT_EQ(invite.IsRoomCalloutActive(), 0);
    invite.currentMeetingAvailable = false;
    EXPECT_EQ(invite.GetCurrentMeeting(), nullptr);
}

TEST(HostInvite, TheWebServiceModuleIsRegisteredAndRecordsRequestsInKeyOrder) {
    HostEnvironment env(HostSampleData::BuiltIn(1700000000));
    auto* module = dynamic_cast<IHVWebServiceAPI*>(CmmMQ_GetService()->FindClient("com.Hivora.module.WebService"));
    ASSERT_NE(module, nullptr);
    EXPECT_EQ(module->SendWebServiceRequest(0, 3, 9, 19, {{33, L"a "}, {12, L"yes"}}), 1);
    EXPECT_EQ(Utf8(env.Log().ArgsOf("WebService.Request")), "0,3,9,19|12=yes;33=a ");
}

}  // namespace

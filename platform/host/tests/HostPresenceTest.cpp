// The stand-in's presence: the sample's contacts in every presence state,
// the snooze and do-not-disturb records, the subscription calls, the
// thread-data and unsupported-message services.
#include <gtest/gtest.h>

#include <string>

#include "host/HostEnvironment.h"

namespace {

using Text = Cmm::CStringT<wchar_t>;

TEST(HostPresence, TheShippedContactsCoverEveryPresenceValueAndDetail) {
    const HostSampleData data = HostSampleData::ShippedFile(L"host-sample-services.json", 1000000);
    std::set<std::pair<int, int>> seen;  // presence, busy detail
    int mobile = 0, blocked = 0, subscribed = 0, kind1 = 0, kind2 = 0, offline = 0;
    for (const auto& c : data.contacts) {
        seen.insert({c.presence, c.presence == 2 ? c.busyDetail : 0});
        mobile += c.stateFlags[0] && !c.stateFlags[1];
        blocked += c.blocked;
        subscribed += c.subscribed;
        kind1 += c.accountType == 1;
        kind2 += c.accountType == 2;
        offline += c.presence == 0 && c.accountType == 0 && !c.blocked;
    }
    for (auto want : std::vector<std::pair<int, int>>{{0, 0}, {1, 0}, {2, 1}, {2, 2}, {2, 3}, {2, 4}, {3, 0}, {4, 0}})
        EXPECT_TRUE(seen.count(want)) << want.first << "/" << want.second;
    EXPECT_GE(mobile, 1);
    EXPECT_GE(blocked, 1);
    EXPECT_GE(subscribed, 1);
    EXPECT_GE(kind1, 1);
    EXPECT_GE(kind2, 1);
    EXPECT_GE(offline, 1);  // the plain offline badge
    // The do-not-disturb period and a snooze started 15 minutes before load.
    EXPECT_EQ(data.chat.hasDnd, 1);
    EXPECT_EQ(data.chat.dnd.fromHour, 22);
    ASSERT_EQ(data.chat.hasSnooze, 1);
    EXPECT_EQ(data.chat.snooze.active, 90);
    EXPECT_EQ(data.chat.snooze.from, 1000000 - 15 * 60);
    EXPECT_EQ(data.chat.snooze.to, 1000000 + 75 * 60);
    EXPECT_TRUE(data.refused.empty());
}

TEST(HostPresence, SnoozeAndContactFieldsThatDoNotFitAreRefusedOrLeftOut) {
    const struct {
        const char* snooze;
        int hasSnooze;
        size_t refused;
    } cases[] = {
        {R"({"minutes": 30})", 1, 0},
        {R"({"minutes": 0, "startedMinutesAgo": 5})", 0, 0},
        {R"({"minutes": -5})", 0, 0},
        {R"({"minutes": "soon"})", 0, 1},
        {R"({"minutes": null})", 0, 0},
        {R"({"minutes": 9223372036854775807})", 0, 1},
        {R"("ninety")", 0, 0},
        {"null", 0, 0},
    };
    for (const auto& c : cases) {
        HostSampleData data;
        const std::string text = std::string(R"({"chatSettings": {"snooze": )") + c.snooze + "}}";
        ASSERT_TRUE(data.LoadFromText(text, 5000)) << c.snooze;
        EXPECT_EQ(data.chat.hasSnooze, c.hasSnooze) << c.snooze;
        EXPECT_EQ(data.refused.size(), c.refused) << c.snooze;
    }
    // A chat-settings section that is not an object is no section.
    HostSampleData data;
    EXPECT_TRUE(data.LoadFromText(R"({"chatSettings": [1, 2]})", 0));
    EXPECT_EQ(data.chat.hasSnooze, 0);
    // Null, empty and very long contact fields.
    const std::string longId(10000, 'z');
    ASSERT_TRUE(data.LoadFromText(R"({"contacts": [{"jid": null, "presence": 2}, {"jid": "", "busyDetail": 3},
        {"jid": ")" + longId + R"(", "name": null, "busyDetail": null, "subscribed": "yes"}]})", 0));
    ASSERT_EQ(data.contacts.size(), 1u);
    EXPECT_EQ(data.contacts[0].jid.GetLength(), 10000);
    EXPECT_EQ(data.contacts[0].busyDetail, 0);
    EXPECT_TRUE(data.contacts[0].name.IsEmpty());
}

class HostPresenceCalls : public ::testing::Test {
protected:
    HostPresenceCalls() : env(HostSampleData::ShippedFile(L"host-sample-services.json", 0)) {}
    HostMessenger& M() { return env.App().Messenger(); }
    HostEnvironment env;
};

TEST_F(HostPresenceCalls, PresenceAndSubscriptionsAnswerFromTheScriptAndAreRecorded) {
    IHostBuddy* gus = M().FindBuddy(L"gus.lindqvist@chat.kovrano.test", 0, 0);
    ASSERT_NE(gus, nullptr);
    EXPECT_EQ(gus->GetPresence(), 2);
    EXPECT_EQ(gus->GetBusyDetail(), 3);
    EXPECT_EQ(gus->RefreshPresence(), 2);
    EXPECT_EQ(M().IsContactBlocked(L"KAI.berg@chat.kovrano.test"), 1);
    EXPECT_EQ(M().IsContactBlocked(L"nobody"), 0);
    EXPECT_EQ(M().IsReportedSubscribed(L"ivan.petrov@chat.kovrano.test"), 1);
    EXPECT_EQ(M().SetMyPresence(1), 1);
    EXPECT_EQ(M().GetMyPresence(), 1);
    M().chat.setPresenceAnswer = 0;
    EXPECT_EQ(M().SetMyPresence(3), 0);
    EXPECT_EQ(M().GetMyPresence(), 1);

    M().chat.subscriptionAnswers = {7};
    std::vector<ns_qumo_messager::SubscribeRequest> batch{{L"Ben.Ortiz@chat.kovrano.test", 1}, {L"x", 3}};
    EXPECT_EQ(M().RequestSubscriptions(batch), 7);
    std::vector<Text> subscribed;
    M().GetSubscribedIds(subscribed);
    EXPECT_TRUE(subscribed.empty());
    EXPECT_EQ(M().RequestSubscriptions(batch), 0);
    M().GetSubscribedIds(subscribed);
    EXPECT_EQ(subscribed, (std::vector<Text>{L"ben.ortiz@chat.kovrano.test", L"x"}));
    EXPECT_EQ(env.Log().ArgsOf("Messenger.RequestSubscriptions"), L"Ben.Ortiz@chat.kovrano.test:1;x:3");
}

TEST_F(HostPresenceCalls, ThreadDataAndUnsupportedMessageServicesAnswerFromTheScript) {
    IHostThreadData* threads = M().GetThreadData();
    ASSERT_NE(threads, nullptr);
    int32_t a = -1, b = -1;
    Text text(L"x");
    threads->QueryThreadInfo(L"s", L"t", a, b, text);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 0);
    EXPECT_TRUE(text.IsEmpty());
    M().chat.threadInfo[L"s|t"] = {1, 2, L"known"};
    threads->QueryThreadInfo(L"s", L"t", a, b, text);
    EXPECT_EQ(b, 2);
    EXPECT_EQ(text, Text(L"known"));
    Text request;
    threads->RequestThreadSync(L"s", L"t", 42, request);
    EXPECT_EQ(request, Text(L"thread-sync-1"));
    M().chat.threadSyncStarts = 0;
    threads->RequestThreadSync(L"s", L"t", 42, request);
    EXPECT_TRUE(request.IsEmpty());
    EXPECT_EQ(env.Log().ArgsOf("ThreadData.RequestThreadSync"), L"s,t,42");

    HostChatServices& services = env.App().ChatServices();
    EXPECT_EQ(services.RequestDisplayableForm(L"s", L"7000", request), 1);
    EXPECT_EQ(request, Text(L"unsupported-1"));
    services.displayableFormAnswer = 0;
    EXPECT_EQ(services.RequestDisplayableForm(L"s", L"7000", request), 0);
}

}  // namespace

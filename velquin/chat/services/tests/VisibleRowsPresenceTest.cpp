// The presence of a list's visible rows: a new key sends the keys once (the
// messenger's refresh and the subscription notice), the same keys again send
// nothing, and the gathering of subscribed keys gets them appended.
#include "ChatServicesFixture.h"
#include "chat/services/CVisibleRowsPresence.h"
#include "chat/services/ChatPayloads.h"
#include "notification/SinkPayloads.h"

namespace {

using namespace chattest;

class VisibleRowsPresence : public ChatServicesFixture {
protected:
    // What notification 258 carried, once per delivery.
    class Subscriptions : public INotifcationHandler {
    public:
        Subscriptions() { CNotificationCenter::GetInstance().Subscribe(NotifyCode::SubscribePresence, this); }
        void OnNotification(NotifyCode, UINT_PTR data, INT_PTR value) override {
            std::string line;
            if (const auto* ids = ReadRecord<NotifyCode::SubscribePresence>(data, value))
                for (const Text& id : *ids) line += N(id) + ",";
            sent.push_back(line + "|" + std::to_string(value));
        }
        std::vector<std::string> sent;
    };
    std::vector<std::string> Gathered(std::vector<Text> start) {
        SendRecordToFill<NotifyCode::CollectVisibleContacts>(start, 0);
        std::vector<std::string> out;
        for (const Text& id : start) out.push_back(N(id));
        return out;
    }
};

TEST_F(VisibleRowsPresence, ANewKeySendsTheKeysOnceAndTheGatheringGetsThem) {
    Subscriptions subscriptions;
    CVisibleRowsPresence presence;
    struct Step {
        std::vector<Text> visible;
        bool sent;
        const char* notice;
        const wchar_t* asked;  // what the messenger was asked to refresh
    };
    const Step steps[] = {
        {{L"a@x", L"", L"b@x", L"a@x"}, true, "a@x,b@x,|1", L"0,a@x;b@x"},  // empty keys and repeats left out
        {{L"b@x", L"a@x"}, false, nullptr, nullptr},  // the same keys in another order
        {{L"a@x"}, false, nullptr, nullptr},          // fewer keys: nothing new to ask
        {{L"a@x", L"c@x"}, true, "a@x,c@x,|1", L"0,a@x;c@x"},
        {{}, false, nullptr, nullptr},
    };
    size_t notices = 0;
    for (const Step& step : steps) {
        env.Log().Clear();
        EXPECT_EQ(presence.Update(step.visible), step.sent);
        EXPECT_EQ(env.Log().Count("Messenger.RequestBuddyInfo"), step.sent ? 1 : 0);
        if (step.notice) {
            ASSERT_EQ(subscriptions.sent.size(), ++notices);
            EXPECT_EQ(subscriptions.sent.back(), step.notice);
            EXPECT_EQ(env.Log().ArgsOf("Messenger.RequestBuddyInfo"), step.asked);
        }
    }
    EXPECT_EQ(subscriptions.sent.size(), notices);

    env.Log().Clear();
    EXPECT_EQ(Gathered({L"c@x", L"z@x"}), (std::vector<std::string>{"c@x", "z@x", "a@x"}));
    EXPECT_EQ(env.Log().Count("Messenger.RequestBuddyInfo"), 1);
    presence.Clear();
    env.Log().Clear();
    EXPECT_EQ(Gathered({L"z@x"}), (std::vector<std::string>{"z@x"}));
    EXPECT_EQ(env.Log().Count("Messenger.RequestBuddyInfo"), 0);
}

TEST_F(VisibleRowsPresence, WithoutMessengerTheNoticeStillGoesAndAGoneListGathersNothing) {
    Subscriptions subscriptions;
    {
        CVisibleRowsPresence presence;
        env.App().SetServiceAvailable(HostService::Messenger, false);
        EXPECT_TRUE(presence.Update({L"a@x"}));
        EXPECT_EQ(subscriptions.sent, std::vector<std::string>{"a@x,|1"});
        env.App().SetServiceAvailable(HostService::Messenger, true);
    }
    EXPECT_EQ(Gathered({}), std::vector<std::string>{});
}

}  // namespace

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Cmm/CmmMessageQueue.h"
#include "Cmm/HVMBMessages.h"

namespace {

class Client : public Cmm::ICmmMessageQueueClient {
public:
    explicit Client(const char* name) : m_name(name) {}
    int OnMessage(const char* name, UINT_PTR, const char* message, UINT_PTR) override {
        received.push_back(std::string(name) + "|" + (message ? message : ""));
        if (onMessage) onMessage();
        return result;
    }
    const char* GetName() override { return m_name; }
    void OnQueueAttach(Cmm::ICmmMessageQueueService* service, UINT_PTR, UINT_PTR) override {
        attached = service != nullptr;
    }

    std::vector<std::string> received;
    int result = 0;
    bool attached = false;
    std::function<void()> onMessage;

private:
    const char* m_name;
};

TEST(MessageQueue, ClientsAreFoundByNameWhileRegistered) {
    Cmm::ICmmMessageQueueService* q = CmmMQ_GetService();
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(q, CmmMQ_GetService());
    Client a("test.a"), clash("test.a"), unnamed("");
    EXPECT_TRUE(q->RegisterClient(&a));
    EXPECT_TRUE(a.attached);
    EXPECT_TRUE(q->RegisterClient(&a));  // again: no second entry
    EXPECT_FALSE(q->RegisterClient(&clash));
    EXPECT_FALSE(q->RegisterClient(&unnamed));
    EXPECT_FALSE(q->RegisterClient(nullptr));
    EXPECT_EQ(q->FindClient("test.a"), &a);
    EXPECT_EQ(q->FindClient("test.b"), nullptr);
    EXPECT_EQ(q->FindClient(nullptr), nullptr);
    EXPECT_TRUE(q->UnregisterClient(&a));
    EXPECT_FALSE(a.attached);
    EXPECT_FALSE(q->UnregisterClient(&a));
    EXPECT_EQ(q->FindClient("test.a"), nullptr);
}

TEST(MessageQueue, SendAndBroadcastDeliverSynchronously) {
    Cmm::ICmmMessageQueueService* q = CmmMQ_GetService();
    Client a("test.a"), b("test.b");
    q->RegisterClient(&a);
    q->RegisterClient(&b);
    b.result = 7;
    EXPECT_EQ(q->SendTo("test.b", "hello", "<x/>"), 7);
    EXPECT_EQ(q->SendTo("test.none", "hello", nullptr), -1);
    EXPECT_EQ(b.received, std::vector<std::string>{"hello|<x/>"});
    // b leaves while a is being told: b is not told afterwards.
    a.onMessage = [&] { q->UnregisterClient(&b); };
    EXPECT_EQ(q->Broadcast(nullptr, "all", "1"), 1);
    EXPECT_EQ(b.received.size(), 1u);
    EXPECT_EQ(q->Broadcast(&a, "all", "2"), 0);  // the sender is skipped
    q->UnregisterClient(&a);
}

TEST(HostMessages, BuiltBodiesParseIntoTheirOwnClassOnly) {
    CHVMBMessage_NotifyClientRegistry reg;
    reg.SetClientName("com.Hivora.module.PTUI");
    Cmm::CStringT<char> body = reg.BuildMsg();
    CHVMBMessage_NotifyClientRegistry parsed;
    EXPECT_NE(parsed.ParseMsg(body.c_str()), 0);
    EXPECT_EQ(parsed.GetClientName(), "com.Hivora.module.PTUI");
    CHVMBMessage_NotifyClientUnRegistry other;
    EXPECT_EQ(other.ParseMsg(body.c_str()), 0);

    CHVMBMessage_NotifyBeforeTerm term;
    term.SetReason(3);
    CHVMBMessage_NotifyBeforeTerm termParsed;
    EXPECT_NE(termParsed.ParseMsg(term.BuildMsg().c_str()), 0);
    EXPECT_EQ(termParsed.GetReason(), 3);
}

TEST(HostMessages, BadBodiesDoNotParse) {
    const char* bad[] = {
        nullptr,
        "",
        "not xml",
        "<HVMBMessage name=\"com.Qumo.app.mainboard.notifyAfterInit\"",   // cut off
        "<Other name=\"com.Qumo.app.mainboard.notifyAfterInit\"/>",
        "<HVMBMessage/>",
        "<HVMBMessage name=\"com.Qumo.app.mainboard.notifyAfterInit\" reason=\"x\"/>",
    };
    for (const char* b : bad) {
        CHVMBMessage_NotifyAfterInit m;
        EXPECT_EQ(m.ParseMsg(b), 0) << (b ? b : "(null)");
    }
    CHVMBMessage_NotifyClientRegistry noClient;
    EXPECT_EQ(noClient.ParseMsg("<HVMBMessage name=\"com.Qumo.app.mainboard.notifyClientRegistry\"/>"), 0);
    CHVMBMessage_NotifyAfterInit ok;
    EXPECT_NE(ok.ParseMsg("<HVMBMessage name=\"com.Qumo.app.mainboard.notifyAfterInit\"/>"), 0);
}

}  // namespace

#pragma once
// The module started in this process against the in-memory host with the
// shipped sample (Ada Lind signed in), its chat UI manager handing out a
// session service and a data manager, time standing at the clock's local
// time and timers firing only when told.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Cmm/CmmClock.h"
#include "Cmm/CmmConvert.h"
#include "Cmm/CmmTestTimers.h"
#include "Cmm/IHVUIProvider.h"
#include "SampleIds.h"
#include "chat/services/CChatDataManager.h"
#include "chat/services/CChatSessionService.h"
#include "chat/services/CChatUIManager.h"
#include "chat/services/IPTUIChatManager.h"
#include "entry/ModuleEntry.h"
#include "host/HostEnvironment.h"
#include "host/HostMessenger.h"
#include "notification/CNotificationCenter.h"
#include "notification/INotifcationHandler.h"
#include "registry/CPTUIManager.h"

namespace chattest {

using Text = Cmm::CStringT<wchar_t>;

inline std::string N(const Text& text) { return Cmm::W2UTF8(text).c_str(); }

// A chat UI manager that owns the two services under test.
class ServicesOnlyChatManager : public IPTUIChatManager {
public:
    ISessionService* GetSessionService() override { return &sessions; }
    IPTUIChatDataManager* GetDataManager() override { return &data; }
    CChatSessionService sessions;
    CChatDataManager data;
};

// Records the notifications of the codes it is given, in order.
class NotificationLog : public INotifcationHandler {
public:
    struct Entry {
        int code;
        UINT_PTR data;
        INT_PTR value;
        Text text;  // the text object `data` pointed to, when the code carries one
    };
    explicit NotificationLog(std::vector<int> codes, std::vector<int> textCodes = {})
        : codes_(std::move(codes)), textCodes_(std::move(textCodes)) {
        for (int code : codes_) CNotificationCenter::GetInstance().Subscribe(code, this);
    }
    void OnNotification(int code, UINT_PTR data, INT_PTR value) override {
        Entry entry{code, data, value, Text()};
        for (int t : textCodes_)
            if (t == code && data) entry.text = *reinterpret_cast<const Text*>(data);
        entries.push_back(entry);
    }
    int Count(int code) const {
        int n = 0;
        for (const Entry& e : entries) n += e.code == code;
        return n;
    }
    std::vector<Entry> entries;

private:
    std::vector<int> codes_;
    std::vector<int> textCodes_;
};

class ChatServicesFixture : public ::testing::Test {
protected:
    ChatServicesFixture() : env(HostSampleData::Shipped(0)) {}
    void SetUp() override {
        clock.SetLocalTime(SYSTEMTIME{2025, 12, 5, 12, 10, 0, 0, 0});
        ASSERT_TRUE(env.Registered());
        client = static_cast<Cmm::ICmmMessageQueueClient*>(InitModule());
        ASSERT_NE(client, nullptr);
        ASSERT_EQ(dynamic_cast<Cmm::IHVUIProvider*>(client)->Init(0, 0), 1);
        ASSERT_NE(g_ptuiManager, nullptr);
        previous_ = g_ptuiManager->ReplaceChatUIManager(&chat);
        // The module's own chat UI manager stays alive behind the stand-in;
        // its policy observer must not answer the settings these tests write.
        if (auto* real = dynamic_cast<CChatUIManager*>(previous_)) real->UnregisterPolicyObserver();
        env.Log().Clear();
    }
    void TearDown() override {
        if (g_ptuiManager) g_ptuiManager->ReplaceChatUIManager(previous_);
        if (client) TermModule(client);
        client = nullptr;
    }
    CChatSessionService& S() { return chat.sessions; }
    CChatDataManager& D() { return chat.data; }
    HostMessenger& M() { return env.App().Messenger(); }
    HostSampleData& Data() { return M().Data(); }
    // The message record of the sample by id.
    ns_qumo_messager::qMessageInfo& Msg(const wchar_t* sessionId, const wchar_t* id) {
        return *M().MessageRecord(sessionId, id);
    }

    Cmm::ManualClock clock;
    Cmm::ScopedClock scopedClock{&clock};
    Cmm::ManualTimerService timers{&clock};
    Cmm::ScopedTimerService scopedTimers{&timers};
    HostEnvironment env;
    ServicesOnlyChatManager chat;
    Cmm::ICmmMessageQueueClient* client = nullptr;

private:
    IPTUIChatManager* previous_ = nullptr;
};

using namespace sampleids;

}  // namespace chattest

#pragma once
// What the chat services' tests share: the module started against the
// in-memory host with the shipped sample, a clock and timers moved by hand,
// scripted system calls, and a scripted chat page (child 3 of the main-frame
// controller) whose conversation hosts record what they are told.
#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "Cmm/CmmClock.h"
#include "Cmm/CmmConvert.h"
#include "Cmm/CmmTestTimers.h"
#include "Cmm/IHVUIProvider.h"
#include "SampleIds.h"
#include "ScriptedChatPage.h"
#include "chat/page/CChatListController.h"
#include "chat/page/CChatMsgController.h"
#include "chat/page/CChatPageController.h"
#include "chat/page/SessionThreadUnreadCounter.h"
#include "chat/services/CChatUIManager.h"
#include "chat/services/ChatMessageItem.h"
#include "chat/services/ChatSystem.h"
#include "entry/ModuleEntry.h"
#include "host/HostEnvironment.h"
#include "mainframe/main/CMainFrameController.h"
#include "notification/CNotificationCenter.h"
#include "notification/INotifcationHandler.h"
#include "ptui/CHVPTUI.h"
#include "registry/PTUIAccessors.h"

namespace chatui {

using namespace sampleids;

// Notifications as "code" with what the test reads of them.
class NotificationLog : public INotifcationHandler {
public:
    NotificationLog() = default;
    NotificationLog(const NotificationLog&) = delete;
    NotificationLog& operator=(const NotificationLog&) = delete;
    ~NotificationLog() override { CNotificationCenter::GetInstance().Unsubscribe(this); }
    void Listen(std::initializer_list<NotifyCode> codes) {
        for (NotifyCode code : codes) CNotificationCenter::GetInstance().Subscribe(code, this);
    }
    void OnNotification(NotifyCode code, UINT_PTR data, INT_PTR value) override {
        if (onNotification) onNotification(code, data, value);
        events.push_back(code);
    }
    int Count(NotifyCode code) const { return static_cast<int>(std::count(events.begin(), events.end(), code)); }
    std::vector<NotifyCode> events;
    std::function<void(NotifyCode, UINT_PTR, INT_PTR)> onNotification;
};

// The module started against the host with the shipped sample, signed in,
// with the scripted page under the main frame.
class ChatModuleTest : public ::testing::Test {
protected:
    ChatModuleTest() : ChatModuleTest(L"host-sample-services.json") {}
    // The module on another shipped sample file.
    explicit ChatModuleTest(const wchar_t* sample) : env(HostSampleData::ShippedFile(sample, Now())) {}
    // Contacts, sessions and messages of the host that the tests add.
    HostSampleData& Data() { return env.App().MutableData(); }
    static int64_t Now() { return 1700000000; }

    void SetUp() override {
        clock.SetLocalTime(SYSTEMTIME{2023, 11, 2, 14, 22, 13, 20, 0});
        previousSystem = SetChatSystem(&system);
        ASSERT_TRUE(env.Registered());
        client = static_cast<Cmm::ICmmMessageQueueClient*>(InitModule());
        ASSERT_NE(client, nullptr);
        ASSERT_EQ(dynamic_cast<Cmm::IHVUIProvider*>(client)->Init(0, 0), 1);
        CMainFrameController* frame = GetMainFrameController();
        ASSERT_NE(frame, nullptr);
        page = new ScriptedChatPage(frame);
        ASSERT_EQ(frame->AddChild(page), 1);
        chat = GetChatUIManagerImpl();
        ASSERT_NE(chat, nullptr);
    }
    void TearDown() override {
        if (client) TermModule(client);
        client = nullptr;
        SetChatSystem(previousSystem);
    }

    // The host raises the sign-in (notification 2 with 0).
    void SignIn() {
        ASSERT_TRUE(env.App().RaiseAppEvent(
            "SignStateChanged", [](IHVPTAppSink& sink) { dynamic_cast<CHVPTUI&>(sink).OnSignStateChanged(0); }));
    }
    // The host reports the sign-out (SignedOut).
    void SignOut() {
        ASSERT_TRUE(env.App().RaiseAppEvent(
            "SignedOut", [](IHVPTAppSink& sink) { dynamic_cast<CHVPTUI&>(sink).OnSignedOut(0); }));
    }
    // Moves the clock on: its tick count and its local time.
    void Later(uint32_t ms) {
        SYSTEMTIME local = {};
        clock.GetLocalTime(&local);
        FILETIME file = {};
        ::SystemTimeToFileTime(&local, &file);
        ULARGE_INTEGER value;
        value.LowPart = file.dwLowDateTime;
        value.HighPart = file.dwHighDateTime;
        value.QuadPart += static_cast<ULONGLONG>(ms) * 10000;
        file.dwLowDateTime = value.LowPart;
        file.dwHighDateTime = value.HighPart;
        ::FileTimeToSystemTime(&file, &local);
        clock.SetLocalTime(local);
        clock.Advance(ms);
    }
    // The messenger raises a new message (NewMessageNotice).
    void RaiseNewMessage(const wchar_t* sessionId, const wchar_t* messageId) {
        ASSERT_TRUE(env.App().RaiseMessengerEvent("NewMessage", [&](ns_qumo_messager::IQumoMessengerUI& ui) {
            ui.OnMessageTriple(sessionId, L"", messageId);
        }));
    }

    Cmm::ManualClock clock;
    Cmm::ScopedClock scopedClock{&clock};
    Cmm::ManualTimerService timers{&clock};
    Cmm::ScopedTimerService scopedTimers{&timers};
    ScriptedSystem system;
    IChatSystem* previousSystem = nullptr;
    HostEnvironment env;
    Cmm::ICmmMessageQueueClient* client = nullptr;
    ScriptedChatPage* page = nullptr;  // owned by the main-frame controller
    CChatUIManager* chat = nullptr;
};

}  // namespace chatui

#pragma once
// The module started against the host stand-in's shipped sample with its
// main window open, on timers that run only when a test moves them: what
// the chat page's window tests share. A fixture chooses in its constructor
// whether the window shows the chat tab (two panes), whether the user is
// signed in first, and the sample's "now".
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>

#include "Cmm/CmmClock.h"
#include "Cmm/CmmTestTimers.h"
#include "Cmm/CmmTime.h"
#include "Cmm/IHVUIProvider.h"
#include "chat/services/CChatDataManager.h"
#include "core/tests/DrivenWindows.h"
#include "entry/ModuleEntry.h"
#include "host/HostEnvironment.h"
#include "mainframe/main/CMainFrameController.h"
#include "mainframe/main/CMainFrameWindow.h"
#include "mainframe/main/MainFramePages.h"
#include "ptui/CHVPTUI.h"
#include "registry/PTUIAccessors.h"

namespace pagetest {

class SampleMainWindowTest : public ::testing::Test {
protected:
    explicit SampleMainWindowTest(int64_t now = Cmm::Time::Now().ToTimeT())
        : env(HostSampleData::ShippedFile(L"host-sample.json", now)) {}

    void SetUp() override {
        ASSERT_TRUE(env.Registered());
        client = static_cast<Cmm::ICmmMessageQueueClient*>(InitModule());
        ASSERT_NE(client, nullptr);
        ASSERT_EQ(dynamic_cast<Cmm::IHVUIProvider*>(client)->Init(0, 0), 1);
        if (signIn) {
            ASSERT_TRUE(env.App().RaiseAppEvent("SignStateChanged", [](IHVPTAppSink& sink) {
                dynamic_cast<CHVPTUI&>(sink).OnSignStateChanged(0);
            }));
        }
        // Sizes an earlier program on this desk stored (the chat list's
        // width, the compose area's height) do not carry into this window.
        if (CChatDataManager* data = GetChatDataManager()) {
            data->SaveChatListWidth(0);
            data->SaveEditBoxHeight(0);
        }
        ASSERT_TRUE(GetMainFrameController()->OpenMainFrame());
        if (chatTab) {
            SetMainFrameLayoutMode(1);
            SetMainFrameCurrentPage(MainFramePage::Chat);
        }
        drivenwnd::Pump();
    }
    void TearDown() override {
        if (client) TermModule(client);
        client = nullptr;
    }
    HWND Main() { return GetMainFrameController()->GetMainFrameHwnd(); }
    DuiLib::CPaintManagerUI* Pm() {
        CMainFrameWindow* window = GetMainFrameController()->GetMainFrameWindow();
        return window ? window->GetPaintManager() : nullptr;
    }

    // Chosen by a fixture's constructor.
    bool chatTab = true;
    bool signIn = false;

    // The clock drives only the timers unless a fixture installs it too.
    Cmm::ManualClock clock;
    Cmm::ManualTimerService timers{&clock};
    Cmm::ScopedTimerService scopedTimers{&timers};
    HostEnvironment env;
    Cmm::ICmmMessageQueueClient* client = nullptr;
};

}  // namespace pagetest

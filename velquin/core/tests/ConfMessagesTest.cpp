#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "Cmm/IHVUIProvider.h"
#include "SinkRecorder.h"
#include "container/CHVWndContainer.h"
#include "entry/ModuleEntry.h"
#include "host/HostEnvironment.h"
#include "notify/CMessageDlgEx.h"
#include "ptui/CHVPTUI.h"
#include "sinks/SinkRecords.h"
#include "strings/ResourceStrings.h"

// Messages of the meeting process: invitations, meeting ends, named messages.

namespace {

HostSampleData WithUpdate(bool update) {
    HostSampleData data = HostSampleData::BuiltIn(0);
    data.host.availableVersion = update ? L"99.0.0" : L"";
    return data;
}

class ConfMessages : public ::testing::TestWithParam<bool> {
protected:
    ConfMessages() : env(WithUpdate(GetParam())) {}
    void SetUp() override {
        ASSERT_TRUE(env.Registered());
        client = static_cast<Cmm::ICmmMessageQueueClient*>(InitModule());
        ASSERT_NE(client, nullptr);
        ASSERT_EQ(dynamic_cast<Cmm::IHVUIProvider*>(client)->Init(0, 0), 1);
        ui = dynamic_cast<CHVPTUI*>(env.App().Sink());
        ASSERT_NE(ui, nullptr);
        recorder.Listen({18, 70, 72, 75, 76, 252});
        env.Log().Clear();
    }
    void TearDown() override {
        CHVWndContainer::GetInstance().Uninit();
        if (client) TermModule(client);
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
    }
    void EndReport(const wchar_t* text, int value = 0, const wchar_t* web = L"") {
        ConfEndReport report{text, 1, value, L"", web};
        ui->OnConfProcessMessage(9, 0, &report);
        env.PumpPending();
    }
    HostEnvironment env;
    Cmm::ICmmMessageQueueClient* client = nullptr;
    CHVPTUI* ui = nullptr;
    SinkRecorder recorder;
};

TEST_P(ConfMessages, InvitationsAreKeptOnlyForLiveWindowsOrClosing) {
    ConfInvitationRecord invite{L"join", 1, 2, 5};
    ui->OnConfProcessMessage(0, 12345, &invite);  // not a window
    ui->OnConfProcessMessage(0, 0, nullptr);
    env.PumpPending();
    EXPECT_TRUE(recorder.events.empty());
    invite.kind = 99;
    ui->OnConfProcessMessage(0, 7, &invite);
    ui->OnConfProcessMessage(4, 0, nullptr);
    ui->OnConfProcessMessage(22, 9, nullptr);
    ui->OnConfProcessMessage(23, 9, nullptr);
    for (int type : {1, 2, 3, 5, 6, 10, 13, 15, 16, 17, 20, 26, 29, 99}) ui->OnConfProcessMessage(type, 1, nullptr);
    env.PumpPending();
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"70(7,0)", "72(0,0)", "75(9,0)", "76(0,0)"}));
}

TEST_P(ConfMessages, NamedMessagesReachTheirTargets) {
    ConfNamedMessage audio{L"IPC_CONF_PT_ASK_NEED_SYNC_AUDIODEVICE_INFO", L""};
    ConfNamedMessage controls{L"IPC_CONF_PT_ACCESSIBILITY_ALWAYS_SHOW_MEETING_CTROLS", L"true"};
    ConfNamedMessage notBool{L"IPC_CONF_PT_ACCESSIBILITY_ALWAYS_SHOW_MEETING_CTROLS", L"maybe"};
    ConfNamedMessage unknown{L"IPC_NO_SUCH_MESSAGE", L"x"};
    ConfNamedMessage wrongCase{L"ipc_conf_pt_ask_need_sync_audiodevice_info", L""};
    for (ConfNamedMessage* m : {&audio, &controls, &notBool, &unknown, &wrongCase}) ui->OnConfProcessMessage(11, 0, m);
    ui->OnConfProcessMessage(11, 0, nullptr);
    env.PumpPending();
    EXPECT_EQ(env.Log().Count("PostClientData"), 1);
    EXPECT_EQ(env.Log().ArgsOf("PostClientData").substr(0, 4), L"6,4,");
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"252(1,0)"}));
}

TEST_P(ConfMessages, EndReportOpensTheWebReportWithThePluginFlag) {
    EndReport(L"33", 0, L"https://report.test/?id=1");
    EXPECT_EQ(env.Log().ArgsOf("OpenWebPage"), L"5,https://report.test/?id=1&plugin=0");
    env.Log().Clear();
    EndReport(L"5", 0, L"https://report.test/?id=1");  // not a code with a report
    EXPECT_FALSE(env.Log().WasCalled("OpenWebPage"));
    // A report without its present flag is ignored.
    ConfEndReport absent{L"44", 0, 0, L"", L""};
    ui->OnConfProcessMessage(9, 0, &absent);
    EXPECT_FALSE(env.Log().WasCalled("InstallAndRestart"));
}

TEST_P(ConfMessages, InstallReasonRestartsAndExitsWithOrWithoutAnUpdate) {
    EndReport(L"44");
    EXPECT_EQ(env.Log().ArgsOf("InstallAndRestart"), L"0,");
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"18(0,0)"}));
}

TEST_P(ConfMessages, EndedMeetingMessageShowsTheReasonUnlessAnUpdateWaits) {
    EndReport(L"10;x;y", 812);
    CMessageDlgEx* box = CHVWndContainer::GetInstance().GetMessageBox();
    if (GetParam()) {
        EXPECT_EQ(box, nullptr);  // shown in the update window instead
        return;
    }
    ASSERT_NE(box, nullptr);
    Cmm::CStringT<wchar_t> expected;
    expected.Format(LoadResString(1006).GetString(), 812);
    EXPECT_EQ(box->titleText, expected);
    EXPECT_EQ(box->firstCommand, 10);
    EXPECT_EQ(box->cancelCommand, 10);
}

TEST(ConfReports, NothingShownForQuietReasons) {
    HostEnvironment env(WithUpdate(true));
    auto* client = static_cast<Cmm::ICmmMessageQueueClient*>(InitModule());
    ASSERT_NE(client, nullptr);
    dynamic_cast<Cmm::IHVUIProvider*>(client)->Init(0, 0);
    CHVPTUI* ui = dynamic_cast<CHVPTUI*>(env.App().Sink());
    for (const wchar_t* text : {L"5", L"", L"x;1", L"47", L"-3"}) {
        ConfEndReport report{text, 1, 0, L"", L""};
        ui->OnConfProcessMessage(9, 0, &report);
    }
    EXPECT_EQ(CHVWndContainer::GetInstance().GetMessageBox(), nullptr);
    EXPECT_FALSE(env.Log().WasCalled("InstallAndRestart"));
    TermModule(client);
}

INSTANTIATE_TEST_SUITE_P(UpdateAvailable, ConfMessages, ::testing::Values(false, true));

}  // namespace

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
#include "ptui/DialogCommands.h"
#include "ptui/MeetingEndReasons.h"
#include "sinks/ClientDataKinds.h"
#include "sinks/ConfMessages.h"
#include "sinks/SinkRecords.h"
#include "strings/ResourceStrings.h"
#include "utils/UIFileUtils.h"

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
        recorder.Listen({NotifyCode::ApplicationExit, NotifyCode::InvitationArrived, NotifyCode::MeetingWindowsClosed,
                         NotifyCode::PhoneCalloutProgress, NotifyCode::ConfSettingsChanged,
                         NotifyCode::MeetingControlsSettingChanged});
        env.Log().Clear();
    }
    void TearDown() override {
        CHVWndContainer::GetInstance().Uninit();
        if (client) TermModule(client);
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
    }
    // The report's text starts with the reason; later fields follow it after ';'.
    void EndReport(int reason, int value = 0, const wchar_t* web = L"") {
        EndReport(std::to_wstring(reason), value, web);
    }
    void EndReport(const std::wstring& text, int value = 0, const wchar_t* web = L"") {
        ConfEndReport report{text.c_str(), 1, value, L"", web};
        ui->OnConfProcessMessage(ConfMessage::MeetingEndReport, 0, &report);
        env.PumpPending();
    }
    HostEnvironment env;
    Cmm::ICmmMessageQueueClient* client = nullptr;
    CHVPTUI* ui = nullptr;
    SinkRecorder recorder;
};

TEST_P(ConfMessages, InvitationsAreKeptOnlyForLiveWindowsOrClosing) {
    ConfInvitationRecord invite{L"join", 1, 2, 5};
    ui->OnConfProcessMessage(ConfMessage::Invitation, 12345, &invite);  // not a window
    ui->OnConfProcessMessage(ConfMessage::Invitation, 0, nullptr);
    env.PumpPending();
    EXPECT_TRUE(recorder.events.empty());
    invite.kind = 99;
    ui->OnConfProcessMessage(ConfMessage::Invitation, 7, &invite);
    ui->OnConfProcessMessage(ConfMessage::InviteClosed, 0, nullptr);
    ui->OnConfProcessMessage(ConfMessage::PhoneCalloutProgress, 9, nullptr);
    ui->OnConfProcessMessage(ConfMessage::ConfSettingsChanged, 9, nullptr);
    for (int type : {1, 2, 3, 5, 6, 10, 13, 15, 16, 17, 20, 26, 29, 99}) ui->OnConfProcessMessage(type, 1, nullptr);
    env.PumpPending();
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"InvitationArrived(7,0)", "MeetingWindowsClosed(0,0)", "PhoneCalloutProgress(9,0)", "ConfSettingsChanged(0,0)"}));
}

TEST_P(ConfMessages, NamedMessagesReachTheirTargets) {
    ConfNamedMessage audio{L"IPC_CONF_PT_ASK_NEED_SYNC_AUDIODEVICE_INFO", L""};
    ConfNamedMessage controls{L"IPC_CONF_PT_ACCESSIBILITY_ALWAYS_SHOW_MEETING_CTROLS", L"true"};
    ConfNamedMessage notBool{L"IPC_CONF_PT_ACCESSIBILITY_ALWAYS_SHOW_MEETING_CTROLS", L"maybe"};
    ConfNamedMessage unknown{L"IPC_NO_SUCH_MESSAGE", L"x"};
    ConfNamedMessage wrongCase{L"ipc_conf_pt_ask_need_sync_audiodevice_info", L""};
    for (ConfNamedMessage* m : {&audio, &controls, &notBool, &unknown, &wrongCase})
        ui->OnConfProcessMessage(ConfMessage::NamedMessage, 0, m);
    ui->OnConfProcessMessage(ConfMessage::NamedMessage, 0, nullptr);
    env.PumpPending();
    EXPECT_EQ(env.Log().Count("PostClientData"), 1);
    EXPECT_EQ(env.Log().ArgsOf("PostClientData").substr(0, 4),
              std::to_wstring(ClientDataKind::AudioDeviceSyncRequest) + L",4,");
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"MeetingControlsSettingChanged(1,0)"}));
}

TEST_P(ConfMessages, SipCallSettingsFollowTheMeetingProcess) {
    HostSipCallService& sip = env.App().SipCalls();
    auto named = [&](const wchar_t* name, const wchar_t* payload) {
        ConfNamedMessage m{name, payload};
        ui->OnConfProcessMessage(ConfMessage::NamedMessage, 0, &m);
    };
    sip.SetOptionWordForTest(0x81);
    named(L"IPC_CONF_PT_SYNC_SIPCALL_RECEIVE_SLG_CALLS", L"true");  // bit 7 already set
    EXPECT_FALSE(env.Log().WasCalled("SipCallService.SetOptions"));
    named(L"IPC_CONF_PT_SYNC_SIPCALL_RECEIVE_SLG_CALLS", L"false");
    EXPECT_EQ(env.Log().ArgsOf("SipCallService.SetOptions"), L"128,0");
    EXPECT_EQ(sip.GetOptionWord(), 0x1u);
    named(L"IPC_CONF_PT_SYNC_SIPCALL_RECEIVE_SLG_CALLS", L"1");
    EXPECT_EQ(env.Log().ArgsOf("SipCallService.SetOptions", 1), L"128,128");
    named(L"IPC_CONF_PT_SYNC_SIPCALL_SUPRESS_CALLS", L"true");
    named(L"IPC_CONF_PT_SYNC_SIPCALL_SUPRESS_CALLS", L"perhaps");  // not a yes/no: skipped
    EXPECT_EQ(env.Log().Count("SipCallSettings.SetSuppressCalls"), 1);
    named(L"IPC_CONF_PT_SYNC_SIPCALL_QUERY_CHANNELS_INFO", L"");
    EXPECT_TRUE(env.Log().WasCalled("SipCallService.QueryChannelInfo"));

    env.Log().Clear();
    env.App().SetServiceAvailable(HostService::SipCallService, false);
    named(L"IPC_CONF_PT_SYNC_SIPCALL_RECEIVE_SLG_CALLS", L"false");
    named(L"IPC_CONF_PT_SYNC_SIPCALL_SUPRESS_CALLS", L"false");
    named(L"IPC_CONF_PT_SYNC_SIPCALL_QUERY_CHANNELS_INFO", L"");
    EXPECT_TRUE(env.Log().Calls().empty());
}

TEST_P(ConfMessages, ChannelStartPositionSetsTheViewAndTheStoredProperty) {
    ConfNamedMessage top{L"IPC_CONF_PT_START_POS_FOR_CHANNELS", L"true"};
    ConfNamedMessage bottom{L"IPC_CONF_PT_START_POS_FOR_CHANNELS", L"false"};
    ui->OnConfProcessMessage(ConfMessage::NamedMessage, 0, &top);
    EXPECT_EQ(env.App().ChatView().Position(), 1);
    EXPECT_EQ(env.Log().ArgsOf("AppPropertyStore.WriteInt"), L"PT/messenger.view_message_pos=2");
    ui->OnConfProcessMessage(ConfMessage::NamedMessage, 0, &bottom);
    EXPECT_EQ(env.App().ChatView().Position(), 2);
    EXPECT_EQ(env.Log().ArgsOf("AppPropertyStore.WriteInt", 1), L"PT/messenger.view_message_pos=3");
    // Without the property store nothing changes, not even the view.
    env.Log().Clear();
    env.App().SetServiceAvailable(HostService::AppPropertyStore, false);
    ui->OnConfProcessMessage(ConfMessage::NamedMessage, 0, &top);
    EXPECT_EQ(env.App().ChatView().Position(), 2);
    EXPECT_TRUE(env.Log().Calls().empty());
}

TEST_P(ConfMessages, ChatAndCallTypesWithoutTheirManagersDoNothing) {
    // The chat and call managers come with their subsystems: every message
    // that needs them is skipped safely.
    const wchar_t* names[] = {L"IPC_CONF_TO_PT_DEFAULTAUIDODEVICE", L"IPC_CONF_PT_SORVAT_SET_AEC_MODE",
                              L"IPC_CONF_PT_SYNC_SIPCALL_CLOUDPBX_SETTINGS_INFO",
                              L"IPC_CONF_PT_SYNC_SIPCALL_INTEGRATION_SETTINGS_INFO",
                              L"IPC_CONF_TO_PT_NOTIFICATION_DESKTOP_BLOCK_ALL_TYPE", L"IPC_CONF_TO_PT_NOTIFICATION_DND_PARAM",
                              L"IPC_CONF_TO_PT_NOTIFICATION_MUTE_IN_CALL_TYPE", L"IPC_CONF_PT_ASK_LOCATION_PERMISSION",
                              L"IPC_CONF_PT_SYNC_SIPCALL_REPORT_DIAGNOSTICS",
                              L"IPC_CONF_PT_NOTIFICATION_REPLIES_ON_THREAD_TYPE", L"IPC_CONF_PT_SYNC_KEEP_UNREAD_ON_TOP",
                              L"IPC_CONF_PT_SYNC_SHOW_UNREAD_MESSAGE_BADGE_FOR_CHANNELS"};
    for (const wchar_t* name : names) {
        ConfNamedMessage m{name, L"1"};
        ui->OnConfProcessMessage(ConfMessage::NamedMessage, 0, &m);
    }
    int record = 5;
    for (int type : {8, 19}) ui->OnConfProcessMessage(type, 0, &record);
    env.PumpPending();
    EXPECT_TRUE(recorder.events.empty());
    EXPECT_FALSE(env.Log().WasCalled("SignOut"));
    // The notification settings messages refresh the settings report (kind
    // 7); nothing else goes to the host.
    for (const auto& call : env.Log().Calls())
        if (call.name == "PostClientData") EXPECT_EQ(call.args.substr(0, 2), L"7,");
}

TEST_P(ConfMessages, TheNotificationSettingsSyncReportsTheSettingsToTheHost) {
    ConfNamedMessage m{L"IPC_CONF_PT_SYNC_NOTIFICATION_SETTINGS_INFO", L"1"};
    env.Log().Clear();
    ui->OnConfProcessMessage(ConfMessage::NamedMessage, 0, &m);
    ASSERT_EQ(env.Log().Count("PostClientData"), 1);
    EXPECT_EQ(env.Log().ArgsOf("PostClientData").substr(0, 2), L"7,");
}

TEST_P(ConfMessages, DeviceOutlookAndAccountMessagesReachTheirManagers) {
    for (const wchar_t* name : {L"IPC_CONF_PT_SYNC_ALLOW_MULTI_DEVICE_LOGIN", L"IPC_CONF_PT_SYNC_DEVICE_LIST",
                                L"IPC_CONF_PT_SYNC_SIGN_OUT_DEVICE", L"IPC_CONF_PT_SYNC_SIGN_ME_OUT_OF_ALL_DEVICES"}) {
        ConfNamedMessage m{name, L"1"};  // "1" names no device to sign out
        ui->OnConfProcessMessage(ConfMessage::NamedMessage, 0, &m);
    }
    int record = 5;
    // Signed in: the add-in gets the parameters.
    ui->OnConfProcessMessage(ConfMessage::OutlookScheduleParameters, 0, &record);
    ui->OnConfProcessMessage(ConfMessage::OutlookStoredSchedule, 0, &record);  // nothing stored to apply
    // The first-run window cannot show: signs out quietly.
    ui->OnConfProcessMessage(ConfMessage::SignOutQuietly, 0, &record);
    env.PumpPending();
    EXPECT_EQ(env.Log().Names(),
              (std::vector<std::string>{"PostClientData", "Messenger.QueryDevices", "SignOutOtherDevices",
                                        "SendToAddin", "Messenger.GetMyself", "Buddy.GetJid", "SignOut",
                                        "PostClientData", "PostClientData"}));
    EXPECT_EQ(env.Log().ArgsOf("PostClientData", 1).substr(0, 3),
              std::to_wstring(ClientDataKind::SignOutRequestAnswer) + L",");
    EXPECT_EQ(env.Log().ArgsOf("PostClientData", 2).substr(0, 3),
              std::to_wstring(ClientDataKind::SignOutResult) + L",");
    EXPECT_EQ(env.Log().ArgsOf("SignOut"), L"1,102");
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"ApplicationExit(0,0)"}));
}

TEST_P(ConfMessages, EndReportOpensTheWebReportWithThePluginFlag) {
    // A machine without Outlook: the flag says so (the prefix has Outlook's
    // stand-in registered).
    struct NoOutlook {
        OutlookPresence none;
        const OutlookPresence* machine = SetOutlookPresence(&none);
        ~NoOutlook() { SetOutlookPresence(machine); }
    } noOutlook;
    EndReport(MeetingEndReason::LeftMeetingB, 0, L"https://report.test/?id=1");
    EXPECT_EQ(env.Log().ArgsOf("OpenWebPage"), L"5,https://report.test/?id=1&plugin=0");
    env.Log().Clear();
    EndReport(5, 0, L"https://report.test/?id=1");  // not a code with a report
    EXPECT_FALSE(env.Log().WasCalled("OpenWebPage"));
    // Only web addresses are opened, as with every other opener.
    for (const wchar_t* address : {L"file:///C:/Windows/notepad.exe", L"C:\\Windows\\notepad.exe", L"javascript:x"}) {
        EndReport(MeetingEndReason::Ended, 0, address);
        EXPECT_FALSE(env.Log().WasCalled("OpenWebPage")) << Narrow(address);
    }
    EndReport(MeetingEndReason::EndedWithoutNotice, 0, L"HTTP://report.test/?id=2");
    EXPECT_EQ(env.Log().ArgsOf("OpenWebPage"), L"5,HTTP://report.test/?id=2&plugin=0");
    env.Log().Clear();
    // A report without its present flag is ignored.
    const std::wstring install = std::to_wstring(MeetingEndReason::UpdateAndRestartB);
    ConfEndReport absent{install.c_str(), 0, 0, L"", L""};
    ui->OnConfProcessMessage(ConfMessage::MeetingEndReport, 0, &absent);
    EXPECT_FALSE(env.Log().WasCalled("InstallAndRestart"));
}

TEST_P(ConfMessages, InstallReasonRestartsAndExitsWithOrWithoutAnUpdate) {
    EndReport(MeetingEndReason::UpdateAndRestartB);
    EXPECT_EQ(env.Log().ArgsOf("InstallAndRestart"), L"0,");
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"ApplicationExit(0,0)"}));
}

TEST_P(ConfMessages, EndedMeetingMessageShowsTheReasonUnlessAnUpdateWaits) {
    EndReport(std::to_wstring(MeetingEndReason::MeetingEnded) + L";x;y", 812);
    CMessageDlgEx* box = CHVWndContainer::GetInstance().GetMessageBox();
    if (GetParam()) {
        EXPECT_EQ(box, nullptr);  // shown in the update window instead
        return;
    }
    ASSERT_NE(box, nullptr);
    Cmm::CStringT<wchar_t> expected;
    expected.Format(LoadResString(1006).GetString(), 812);
    EXPECT_EQ(box->titleText, expected);
    EXPECT_EQ(box->firstCommand, DlgCmd::ExitNoticeClosed);
    EXPECT_EQ(box->cancelCommand, DlgCmd::ExitNoticeClosed);
}

TEST(ConfReports, NothingShownForQuietReasons) {
    HostEnvironment env(WithUpdate(true));
    auto* client = static_cast<Cmm::ICmmMessageQueueClient*>(InitModule());
    ASSERT_NE(client, nullptr);
    dynamic_cast<Cmm::IHVUIProvider*>(client)->Init(0, 0);
    CHVPTUI* ui = dynamic_cast<CHVPTUI*>(env.App().Sink());
    for (const wchar_t* text : {L"5", L"", L"x;1", L"47", L"-3"}) {
        ConfEndReport report{text, 1, 0, L"", L""};
        ui->OnConfProcessMessage(ConfMessage::MeetingEndReport, 0, &report);
    }
    EXPECT_EQ(CHVWndContainer::GetInstance().GetMessageBox(), nullptr);
    EXPECT_FALSE(env.Log().WasCalled("InstallAndRestart"));
    TermModule(client);
}

INSTANTIATE_TEST_SUITE_P(UpdateAvailable, ConfMessages, ::testing::Values(false, true));

}  // namespace

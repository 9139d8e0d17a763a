#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <vector>

#include "Cmm/IHVUIProvider.h"
#include "RecordingManagers.h"
#include "Cmm/QumoAppPropData.h"
#include "chat/popups/CSourceCodeEditMgr.h"
#include "chat/services/ChatNoticeRecords.h"
#include "custom/CustomizationHooks.h"
#include "menus/CAcceleratorMgr.h"
#include "toolkit/windows/CNewTipXWndMgr.h"
#include "toolkit/windows/CPTMsgPopupWndTransfer.h"
#include "SinkRecorder.h"
#include "notification/CNotificationCenter.h"
#include "notify/InComingCallMgr.h"
#include "mainframe/firstrun/CFTEWindowEx.h"
#include "StartedModule.h"
#include "entry/ModuleEntry.h"
#include "host/HostEnvironment.h"
#include "ptui/CHVPTUI.h"
#include "entry/GeographicId.h"
#include "sinks/AppEvents.h"
#include "sinks/HostCommands.h"
#include "sinks/HostEventObjects.h"
#include "sinks/SinkRecords.h"
#include "container/CHVWndContainer.h"
#include "dialogs/CSimpleMessageDialog.h"
#include "strings/ResourceStrings.h"
#include "UIlib.h"

// Every host application event, with the notifications and records the
// views receive (a table of cases), and the sink's own helpers.

namespace {

using K = SinkRecorder::Kind;
using W = WideText;

struct Case {
    const char* name;
    std::function<void(CHVPTUI&)> raise;
    std::vector<std::pair<NotifyCode, K>> reads;
    std::vector<std::string> expected;
    // The side-calls in the host's record, in order; none unless listed.
    std::vector<std::string> calls = {};
};

class Identity : public IHVIdentityNotice {
public:
    Identity(const wchar_t* first, const wchar_t* second) : first_(first), second_(second) {}
    W GetFirstText() override { return first_; }
    W GetSecondText() override { return second_; }
    void SetFlag(int value) override { flag = value; }
    int flag = 0;

private:
    W first_, second_;
};

class AppSinkTable : public StartedModule {
protected:
    void SetUp() override {
        StartedModule::SetUp();
        if (HasFatalFailure()) return;
        ui = MainUI();
        ASSERT_NE(ui, nullptr);
        recorder.ListenToAllButTheMainUIObjects();
        // The recorder reads and frees the posted records in place of the
        // first-run window, their usual owner.
        if (CFTEWindowEx* firstRun = CHVWndContainer::GetInstance().GetFirstRunWindow())
            CNotificationCenter::GetInstance().Unsubscribe(firstRun);
        // The call manager reads 46 to 48 as call records; the table sends
        // bare numbers in their place, so it does not listen here.
        if (InComingCallMgr* calls = GetInComingCallMgr()) CNotificationCenter::GetInstance().Unsubscribe(calls);
    }
    void Run(const std::vector<Case>& cases) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            recorder.Clear();
            env.Log().Clear();
            for (const auto& read : c.reads) recorder.Read(read.first, read.second);
            c.raise(*ui);
            env.PumpPending();
            std::vector<std::string> got = recorder.events;
            for (size_t i = 0; i < got.size() && i < c.expected.size(); ++i) {
                if (c.expected[i].find_first_of("({") == std::string::npos) got[i] = got[i].substr(0, got[i].find_first_of("({"));
            }
            EXPECT_EQ(got, c.expected);
            EXPECT_EQ(CallsOf(env.Log()), c.calls);
            for (const auto& read : c.reads) recorder.Read(read.first, K::Plain);
        }
    }
    CHVPTUI* ui = nullptr;
    SinkRecorder recorder;
};

TEST_F(AppSinkTable, ApplicationEventsMapToTheirCodes) {
    std::vector<Case> cases;
    const std::vector<std::pair<int, NotifyCode>> sent = {
        {AppEvent::RelayedAppEvent0, NotifyCode::RelayedAppEvent0},
        {AppEvent::ContactListChanged, NotifyCode::ContactListChanged},
        {AppEvent::RoomListChanged, NotifyCode::RoomListChanged},
        {AppEvent::BuddyNameChanged, NotifyCode::BuddyNameChanged},
        {AppEvent::BuddyAvatarChanged, NotifyCode::BuddyAvatarChanged},
        {AppEvent::IncomingCallArrived, NotifyCode::IncomingCallArrived},
        {AppEvent::IncomingCallCancelled, NotifyCode::IncomingCallCancelled},
        {AppEvent::IncomingCallMissed, NotifyCode::IncomingCallMissed},
        {AppEvent::CallEvent, NotifyCode::CallEventRelayed},
        {AppEvent::RelayedAppEvent13, NotifyCode::RelayedAppEvent13},
        {AppEvent::RelayedAppEvent18, NotifyCode::RelayedAppEvent18},
        {AppEvent::RelayedAppEvent19, NotifyCode::RelayedAppEvent19},
        {AppEvent::RelayedAppEvent20, NotifyCode::RelayedAppEvent20},
        {AppEvent::RelayedAppEvent21, NotifyCode::RelayedAppEvent21},
    };
    for (const auto& p : sent) {
        const int type = p.first;
        cases.push_back({"app event", [type](CHVPTUI& s) { s.OnAppEvent(type, 0, 7); }, {},
                         {NameOf(p.second) + "(7,0)"}});
    }
    // The peer's activity and the app notice carry the host's records.
    static const TextValueRecord activity{L"peer", 3};
    cases.push_back({"app event 5",
                     [](CHVPTUI& s) { s.OnAppEvent(AppEvent::PeerActivity, 0, reinterpret_cast<UINT_PTR>(&activity)); },
                     {{NotifyCode::PeerActivity, K::TextValueD}}, {"PeerActivity{peer|3}(0)"}});
    static const AppNotice notice{1, L"key", L"", L"", L""};
    const std::string noticeAddress = std::to_string(reinterpret_cast<UINT_PTR>(&notice));
    cases.push_back({"app event 24",
                     [](CHVPTUI& s) {
                         s.OnAppEvent(AppEvent::AppNotification, 0, reinterpret_cast<UINT_PTR>(&notice));
                     },
                     {}, {"AppNotificationToast(" + noticeAddress + ",0)"}});
    cases.push_back(
        {"app event 8", [](CHVPTUI& s) { s.OnAppEvent(AppEvent::ContactListReset, 0, 7); }, {}, {"ContactListReset(0,0)"}});
    cases.push_back(
        {"app event 23", [](CHVPTUI& s) { s.OnAppEvent(AppEvent::AppEventCleared, 0, 7); }, {}, {"AppEventCleared(0,0)"}});
    for (int type : {AppEvent::IdentityNotice, 6, 14, 15, 16, 17, 22, 25, 99, -1}) {
        cases.push_back({"app event silent", [type](CHVPTUI& s) { s.OnAppEvent(type, 0, 0); }, {}, {}});
    }
    Run(cases);
}

TEST_F(AppSinkTable, IdentityNoticeChoosesTheOtherText) {
    Identity other(L"first", L"second");
    recorder.Read(NotifyCode::UnreadChanged, K::TextD);
    ui->OnAppEvent(AppEvent::IdentityNotice, 0, reinterpret_cast<UINT_PTR>(&other));
    ASSERT_EQ(recorder.events.size(), 2u);
    EXPECT_EQ(recorder.events[1], "UnreadChanged{second}(0)");
    EXPECT_EQ(other.flag, 1);
    recorder.Clear();
    Identity self(L"first", env.App().GetMyProfile()->GetId().GetString());
    ui->OnAppEvent(AppEvent::IdentityNotice, 0, reinterpret_cast<UINT_PTR>(&self));
    ASSERT_EQ(recorder.events.size(), 2u);
    EXPECT_EQ(recorder.events[1], "UnreadChanged{first}(0)");
}

TEST_F(AppSinkTable, HostEventsAndNoticesRaiseTheirNotifications) {
    RecordingManagers managers(&env.Log());
    static const RoomRequestRecord room{L"id", L"a", L"Room", 5, L"key"};
    static int deviceValue = 7;
    static const RoomRequestRecord room102{L"id", L"a", L"Room", 102, L"key"};
    static const RoomRequestRecord unnamed{L"id", L"a", L"", 5, L"key"};
    static const FeatureChangeRecord feature{1, L"a", L"b", 2, 3, L"e", L"f"};
    static const int32_t valueRecord[3] = {6, 7, 8};
    std::vector<Case> cases = {
        {"request done 0", [](CHVPTUI& s) { s.OnAppRequestDone(AppRequestKind::AppRequestDone, 5, 0); }, {}, {"AppRequestDone(5,0)"}},
        {"request done 1", [](CHVPTUI& s) { s.OnAppRequestDone(1, 5, 0); }, {}, {}},
        {"request done 2", [](CHVPTUI& s) { s.OnAppRequestDone(AppRequestKind::AppRequestAnswered, 5, 0); }, {}, {"AppRequestAnswered(5,0)"}},
        {"room 0", [](CHVPTUI& s) { s.OnRoomRequestEvent(RoomRequestKind::Open, room); }, {{NotifyCode::OpenSessionRequest, K::TextD}}, {"OpenSessionRequest"}},
        {"room 1", [](CHVPTUI& s) { s.OnRoomRequestEvent(RoomRequestKind::Status, room); }, {{NotifyCode::RoomRequestStatus, K::TextD}},
         {"RoomRequestStatus{Room}(5)"},
         {"Chat.StoreRoomRequest(Room)"}},
        {"room 1 status 102", [](CHVPTUI& s) { s.OnRoomRequestEvent(RoomRequestKind::Status, room102); }, {}, {},
         {"Chat.StoreRoomRequest(Room)"}},
        {"room 1 unnamed", [](CHVPTUI& s) { s.OnRoomRequestEvent(RoomRequestKind::Status, unnamed); }, {}, {},
         {"Chat.StoreRoomRequest()"}},
        {"room 5", [](CHVPTUI& s) { s.OnRoomRequestEvent(5, room); }, {}, {}},
        {"file records", [](CHVPTUI& s) { s.OnFileRecordsArrived(0, 4, 2, {FileRecord(), FileRecord()}); }, {},
         {"FileRecordsArrived(4,2)"}},
        {"state value", [](CHVPTUI& s) { s.OnAppStateValue(3); }, {}, {"AppStateReported(3,0)"}},
        {"value with data", [](CHVPTUI& s) { s.OnValueWithData(valueRecord); }, {}, {"CallEventWithRecord"}},
        {"value text name", [](CHVPTUI& s) { s.OnValueTextName(L"n", 4, L"t"); }, {{NotifyCode::SsoLookupResult, K::ValueTextD}},
         {"SsoLookupResult{4|t|n}(0)"}},
        {"state code", [](CHVPTUI& s) { s.OnAppStateCode(7); }, {}, {"DirectShareStatus(7,0)"}},
        {"quad", [](CHVPTUI& s) { s.OnNoticeQuad(L"i", L"t", 3, L"d"); }, {{NotifyCode::GoogleSignInCodeAnswer, K::QuadD}}, {"GoogleSignInCodeAnswer{i|t|3|d}(0)"}},
        {"triple", [](CHVPTUI& s) { s.OnNoticeTriple(L"t", 3, L"d"); }, {{NotifyCode::GoogleSignInAnswer, K::TripleD}}, {"GoogleSignInAnswer{t|3|d}(0)"}},
        {"two values", [](CHVPTUI& s) { s.OnNoticeTwoValues(L"i", 1, 2, L"t"); }, {{NotifyCode::FacebookSignInAnswer, K::TwoValuesD}},
         {"FacebookSignInAnswer{i|1,2|t}(0)"}},
        {"feature", [](CHVPTUI& s) { s.OnFeatureChange(feature); }, {{NotifyCode::ProviderSignInResult, K::FeatureD}},
         {"ProviderSignInResult{1|a|b|2,3|e|f}(0)"}},
        {"string notice", [](CHVPTUI& s) { s.OnStringNotice(L"x"); }, {{NotifyCode::SsoCompletion, K::StringNoticeD}},
         {"SsoCompletion{x|||}(0)"}},
        {"string notice triple", [](CHVPTUI& s) { s.OnStringNoticeTriple(L"a", L"b", L"c"); },
         {{NotifyCode::SsoCompletion, K::StringNoticeD}}, {"SsoCompletion{|a|b|c}(0)"}},
        {"value pair", [](CHVPTUI& s) { s.OnValuePair(1, 2); }, {}, {"SignInRefused(1,2)"}},
        {"state count", [](CHVPTUI& s) { s.OnAppStateCount(4); }, {}, {"SessionError(4,0)"}},
        {"session value", [](CHVPTUI& s) { s.OnSessionValue(4); }, {}, {"SignInKindNotice(4,0)"}},
        {"connection lost", [](CHVPTUI& s) { s.OnConnectionLost(4); }, {{NotifyCode::ConnectionLost, K::IntD}}, {"ConnectionLost{4}(0)"}},
        {"connection value", [](CHVPTUI& s) { s.OnConnectionValue(4); }, {{NotifyCode::ConnectionValue, K::IntD}}, {"ConnectionValue{4}(0)"}},
        {"connection data", [](CHVPTUI& s) { s.OnConnectionData(9); }, {}, {"AccountInfoChanged(9,0)"}},
        // The emoji picker's custom panel lets the sticker service go.
        {"signed out", [](CHVPTUI& s) { s.OnSignedOut(3); }, {}, {"SignOutFirst(3,0)", "SignedOut(3,0)", "SignOutLast(3,0)"},
         {"Stickers.SetStickerUICallback(null)"}},
        {"unnamed slots", [](CHVPTUI& s) { static_cast<IHVPTAppSink&>(s).Reserved1(1, 2, 3); s.Reserved36(1, 2, 3, 4); s.ExtOperation1(1, 2, 3); },
         {}, {}},
        {"invite dialog without object", [](CHVPTUI& s) { s.OnPTAppEvent(HostEvent::ShowInvite, 5, 0); }, {}, {}},
        {"invite dialog value", [](CHVPTUI& s) { s.OnInviteDialogValue(0, 0, 3, 1); }, {}, {}},
        // The call manager syncs the devices with the meeting's audio.
        {"call device 10",
         [](CHVPTUI& s) { s.OnCallDeviceEvent(CallDeviceEvent::DeviceValue, &deviceValue, 0); }, {},
         {"DeviceAudioSynced(0,0)"}, {"HasMeetingAudio()", "GetMeetingAudio()", "ConfMgr.IncomingCall.OnCallDeviceValue(7)"}},
        {"call device 3",
         [](CHVPTUI& s) { s.OnCallDeviceEvent(CallDeviceEvent::CallWindowValue, &deviceValue, 0); }, {}, {}},
        {"call device without value",
         [](CHVPTUI& s) { s.OnCallDeviceEvent(CallDeviceEvent::DeviceValue, nullptr, 0); }, {}, {}},
        // The plug-in answers carry pointers whole, above 4 GiB too.
        {"sip pair", [](CHVPTUI& s) { EXPECT_EQ(s.SipPluginQueryPair(1, INT_PTR(0x123456780)), 7); }, {}, {},
         {"Sip.OnSipRecord(1,0000000123456780)"}},
        {"sip five",
         [](CHVPTUI& s) { EXPECT_EQ(s.SipPluginQueryFive(1, INT_PTR(0x223456780), 3, INT_PTR(0x323456780), 1), 8); },
         {}, {}, {"Sip.OnPackageAddress(1,0000000223456780,3,0000000323456780,1)"}},
        {"sip three", [](CHVPTUI& s) { EXPECT_EQ(s.SipPluginQueryThree(INT_PTR(0x423456780), 2, 1), 9); }, {}, {},
         {"Sip.OnPackageDownloaded(0000000423456780,2,1)"}},
        {"device sign-out result", [](CHVPTUI& s) { s.OnDeviceSignOutResult(L"x", 0); }, {}, {},
         {"PostClientData(17,35,{\"from_web\":1,\"sign_out_result\":1}\n)"}},
        {"first-run page nine", [](CHVPTUI& s) { s.ShowFirstRunPageNine(); }, {}, {}},
        {"host command", [](CHVPTUI& s) { s.OnHostCommand(HostCommand::FirstRunStartPage, 3); }, {}, {}},
    };
    const std::vector<std::pair<int, NotifyCode>> hostEvents = {
        {HostEvent::MeetingScheduled, NotifyCode::MeetingScheduled},
        {HostEvent::MeetingEdited, NotifyCode::MeetingEdited},
        {HostEvent::MeetingOperationResult, NotifyCode::MeetingOperationResult},
        {HostEvent::CalloutProgress, NotifyCode::RoomCalloutProgress},
        {HostEvent::MeetingOptionsSaved, NotifyCode::MeetingOptionsSaved},
        {HostEvent::PersonalMeetingIdChanged, NotifyCode::PersonalMeetingNumberChanged},
        {HostEvent::CalendarError, NotifyCode::CalendarErrorChanged},
        {HostEvent::RoomConnected, NotifyCode::RoomConnected},
        {HostEvent::MeetingDetails, NotifyCode::MeetingDetailsAnswer},
        {HostEvent::MeetingInvitation, NotifyCode::MeetingDetailsQuietAnswer},
        {HostEvent::InviteNumberChanged, NotifyCode::HostAppEventObject},
    };
    for (const auto& [type, code] : hostEvents) {
        cases.push_back({"host event", [type = type](CHVPTUI& s) { s.OnPTAppEvent(type, 5, 6); }, {},
                         {NameOf(code) + "(5,6)"}});
    }
    cases.push_back(
        {"host event 4", [](CHVPTUI& s) { s.OnPTAppEvent(HostEvent::MeetingsChanged, 5, 6); }, {}, {"UpcomingMeetingsChanged(5,0)"}});
    cases.push_back(
        {"host event 5", [](CHVPTUI& s) { s.OnPTAppEvent(HostEvent::RecordingsChanged, 5, 6); }, {}, {"RecordingsChanged(5,0)"}});
    for (const int type : {1, 7, 12, 19, 22, 31, HostEvent::SingleSignOnPage}) {
        cases.push_back({"host event silent", [type](CHVPTUI& s) { s.OnPTAppEvent(type, 5, 0); }, {}, {}});
    }
    Run(cases);
    EXPECT_EQ(ui->OnProxyAuthRequest(L"p", 1, L"d"), 1);
}

TEST_F(AppSinkTable, ShowInviteOpensTheDialogOnItsMeetingThenNamesTheDevice) {
    static const InviteDialogEventRecord invite{0, L"join us", 1, 2, L"tail"};
    recorder.Clear();
    recorder.Read(NotifyCode::CalloutDeviceOpened, K::TextV);
    env.Log().Clear();
    ui->OnPTAppEvent(HostEvent::ShowInvite, 5, reinterpret_cast<UINT_PTR>(&invite));
    env.PumpPending();
    EXPECT_EQ(recorder.events, std::vector<std::string>{"CalloutDeviceOpened(5){tail}"});
    // The new window told the host it was created, then asked for the
    // meeting's texts.
    const std::vector<std::string> calls = CallsOf(env.Log());
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls[0], "Invite.NotifyWindowEvent(1,0,0)");
    EXPECT_EQ(calls[1], "Invite.GetMeetingUrlText(join us,1107,0)");
    recorder.Read(NotifyCode::CalloutDeviceOpened, K::Plain);
}

TEST(AppSinkHelpers, SingleSignOnAddress) {
    EXPECT_EQ(Narrow(CHVPTUI::BuildSingleSignOnAddress(L"https://a.test", L"")),
              "https://a.test/sso/login?client=desktop");
    EXPECT_EQ(Narrow(CHVPTUI::BuildSingleSignOnAddress(L"a.test", L"cid")),
              "https://a.test/sso/login?client=desktop&qm-cid=cid");
    EXPECT_TRUE(CHVPTUI::BuildSingleSignOnAddress(L"", L"cid").IsEmpty());
}

TEST(AppSinkHelpers, ConverterPathStaysOneArgument) {
    EXPECT_EQ(Narrow(CHVPTUI::BuildConverterParameters(L" --share", L"u1", true, L"C:\\My Rec\\a.rec")),
              " --share --userid=u1 --path=\"C:\\My Rec\\a.rec\"");
    EXPECT_EQ(Narrow(CHVPTUI::BuildConverterParameters(L"", L"u1", false, L"C:\\x\" --evil\\")),
              " --path=\"C:\\x --evil\\\\\"");
}

TEST(AppSinkHelpers, OnlyWebAddressesAreOpened) {
    EXPECT_TRUE(CHVPTUI::IsWebAddress(L"https://a.test/x"));
    EXPECT_TRUE(CHVPTUI::IsWebAddress(L"HTTP://a.test"));
    EXPECT_FALSE(CHVPTUI::IsWebAddress(L"file:///C:/Windows/notepad.exe"));
    EXPECT_FALSE(CHVPTUI::IsWebAddress(L"C:\\Windows\\notepad.exe"));
    EXPECT_FALSE(CHVPTUI::IsWebAddress(L""));
}

TEST_F(AppSinkTable, PathsAreClassifiedWithoutBeingOpened) {
    ns_qumo_messager::IQumoMessengerUI& messenger = *ui;
    EXPECT_EQ(messenger.IsPathReachable(L""), 0);
    EXPECT_EQ(messenger.IsPathReachable(L"C:\\windows\\x.txt"), 1);
    EXPECT_EQ(messenger.IsPathReachable(L"\\\\no-such-server.invalid\\share\\x.txt"), 0);
}

TEST(AppSinkHelpers, BeforeWindows7OnlyNetworkNamesAreUnreachable) {
    EXPECT_EQ(CHVPTUI::IsPathReachableBeforeWindows7(L""), 0);
    EXPECT_EQ(CHVPTUI::IsPathReachableBeforeWindows7(L"C:\\windows\\x.txt"), 1);
    EXPECT_EQ(CHVPTUI::IsPathReachableBeforeWindows7(L"Z:\\mapped\\x.txt"), 1);  // no drive check
    EXPECT_EQ(CHVPTUI::IsPathReachableBeforeWindows7(L"\\\\server\\share\\x.txt"), 0);
}

TEST_F(AppSinkTable, SignInRegistersTheMessengerSinks) {
    EXPECT_EQ(env.App().Messenger().UISink(), nullptr);
    ui->OnSignStateChanged(1);
    EXPECT_EQ(env.App().Messenger().UISink(), nullptr);
    ui->OnSignStateChanged(0);
    EXPECT_EQ(env.App().Messenger().UISink(), static_cast<ns_qumo_messager::IQumoMessengerUI*>(ui));
    // Sign-out posts 19, which the main UI object handles itself.
    ui->OnSignedOut(0);
    env.PumpPending();
}

}  // namespace

namespace {

TEST_F(AppSinkTable, MissingRecordingFolderShowsWhereItWasMade) {
    wchar_t computer[1024] = {};
    DWORD size = 1023;
    GetComputerNameW(computer, &size);
    OpenLocalRecordingFolderParam_s record{computer, L"C:\\no\\such\\recordings"};
    ui->OnOpenLocalRecordingFolder(record);
    EXPECT_EQ(CHVWndContainer::GetInstance().GetSimpleDialog(), nullptr);  // deferred
    env.PumpPending();
    CSimpleMessageDialog* dialog = CHVWndContainer::GetInstance().GetSimpleDialog();
    ASSERT_NE(dialog, nullptr);
    DuiLib::CControlUI* title = dialog->GetPaintManager()->FindControl(L"lb_msg_title");
    ASSERT_NE(title, nullptr);
    EXPECT_STREQ(title->GetText().GetData(), LoadResString(21002).GetString());
    // An empty folder does nothing; the SIP plug-in is absent here.
    CHVWndContainer::GetInstance().Uninit();
    ui->OnOpenLocalRecordingFolder(OpenLocalRecordingFolderParam_s{computer, L""});
    env.PumpPending();
    EXPECT_EQ(CHVWndContainer::GetInstance().GetSimpleDialog(), nullptr);
    EXPECT_EQ(ui->IsSipPluginIdle(), 0);
    EXPECT_EQ(ui->GetSipPluginState(), 0);
    EXPECT_EQ(ui->QuerySipCallState(), 0);
}

}  // namespace

namespace {

TEST_F(AppSinkTable, RunningEventIsSetOnlyWhileSomethingRunsOrWhenForced) {
    const HANDLE event = ui->GetRunningEvent();
    ASSERT_NE(event, nullptr);
    EXPECT_EQ(ui->SignalRunningEvent(1), 1);
    EXPECT_EQ(WaitForSingleObject(event, 0), WAIT_OBJECT_0);
    EXPECT_EQ(ui->SignalRunningEvent(0), 1);  // no meeting, no call
    EXPECT_EQ(WaitForSingleObject(event, 0), static_cast<DWORD>(WAIT_TIMEOUT));
    env.App().SipCalls().SetCallActive(true);  // a SIP call keeps it set
    EXPECT_EQ(ui->SignalRunningEvent(0), 1);
    EXPECT_EQ(WaitForSingleObject(event, 0), WAIT_OBJECT_0);
    env.App().SipCalls().SetCallActive(false);
    ui->SignalRunningEvent(1);
    ui->OnSignedOut(0);  // sign-out resets it
    EXPECT_EQ(WaitForSingleObject(event, 0), static_cast<DWORD>(WAIT_TIMEOUT));
    env.PumpPending();
}

TEST(GeographicId, RegionNamesAndTheCachedLookup) {
    EXPECT_EQ(GeographicIdOfRegionName(L"CN"), 45);
    EXPECT_EQ(GeographicIdOfRegionName(L"US"), 244);
    EXPECT_EQ(GeographicIdOfRegionName(L"us"), -1);
    EXPECT_EQ(GeographicIdOfRegionName(L""), -1);
    EXPECT_EQ(GeographicIdOfRegionName(nullptr), -1);
    EXPECT_EQ(LookupUserGeographicId(), LookupUserGeographicId());
}

}  // namespace

namespace {

std::vector<std::string>* g_hookLog = nullptr;

void LogHook(int hook, int point, int count, const INT_PTR* values) {
    std::string entry = std::to_string(hook) + "/" + std::to_string(point);
    for (int i = 0; i < count && i < 4; ++i) entry += (i ? "," : ":") + std::to_string(values[i]);
    // The first-run window's page hooks (group 2) are not the dispatcher's.
    if (g_hookLog && entry.compare(0, 2, "2/") != 0) g_hookLog->push_back(entry);
}

TEST_F(AppSinkTable, HostCommandsReachTheDispatcherAndEndWithTheirHook) {
    std::vector<std::string> hooks;
    g_hookLog = &hooks;
    const HookObserver previous = SetHookObserver(&LogHook);
    EXPECT_TRUE(env.App().RaiseAppEvent(
        "OnHostCommand", [](IHVPTAppSink& sink) { sink.OnHostCommand(HostCommand::FirstRunStartPage, 3); }));
    EXPECT_EQ(ui->DispatchHostCommand(HostCommand::UserDataLoaded, 0), 0);
    SetHookObserver(previous);
    g_hookLog = nullptr;
    // Command 7 loads the main frame's settings on the way (hook 20 point
    // 167 decides the layout); the dispatcher's own hook ends each command.
    std::vector<std::string> dispatched;
    for (const std::string& entry : hooks) {
        if (entry.rfind("1/21:", 0) == 0) dispatched.push_back(entry);
    }
    EXPECT_EQ(dispatched, (std::vector<std::string>{"1/21:90,3", "1/21:7,0"}));
    EXPECT_EQ(hooks.back(), "1/21:7,0");
}

TEST_F(AppSinkTable, CodeSnippetAnswersCountOnlyForThePendingRequest) {
    CSourceCodeEditMgr& editor = CSourceCodeEditMgr::GetInstance();
    editor.pendingRequestId = L"req-1";
    editor.resultText = L"old";
    EXPECT_EQ(ui->OnCodeSnippetFileResult(0, L"code", 0, L"req-2", 0), 0);
    EXPECT_TRUE(recorder.events.empty());
    EXPECT_EQ(editor.resultText, L"old");
    EXPECT_EQ(ui->OnCodeSnippetFileResult(0, L"code", 0, L"REQ-1", 0), 1);
    EXPECT_EQ(editor.resultText, L"code");
    EXPECT_TRUE(editor.pendingRequestId.IsEmpty());
    // A failed answer is announced but keeps the text.
    editor.pendingRequestId = L"req-3";
    EXPECT_EQ(ui->OnCodeSnippetFileResult(0, L"broken", 0, L"req-3", 5), 1);
    EXPECT_EQ(editor.resultText, L"code");
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"CodeSnippetComponentAnswer(0,0)", "CodeSnippetComponentAnswer(5,0)"}));
    editor.pendingRequestId = WideText();
    editor.resultText = WideText();
}

TEST_F(AppSinkTable, ConvertedRecordingsAreSharedByPropertyOrWhenTheMessengerIsOff) {
    IQumoAppPropData* properties = Cmm::GetQumoAppPropData();
    const WideText key = L"com.qumo.record.shareafterconvert";
    properties->RemoveValue(key, L"PT");
    EXPECT_FALSE(CHVPTUI::ShareAfterConvert(&env.App()));
    EXPECT_FALSE(CHVPTUI::ShareAfterConvert(nullptr));
    properties->WriteValue(key, L"1", L"PT", 0);
    EXPECT_TRUE(CHVPTUI::ShareAfterConvert(&env.App()));
    properties->WriteValue(key, L"1", L"Other", 0);
    properties->WriteValue(key, L"0", L"PT", 0);
    EXPECT_FALSE(CHVPTUI::ShareAfterConvert(&env.App()));
    env.App().Script().messengerEnabled = 0;
    EXPECT_TRUE(CHVPTUI::ShareAfterConvert(&env.App()));
    properties->RemoveValue(key, L"PT");
    properties->RemoveValue(key, L"Other");
}

TEST_F(AppSinkTable, SignInAttachesTheShortcutPopupAndTipHelpersAndSignOutDetachesThem) {
    CNewTipXWndMgr& tips = CNewTipXWndMgr::GetInstance();
    ui->OnSignStateChanged(0);
    EXPECT_EQ(GetAcceleratorMgr().GetObserver(), static_cast<qpref::IPolicyUpdateObserver*>(ui));
    EXPECT_EQ(tips.GetActionSink(), CPTMsgPopupWndTransfer::GetInstance().GetSink());
    ui->OnSignedOut(0);
    env.PumpPending();
    EXPECT_EQ(GetAcceleratorMgr().GetObserver(), nullptr);
    EXPECT_EQ(tips.GetActionSink(), nullptr);

    // Without the group-member reader sign-in ends there: no helpers, and
    // the running event is left as it was.
    env.App().SetServiceAvailable(HostService::GroupMemberReader, false);
    ui->SignalRunningEvent(1);
    ui->OnSignStateChanged(0);
    EXPECT_EQ(GetAcceleratorMgr().GetObserver(), nullptr);
    EXPECT_EQ(WaitForSingleObject(ui->GetRunningEvent(), 0), WAIT_OBJECT_0);
    env.App().SetServiceAvailable(HostService::GroupMemberReader, true);
    ui->OnSignStateChanged(0);
    EXPECT_EQ(WaitForSingleObject(ui->GetRunningEvent(), 0), static_cast<DWORD>(WAIT_TIMEOUT));
    ui->OnSignedOut(0);
    env.PumpPending();
}

TEST_F(AppSinkTable, LoginPromptOfKind8IsTheUpdateWindowAndOthersAMessageBox) {
    env.App().Script().hasLoginPrompt = 1;
    env.App().Script().loginPromptKind = 8;
    ui->OnSignStateChanged(0);
    EXPECT_EQ(CHVWndContainer::GetInstance().GetMessageBox(), nullptr);
    ui->OnSignedOut(0);
    env.PumpPending();
    env.App().Script().loginPromptKind = 3;
    ui->OnSignStateChanged(0);
    EXPECT_NE(CHVWndContainer::GetInstance().GetMessageBox(), nullptr);
    ui->OnSignedOut(0);
    env.PumpPending();
}

}  // namespace

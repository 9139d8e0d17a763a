#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "SinkRecorder.h"
#include "StartedModule.h"
#include "chat/services/IPTUIChatManager.h"
#include "chat/services/ChatServiceHelpers.h"
#include "custom/CustomizationHooks.h"
#include "host/HostMessenger.h"
#include "invoke/CMethodInvokeManager.h"
#include "managers/CDeviceListManager.h"
#include "managers/IPTUIAccountManager.h"
#include "registry/CPTUIManager.h"
#include "registry/PTUIAccessors.h"
#include "sinks/ClientDataKinds.h"

// The account and device-list managers against the in-memory host: what
// reaches the host's data channel, byte for byte, and the sign-in and
// sign-out flows.

namespace {

using WideText = Cmm::CStringT<wchar_t>;

// Presence states by the first half of the key; texts "state <n>".
class TestPresence : public IPTUIChatManager, public CIMPresenceUIManager {
public:
    CIMPresenceUIManager* GetPresenceManager() override { return this; }
    ISessionService* GetSessionService() override { return nullptr; }
    IPTUIChatDataManager* GetDataManager() override { return nullptr; }
    int GetPresenceState(const int32_t (&key)[2]) override { return key[0] % 100; }
    WideText GetPresenceText(int state) override { return WideText(L"state ") + std::to_wstring(state).c_str(); }
};

ns_qumo_messager::qDeviceInfo Device(const wchar_t* name, const wchar_t* id, const wchar_t* resource, int type,
                                     int current, int canSignOut, int key) {
    ns_qumo_messager::qDeviceInfo d;
    d.deviceName = name;
    d.deviceId = id;
    d.resource = resource;
    d.resourceType = type;
    d.isCurrentSession = current;
    d.isSupportedSignOut = canSignOut;
    d.presenceKey[0] = key;
    return d;
}

class AccountTest : public StartedModule {
protected:
    void SetUp() override {
        StartedModule::SetUp();
        if (HasFatalFailure()) return;
        env.App().MutableData().devices = {Device(L"Ada's laptop", L"dev-1", L"desktop-win", 1, 1, 0, 4),
                                           Device(L"Ada's phone \u00e9", L"dev-2", L"mobile-ios", 3, 0, 1, 4)};
        env.Log().Clear();
    }
    void TearDown() override {
        if (previousChat_) g_ptuiManager->ReplaceChatUIManager(previousChat_);
        StartedModule::TearDown();
    }
    void UsePresence() { previousChat_ = g_ptuiManager->ReplaceChatUIManager(&presence_); }
    // The data the host received of `kind`, as recorded ("kind,length,bytes").
    std::vector<std::wstring> Posted(int kind) {
        std::vector<std::wstring> out;
        const std::wstring prefix = std::to_wstring(kind) + L",";
        for (const auto& call : env.Log().Calls()) {
            if (call.name != "PostClientData" || call.args.compare(0, prefix.size(), prefix) != 0) continue;
            const size_t comma = call.args.find(L',', prefix.size());
            out.push_back(call.args.substr(comma + 1));
        }
        return out;
    }
    IPTUIDeviceListManager& Devices() { return *GetDeviceListManager(); }
    IPTUIAccountManager& Account() { return *GetAccountUIManager(); }

    TestPresence presence_;
    IPTUIChatManager* previousChat_ = nullptr;
};

// The compact JSON's bytes as the host stand-in records them (one character
// per byte, so UTF-8 shows byte by byte).
std::wstring Bytes(const std::string& utf8) { return std::wstring(utf8.begin(), utf8.end()); }
std::wstring Int32Bytes(int32_t v) {
    std::wstring out;
    for (int i = 0; i < 4; ++i) out += static_cast<wchar_t>((static_cast<uint32_t>(v) >> (8 * i)) & 0xFF);
    return out;
}

TEST_F(AccountTest, ASignInFromTheHostGivesItsNotificationsAndTheDeviceListSortedByKey) {
    UsePresence();
    SinkRecorder recorder;
    recorder.Listen({NotifyCode::SignInResultFirst, NotifyCode::SignInStateChanged, NotifyCode::SignInResultLast});
    ASSERT_TRUE(env.App().RaiseAppEvent("SignStateChanged", [](IHVPTAppSink& sink) {
        dynamic_cast<CHVPTUI&>(sink).OnSignStateChanged(0);
    }));
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"SignInResultFirst(0,0)", "SignInStateChanged(0,0)", "SignInResultLast(0,0)"}));
    ASSERT_TRUE(env.App().RaiseMessengerEvent(
        "DeviceListLoaded", [](ns_qumo_messager::IQumoMessengerUI& sink) { sink.OnDeviceListLoaded(); }));
    // An active phone (resource type 3) shows as mobile, state 6.
    const std::string expected =
        "[{\"device_id\":\"dev-1\",\"device_name\":\"Ada's laptop\",\"is_current_session\":1,"
        "\"is_supported_sign_out\":0,\"presence_image\":\"PRESENCE_ACTIVE_MIDDLE_NORMAL_LIGHT.svg\","
        "\"presence_text\":\"state 4\",\"res_type\":1,"
        "\"resource\":\"desktop-win\"},"
        "{\"device_id\":\"dev-2\",\"device_name\":\"Ada's phone \\u00e9\",\"is_current_session\":0,"
        "\"is_supported_sign_out\":1,\"presence_image\":\"PRESENCE_MOBILE_MIDDLE_NORMAL_LIGHT.svg\","
        "\"presence_text\":\"state 6\",\"res_type\":3,"
        "\"resource\":\"mobile-ios\"}]\n";
    EXPECT_EQ(Posted(ClientDataKind::AllDevices), (std::vector<std::wstring>{Bytes(expected)}));
}

TEST_F(AccountTest, DataKindsReachTheHostByteForByte) {
    UsePresence();
    env.App().Messenger().myPresenceKey[0] = 3;
    Devices().PostDeviceValue();
    Account().PostPresenceState();
    Devices().PostDevices({Device(L"Tablet", L"dev-3", L"ipad", 2, 0, 1, 104)});
    EXPECT_EQ(Devices().PostDevices({}), 0);
    Devices().PostSignOutResult(L"ignored", 0, 1);
    Devices().PostSignOutResult(L"", 7, 0);
    Devices().PostSignOutRequestResult(1, Device(L"", L"dev-2", L"mobile-ios", 0, 0, 0, 0), 1);
    EXPECT_EQ(Posted(ClientDataKind::DeviceListValue), (std::vector<std::wstring>{Int32Bytes(1)}));
    EXPECT_EQ(Posted(ClientDataKind::PresenceState), (std::vector<std::wstring>{Int32Bytes(3)}));
    EXPECT_EQ(Posted(ClientDataKind::GivenDevices),
              (std::vector<std::wstring>{
                  Bytes("[{\"device_id\":\"dev-3\",\"device_name\":\"Tablet\",\"is_current_session\":0,"
                        "\"is_supported_sign_out\":1,\"presence_image\":\"PRESENCE_MOBILE_MIDDLE_NORMAL_LIGHT.svg\","
                        "\"presence_text\":\"state 6\",\"res_type\":2,\"resource\":\"ipad\"}]\n")}));
    EXPECT_EQ(Posted(ClientDataKind::SignOutResult),
              (std::vector<std::wstring>{Bytes("{\"from_web\":1,\"sign_out_result\":1}\n"),
                                         Bytes("{\"from_web\":0,\"sign_out_result\":0}\n")}));
    EXPECT_EQ(Posted(ClientDataKind::SignOutRequestAnswer),
              (std::vector<std::wstring>{Bytes("{\"device_id\":\"dev-2\",\"from_web\":1,\"resource\":\"mobile-ios\","
                                               "\"sign_out_result\":1}\n")}));
    // The chat's own presence manager reads the key pair (3: available);
    // without the user's contact the state cannot be read.
    g_ptuiManager->ReplaceChatUIManager(previousChat_);
    previousChat_ = nullptr;
    env.Log().Clear();
    Account().PostPresenceState();
    env.App().MutableData().user.jid.Empty();
    Account().PostPresenceState();
    EXPECT_EQ(Posted(ClientDataKind::PresenceState), (std::vector<std::wstring>{Int32Bytes(4), Int32Bytes(-1)}));
}

TEST_F(AccountTest, SignOutRequestsAnswerLaterAndSignOutNothingWithoutADeviceId) {
    struct Case {
        const char* json;
        int answer;
        const char* posted;  // null: no answer at all
    };
    const Case cases[] = {
        {R"({"device_id":"dev-2","resource":"mobile-ios"})", 1,
         R"({"device_id":"dev-2","from_web":0,"resource":"mobile-ios","sign_out_result":1})"},
        {R"({"device_id":"unknown"})", 0, R"({"device_id":"unknown","from_web":0,"resource":"","sign_out_result":0})"},
        {R"({"resource":"mobile-ios"})", 0, R"({"device_id":"","from_web":0,"resource":"mobile-ios","sign_out_result":0})"},
        {R"({"device_id":"","resource":"x"})", 0, R"({"device_id":"","from_web":0,"resource":"x","sign_out_result":0})"},
        {R"({"device_id":42,"resource":7})", 0, R"({"device_id":"","from_web":0,"resource":"","sign_out_result":0})"},
        {R"(["dev-2"])", 0, R"({"device_id":"","from_web":0,"resource":"","sign_out_result":0})"},
        {R"({"device_id":)", 0, nullptr},
        {"", 0, nullptr},
    };
    for (const Case& c : cases) {
        env.Log().Clear();
        EXPECT_EQ(Devices().HandleSignOutRequest(c.json), c.answer) << c.json;
        EXPECT_TRUE(Posted(ClientDataKind::SignOutRequestAnswer).empty())
            << "answered before the call returned: " << c.json;
        env.PumpPending();
        const std::vector<std::wstring> posted = Posted(ClientDataKind::SignOutRequestAnswer);
        if (!c.posted) {
            EXPECT_TRUE(posted.empty()) << c.json;
            continue;
        }
        EXPECT_EQ(posted, (std::vector<std::wstring>{Bytes(std::string(c.posted) + "\n")})) << c.json;
        const bool named = std::string(c.posted).find("\"device_id\":\"\"") == std::string::npos;
        EXPECT_EQ(env.Log().Count("Messenger.SignOutDevice"), named ? 1 : 0) << c.json;
    }
}

TEST_F(AccountTest, SigningOutOtherDevicesReportsTheHostsAnswerLater) {
    env.App().Script().signOutOthersAnswer = 0;
    EXPECT_EQ(Devices().SignOutAllDevices(), 0);
    env.App().Script().signOutOthersAnswer = 1;
    EXPECT_EQ(Devices().SignOutAllDevices(), 1);
    EXPECT_TRUE(Posted(ClientDataKind::SignOutResult).empty());
    env.PumpPending();
    EXPECT_EQ(Posted(ClientDataKind::SignOutResult),
              (std::vector<std::wstring>{Bytes("{\"from_web\":0,\"sign_out_result\":0}\n"),
                                         Bytes("{\"from_web\":0,\"sign_out_result\":1}\n")}));
}

TEST_F(AccountTest, AManagerDestroyedWithAnAnswerQueuedSendsNothing) {
    auto* devices = new CDeviceListManager();
    const size_t before = PendingMethodInvokeCount();
    EXPECT_EQ(devices->HandleSignOutRequest(R"({"device_id":"dev-1"})"), 1);
    EXPECT_EQ(PendingMethodInvokeCount(), before + 1);
    delete devices;
    env.PumpPending();
    EXPECT_TRUE(Posted(ClientDataKind::SignOutRequestAnswer).empty());
}

std::vector<std::string> g_hooks;
bool g_hookHandles = false;
void RecordHook(int hook, int point, int count, const INT_PTR* values) {
    if (hook == 2) return;  // the first-run window's own page hooks
    g_hooks.push_back(std::to_string(hook) + "/" + std::to_string(point) + "/" + std::to_string(count));
    if (g_hookHandles && count == 1 && values[0]) *reinterpret_cast<bool*>(values[0]) = true;
}

TEST_F(AccountTest, SignOutSendsEighteenAndLetsTheHookTakeOver) {
    SinkRecorder recorder;
    recorder.Listen({NotifyCode::ApplicationExit});
    g_hooks.clear();
    const HookObserver previous = SetHookObserver(&RecordHook);
    EXPECT_EQ(Account().SignOut(L""), 1);
    EXPECT_EQ(env.Log().ArgsOf("SignOut"), L"0,102");
    env.Log().Clear();
    // Hook 22 has no handler of its own, so a customization can take the
    // quiet sign-out over; hook 1's default handler at point 37 leaves the
    // sign-out to the manager.
    g_hookHandles = true;
    EXPECT_EQ(Account().SignOutQuietly(), 1);
    EXPECT_FALSE(env.Log().WasCalled("SignOut"));
    EXPECT_EQ(Account().SignOut(L"reason"), 1);
    EXPECT_EQ(env.Log().ArgsOf("SignOut"), L"0,102");
    g_hookHandles = false;
    env.Log().Clear();
    EXPECT_EQ(Account().SignOutQuietly(), 1);
    EXPECT_EQ(env.Log().ArgsOf("SignOut"), L"1,102");
    SetHookObserver(previous);
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"ApplicationExit(0,0)", "ApplicationExit(0,0)", "ApplicationExit(0,0)", "ApplicationExit(0,0)"}));
    EXPECT_EQ(g_hooks, (std::vector<std::string>{"1/37/1", "22/175/1", "1/37/1", "22/175/1"}));
}

TEST_F(AccountTest, AccountQueriesAnswerFromTheHost) {
    env.App().Script().signedIn = 1;
    EXPECT_EQ(Account().IsSignedIn(), 1);
    env.App().Messenger().SetConnectionState(1);
    EXPECT_EQ(Account().CheckMessengerState(), 1);
    env.App().Messenger().SetConnectionState(2);
    EXPECT_EQ(Account().CheckMessengerState(), 0);
    env.App().Script().accountTextAnswer = 0;
    EXPECT_EQ(Account().RequestAccountTextWithFlag(), 1);
    EXPECT_EQ(env.Log().ArgsOf("RequestAccountText"), L"1");
    env.App().Script().accountTextAnswer = 5;
    EXPECT_EQ(Account().RequestAccountTextPlain(), 0);
    env.App().Script().accountOption = 9;
    EXPECT_EQ(Account().QueryAccountOption(), 9);
    EXPECT_EQ(env.Log().ArgsOf("QueryAccountOption"), L"0");
    // The messenger's first account condition signs out quietly.
    env.App().Messenger().accountCondition[0] = 1;
    EXPECT_EQ(Account().OnMessengerAccountState(), 1);
    EXPECT_EQ(env.Log().ArgsOf("SignOut"), L"1,102");
}

}  // namespace

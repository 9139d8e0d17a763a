// Named messages of the meeting process (a name and a text payload): each
// reaches the window, manager or host setting it names. Every manager and
// host object is looked up when the message arrives; a missing one, or a
// payload that is not the number or yes/no an entry needs, skips the entry.
#include "Cmm/CmmConvert.h"
#include "chat/services/IPTUIChatDataManager.h"
#include "chat/services/ISessionService.h"
#include "container/CHVWndContainer.h"
#include "host/IHVPTAppAPI.h"
#include "managers/IPTUIAccountManager.h"
#include "managers/IPTUIDeviceListManager.h"
#include "managers/ptui_sipcall_plugin_manager.h"
#include "mainframe/phone/CSorvatForCallMgr.h"
#include "notify/CNotificationSettingsHelper.h"
#include "notify/InComingCallMgr.h"
#include "ptui/CHVPTUI.h"
#include "ptui/SinkNotify.h"
#include "registry/PTUIAccessors.h"
#include "sinks/ClientDataKinds.h"
#include "sinks/SinkRecords.h"

namespace {

struct NamedContext {
    IHVPTAppAPI* host;
    IPTUIAccountManager* account;
    const WideText& payload;
};

using NamedHandler = void (*)(const NamedContext&);

struct NamedEntry {
    const wchar_t* name;
    NamedHandler handler;
};

IHVSipCallService* SipService(const NamedContext& c) { return c.host ? c.host->GetSipCallService() : nullptr; }

ptui_sipcall_plugin_manager* UsableSipPlugin() {
    ptui_sipcall_plugin_manager* sip = GetSipcallPluginManager();
    return sip && sip->IsSipPhoneUsable() ? sip : nullptr;
}

CSorvatForCallMgr* DeviceHost() {
    InComingCallMgr* calls = GetInComingCallMgr();
    return calls ? calls->GetDeviceHost() : nullptr;
}

// Runs `fn` with the payload read as yes/no; other payloads do nothing.
template <class Fn>
void WithBool(const NamedContext& c, Fn fn) {
    bool value = false;
    if (Cmm::StringToBool(c.payload, value)) fn(value);
}

void SyncReceiveSlgCalls(const NamedContext& c) {
    WithBool(c, [&](bool on) {
        IHVSipCallService* service = SipService(c);
        if (!service) return;
        const uint64_t bit = 0x80;
        if (((service->GetOptionWord() & bit) != 0) != on) service->SetOptions(bit, on ? bit : 0);
    });
}

void StartPosForChannels(const NamedContext& c) {
    WithBool(c, [&](bool top) {
        IHVChatViewSettings* view = c.host ? c.host->GetChatViewSettings() : nullptr;
        IHVAppPropertyStore* store = c.host ? c.host->GetAppPropertyStore() : nullptr;
        if (!view || !store) return;
        view->SetMessagePosition(top ? 1 : 2);
        store->WriteInt(L"messenger.view_message_pos", L"PT", top ? 2 : 3);
    });
}

void RatingFeedback(const NamedContext& c) {
    const WideText version = c.host ? c.host->GetAvailableVersion() : WideText();
    if (version.IsEmpty() || !Cmm::IsNewerVersion(version, WideText()))
        CHVWndContainer::GetInstance().ShowFeedbackWindow(c.payload);
}

void DeviceList(void (*fn)(IPTUIDeviceListManager&, const WideText&), const NamedContext& c) {
    if (IPTUIDeviceListManager* devices = GetDeviceListManager()) fn(*devices, c.payload);
}

const NamedEntry kNamedEntries[] = {
    {L"IPC_SendFeedback_Key", [](const NamedContext& c) { CHVWndContainer::GetInstance().ShowLeaveMessageWindow(c.payload); }},
    {L"IPC_CONF_TO_PT_DEFAULTAUIDODEVICE",
     [](const NamedContext& c) { if (CSorvatForCallMgr* device = DeviceHost()) device->SetAudioDevice(c.payload); }},
    {L"IPC_CONF_PT_SORVAT_SET_AEC_MODE",
     [](const NamedContext&) { if (InComingCallMgr* calls = GetInComingCallMgr()) calls->SyncAudioDevices(); }},
    {L"IPC_CONF_PT_ASK_NEED_SYNC_AUDIODEVICE_INFO",
     [](const NamedContext& c) {
         const int32_t zero = 0;
         if (c.host) c.host->PostClientData(ClientDataKind::AudioDeviceSyncRequest, &zero, sizeof(zero));
     }},
    {L"com.qumo.ipc.conf.event.sendratingfeedback", &RatingFeedback},
    {L"IPC_CONF_PT_SYNC_NOTIFICATION_SETTINGS_INFO", [](const NamedContext&) { ReportNotificationSettingsSummary(); }},
    {L"IPC_CONF_PT_SYNC_SIPCALL_CLOUDPBX_SETTINGS_INFO",
     [](const NamedContext&) {
         ptui_sipcall_plugin_manager* sip = GetSipcallPluginManager();
         if (sip && sip->PassThrough5()) sip->PassThrough22();
     }},
    {L"IPC_CONF_PT_SYNC_SIPCALL_INTEGRATION_SETTINGS_INFO",
     [](const NamedContext&) {
         ptui_sipcall_plugin_manager* sip = GetSipcallPluginManager();
         if (sip && sip->PassThrough4()) sip->PassThrough23();
     }},
    {L"IPC_CONF_TO_PT_NOTIFICATION_DESKTOP_BLOCK_ALL_TYPE",
     [](const NamedContext& c) {
         int type = 0;
         IPTUIChatDataManager* data = GetChatSubManager3();
         if (data && Cmm::StringToInt(c.payload, type)) data->SetDesktopBlockAllType(type);
     }},
    {L"IPC_CONF_TO_PT_NOTIFICATION_DND_PARAM",
     [](const NamedContext& c) { if (IPTUIChatDataManager* data = GetChatSubManager3()) data->SetDoNotDisturbParam(c.payload); }},
    {L"IPC_CONF_TO_PT_NOTIFICATION_MUTE_IN_CALL_TYPE",
     [](const NamedContext& c) {
         WithBool(c, [](bool on) { if (IPTUIChatDataManager* data = GetChatSubManager3()) data->SetMuteInCall(on); });
     }},
    {L"IPC_CONF_PT_SYNC_SIPCALL_SUPRESS_CALLS",
     [](const NamedContext& c) {
         WithBool(c, [&](bool on) {
             IHVSipCallService* service = SipService(c);
             if (IHVSipCallSettings* settings = service ? service->GetSettings() : nullptr) settings->SetSuppressCalls(on);
         });
     }},
    {L"IPC_CONF_PT_SYNC_SIPCALL_RECEIVE_SLG_CALLS", &SyncReceiveSlgCalls},
    {L"IPC_CONF_PT_ASK_LOCATION_PERMISSION",
     [](const NamedContext&) { if (ptui_sipcall_plugin_manager* sip = UsableSipPlugin()) sip->PassThrough17(); }},
    {L"IPC_CONF_PT_SYNC_SIPCALL_REPORT_DIAGNOSTICS",
     [](const NamedContext& c) {
         if (ptui_sipcall_plugin_manager* sip = UsableSipPlugin()) sip->PassThrough11(reinterpret_cast<INT_PTR>(&c.payload));
     }},
    {L"IPC_CONF_PT_NOTIFICATION_REPLIES_ON_THREAD_TYPE",
     [](const NamedContext& c) {
         WithBool(c, [](bool on) { if (ISessionService* s = GetChatSubManager2()) s->SetRepliesOnThread(on); });
     }},
    {L"IPC_CONF_PT_ACCESSIBILITY_ALWAYS_SHOW_MEETING_CTROLS",
     [](const NamedContext& c) { WithBool(c, [](bool on) { sinknotify::Post(NotifyCode::MeetingControlsSettingChanged,
                                                                            on ? 1 : 0); }); }},
    {L"IPC_CONF_PT_SYNC_KEEP_UNREAD_ON_TOP",
     [](const NamedContext& c) {
         WithBool(c, [](bool on) { if (ISessionService* s = GetChatSubManager2()) s->SetKeepUnreadOnTop(on); });
     }},
    {L"IPC_CONF_PT_START_POS_FOR_CHANNELS", &StartPosForChannels},
    {L"IPC_CONF_PT_SYNC_SHOW_UNREAD_MESSAGE_BADGE_FOR_CHANNELS",
     [](const NamedContext& c) {
         WithBool(c, [](bool on) { if (ISessionService* s = GetChatSubManager2()) s->SetChannelUnreadBadge(on); });
     }},
    {L"IPC_CONF_PT_SYNC_ALLOW_MULTI_DEVICE_LOGIN",
     [](const NamedContext& c) { DeviceList([](IPTUIDeviceListManager& d, const WideText&) { d.PostDeviceValue(); }, c); }},
    {L"IPC_CONF_PT_SYNC_ACCOUNT_USER_PRESENCE_CHANGED",
     [](const NamedContext& c) { if (c.account) c.account->PostPresenceState(); }},
    {L"IPC_CONF_PT_SYNC_DEVICE_LIST",
     [](const NamedContext& c) { DeviceList([](IPTUIDeviceListManager& d, const WideText&) { d.QueryMessengerDevices(); }, c); }},
    {L"IPC_CONF_PT_SYNC_SIGN_OUT_DEVICE",
     [](const NamedContext& c) {
         DeviceList([](IPTUIDeviceListManager& d, const WideText& p) {
             const Cmm::CStringT<char> json = Cmm::W2UTF8(p);
             d.HandleSignOutRequest(std::string(json.c_str(), json.GetLength()));
         }, c);
     }},
    {L"IPC_CONF_PT_SYNC_SIGN_ME_OUT_OF_ALL_DEVICES",
     [](const NamedContext& c) { DeviceList([](IPTUIDeviceListManager& d, const WideText&) { d.SignOutAllDevices(); }, c); }},
    {L"IPC_CONF_PT_SYNC_SIPCALL_QUERY_CHANNELS_INFO",
     [](const NamedContext& c) { if (IHVSipCallService* service = SipService(c)) service->QueryChannelInfo(); }},
};

}  // namespace

void CHVPTUI::OnConfNamedMessage(const ConfNamedMessage& message) {
    const NamedContext context{hostApi_, accountManager_, message.payload};
    // Names are compared case-sensitively; every matching entry acts.
    for (const NamedEntry& entry : kNamedEntries) {
        if (message.name == entry.name) entry.handler(context);
    }
}

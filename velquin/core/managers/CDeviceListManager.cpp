#include "managers/CDeviceListManager.h"

#include "Cmm/CmmConvert.h"
#include "chat/services/IPTUIIMPresenceManager.h"
#include "host/IHVPTAppAPI.h"
#include "invoke/CMethodInvokeManager.h"
#include "invoke/MethodInvoke.h"
#include "managers/JsonText.h"
#include "registry/PTUIAccessors.h"
#include "sinks/ClientDataKinds.h"
#include "utils/PresenceIcon.h"
#include "utils/PresenceState.h"

using WideText = Cmm::CStringT<wchar_t>;
using ns_qumo_messager::qDeviceInfo;

namespace {

std::string Utf8(const WideText& text) { return Cmm::W2UTF8(text).GetString(); }

int Post(int kind, const std::string& json) {
    IHVPTAppAPI* host = GetHostAppAPI();
    return host ? host->PostClientData(kind, json.data(), static_cast<uint32_t>(json.size())) : 0;
}

Json::Value DeviceObject(const qDeviceInfo& device) {
    IPTUIIMPresenceManager* presence = GetChatSubManager1();
    int state = presence ? presence->GetPresenceState(device.presenceKey) : PresenceState::Offline;
    // Only the mobile badge tells a phone or tablet that is active.
    if (state == PresenceState::Available && (device.resourceType == 2 || device.resourceType == 3))
        state = PresenceState::Mobile;
    WideText image;
    GetPresenceIconName(state, false, false, image);
    Json::Value object(Json::objectValue);
    object["device_name"] = Utf8(device.deviceName);
    object["device_id"] = Utf8(device.deviceId);
    object["resource"] = Utf8(device.resource);
    object["res_type"] = device.resourceType;
    object["is_current_session"] = device.isCurrentSession;
    object["is_supported_sign_out"] = device.isSupportedSignOut;
    object["presence_image"] = Utf8(image);
    object["presence_text"] = Utf8(presence ? presence->GetPresenceText(state) : WideText());
    return object;
}

int PostDeviceArray(int kind, const IPTUIDeviceListManager::DeviceList& devices) {
    Json::Value array(Json::arrayValue);
    for (const qDeviceInfo& device : devices) array.append(DeviceObject(device));
    return Post(kind, WriteCompactJson(array));
}

// A string member of a request, empty when absent or of another type.
WideText TextMember(const Json::Value& root, const char* key) {
    const Json::Value& member = root[key];
    return member.isString() ? Cmm::UTF82W(Cmm::CStringT<char>(member.asCString())) : WideText();
}

}  // namespace

CDeviceListManager::~CDeviceListManager() { DropMethodInvokes(this); }

int CDeviceListManager::PostDeviceValue() {
    IHVPTAppAPI* host = GetHostAppAPI();
    if (!host || !GetHostMessenger()) return 0;
    const int32_t value = host->GetDeviceListValue();
    return host->PostClientData(ClientDataKind::DeviceListValue, &value, sizeof(value));
}

int CDeviceListManager::PostAllDevices() {
    ns_qumo_messager::IQumoMessenger* messenger = GetHostMessenger();
    DeviceList devices;
    if (!GetHostAppAPI() || !messenger || !messenger->GetDevices(devices)) return 0;
    return PostDeviceArray(ClientDataKind::AllDevices, devices);
}

int CDeviceListManager::PostDevices(const DeviceList& devices) {
    if (devices.empty() || !GetHostAppAPI() || !GetHostMessenger()) return 0;
    return PostDeviceArray(ClientDataKind::GivenDevices, devices);
}

int CDeviceListManager::PostSignOutRequestResult(int result, const qDeviceInfo& device, int fromWeb) {
    if (!GetHostAppAPI() || !GetHostMessenger()) return 0;
    Json::Value object(Json::objectValue);
    object["device_id"] = Utf8(device.deviceId);
    object["resource"] = Utf8(device.resource);
    object["sign_out_result"] = result;
    object["from_web"] = fromWeb;
    return Post(ClientDataKind::SignOutRequestAnswer, WriteCompactJson(object));
}

int CDeviceListManager::QueryMessengerDevices() {
    ns_qumo_messager::IQumoMessenger* messenger = GetHostMessenger();
    return GetHostAppAPI() && messenger ? messenger->QueryDevices() : 0;
}

int CDeviceListManager::HandleSignOutRequest(const std::string& json) {
    ns_qumo_messager::IQumoMessenger* messenger = GetHostMessenger();
    if (!GetHostAppAPI() || !messenger) return 0;
    Json::Value root;
    if (!ParseJsonText(json, root)) return 0;
    qDeviceInfo device;
    if (root.isObject()) {
        device.deviceId = TextMember(root, "device_id");
        device.resource = TextMember(root, "resource");
    }
    // A request that names no device signs nothing out (an empty id could
    // mean "every device" to the messenger); the host still gets its answer.
    const int answer = device.deviceId.IsEmpty() ? 0 : messenger->SignOutDevice(device.deviceId);
    PostMethodInvoke(GetMethodInvokeWnd(), NewMethodInvoke<int, qDeviceInfo, int>(
                                               this, &CDeviceListManager::PostSignOutRequestResult, answer, device, 0));
    return answer;
}

int CDeviceListManager::SignOutAllDevices() {
    IHVPTAppAPI* host = GetHostAppAPI();
    if (!host || !GetHostMessenger()) return 0;
    const int answer = host->SignOutOtherDevices();
    const unsigned int failed = answer != 0 ? 0u : 0xFFFFFFFFu;
    PostMethodInvoke(GetMethodInvokeWnd(), NewMethodInvoke<WideText, unsigned int, int>(
                                               this, &CDeviceListManager::PostSignOutResult, WideText(), failed, 0));
    return answer;
}

int CDeviceListManager::PostSignOutResult(const WideText&, unsigned int failed, int fromWeb) {
    if (!GetHostAppAPI() || !GetHostMessenger()) return 0;
    Json::Value object(Json::objectValue);
    object["sign_out_result"] = failed == 0 ? 1 : 0;
    object["from_web"] = fromWeb;
    return Post(ClientDataKind::SignOutResult, WriteCompactJson(object));
}

#pragma once

#include <string>
#include <vector>

#include "Cmm/CmmString.h"
#include "host/IQumoMessenger.h"

// Exchanges the list of the user's signed-in devices with the host as JSON
// and handles remote sign-out requests. Every operation answers 0 without
// host API or messenger. UI thread only; answers to sign-out requests are
// deferred so they reach the host after the current call returns.
class IPTUIDeviceListManager {
public:
    using DeviceList = std::vector<ns_qumo_messager::qDeviceInfo>;

    virtual ~IPTUIDeviceListManager() = default;
    // Posts the host's device-list value (kind 13).
    virtual int PostDeviceValue() = 0;
    // Posts every device the messenger lists (kind 15); the host's answer.
    virtual int PostAllDevices() = 0;
    // Posts the given devices (kind 18); 0 for an empty list.
    virtual int PostDevices(const DeviceList& devices) = 0;
    // Answers a sign-out request for `device` (kind 16).
    virtual int PostSignOutRequestResult(int result, const ns_qumo_messager::qDeviceInfo& device, int fromWeb) = 0;
    virtual int QueryMessengerDevices() = 0;
    // Signs out the device named in a UTF-8 JSON request; the messenger's
    // answer, 0 for a request that does not parse or names no device.
    virtual int HandleSignOutRequest(const std::string& json) = 0;
    // Signs out every other device; the host's answer.
    virtual int SignOutAllDevices() = 0;
    // Tells the host how a sign-out ended (kind 17; `failed` 0: signed out).
    virtual int PostSignOutResult(const Cmm::CStringT<wchar_t>& text, unsigned int failed, int fromWeb) = 0;
};

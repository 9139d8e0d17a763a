#pragma once

#include <string>

#include "Cmm/CmmString.h"

// The device-list manager owned by the account manager. It comes with the
// account subsystem; until then every operation does nothing.
class IPTUIDeviceListManager {
public:
    virtual ~IPTUIDeviceListManager() = default;
    // Posts the host's device-list value to the meeting process.
    virtual int PostDeviceValue() { return 0; }
    // Asks the messenger for the signed-in devices.
    virtual int QueryMessengerDevices() { return 0; }
    // Signs out the device named in a UTF-8 JSON request; 0 on bad JSON.
    virtual int HandleSignOutRequest(const std::string& /*json*/) { return 0; }
    // Signs out every other device; the host's answer.
    virtual int SignOutAllDevices() { return 0; }
    // Tells the meeting process how a device sign-out ended (`failed` 0:
    // signed out); `fromWeb` 1 when the request came from the web.
    virtual void PostSignOutResult(const Cmm::CStringT<wchar_t>& /*text*/, int /*failed*/, int /*fromWeb*/) {}
    // The messenger's device lists: all loaded, a list (copied or taken as
    // it is) and the result of a sign-out request for one device.
    virtual void PostAllDevices() {}
    virtual void PostDevices(const void* /*devices*/, bool /*copy*/) {}
    virtual void PostSignOutRequestResult(int /*result*/, const void* /*device*/, int /*fromWeb*/) {}
};

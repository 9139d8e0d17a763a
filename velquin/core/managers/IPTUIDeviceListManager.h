#pragma once

#include <string>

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
};

#pragma once

#include "managers/IPTUIDeviceListManager.h"

// Device lists and remote sign-out requests, as JSON over the host's data
// channel (kinds 13 to 18).
class CDeviceListManager : public IPTUIDeviceListManager {
public:
    using WideText = Cmm::CStringT<wchar_t>;

    // Drops the answers still queued for the host.
    ~CDeviceListManager() override;

    int PostDeviceValue() override;
    int PostAllDevices() override;
    int PostDevices(const DeviceList& devices) override;
    int PostSignOutRequestResult(int result, const ns_qumo_messager::qDeviceInfo& device, int fromWeb) override;
    int QueryMessengerDevices() override;
    int HandleSignOutRequest(const std::string& json) override;
    int SignOutAllDevices() override;
    int PostSignOutResult(const WideText& text, unsigned int failed, int fromWeb) override;
};

#include "managers/CDeviceListManager.h"

using WideText = Cmm::CStringT<wchar_t>;

int CDeviceListManager::PostDeviceValue() { return 0; }
int CDeviceListManager::PostAllDevices() { return 0; }
int CDeviceListManager::PostDevices(const DeviceList&) { return 0; }
int CDeviceListManager::PostSignOutRequestResult(int, const ns_qumo_messager::qDeviceInfo&, int) { return 0; }
int CDeviceListManager::QueryMessengerDevices() { return 0; }
int CDeviceListManager::HandleSignOutRequest(const std::string&) { return 0; }
int CDeviceListManager::SignOutAllDevices() { return 0; }
int CDeviceListManager::PostSignOutResult(const WideText&, unsigned int, int) { return 0; }

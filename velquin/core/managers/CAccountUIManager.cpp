#include "managers/CAccountUIManager.h"

#include <new>

#include "bases/DeleteField.h"
#include "managers/CDeviceListManager.h"
#include "notification/CNotificationCenter.h"

namespace {
void SendThree(int first, int second, int third, int32_t value) {
    CNotificationCenter& centre = CNotificationCenter::GetInstance();
    for (int code : {first, second, third}) centre.Send(code, static_cast<UINT_PTR>(value), 0);
}
}  // namespace

void NotifySignInResult(int32_t result) { SendThree(268, 2, 269, result); }
void NotifySignedOut(int32_t reason) { SendThree(270, 17, 271, reason); }

CAccountUIManager::CAccountUIManager() : devices_(new (std::nothrow) CDeviceListManager()) {}
CAccountUIManager::~CAccountUIManager() { DeleteField(devices_); }

int CAccountUIManager::PostPresenceState() { return 0; }
int CAccountUIManager::ShowSignInAgain() { return 0; }
int CAccountUIManager::OnSignInExpired() { return 0; }
int CAccountUIManager::SignOut(const Cmm::CStringT<wchar_t>&) { return 0; }
int CAccountUIManager::BringFirstRunWindowForward() { return 0; }
int CAccountUIManager::SignOutQuietly() { return 0; }
int CAccountUIManager::IsSignedIn() { return 0; }
int CAccountUIManager::ShowFirstRunWindow() { return 0; }
int CAccountUIManager::OnMessengerAccountState() { return 0; }
int CAccountUIManager::RequestAccountTextWithFlag() { return 0; }
int CAccountUIManager::RequestAccountTextPlain() { return 0; }
int CAccountUIManager::QueryAccountOption() { return 0; }
int CAccountUIManager::QueryAccountOptionEx() { return 0; }
int CAccountUIManager::CheckMessengerState() { return 0; }

#pragma once

#include "managers/IPTUIAccountManager.h"

// Account UI manager: sign-in and sign-out flows; owns the device-list
// manager (created in the constructor, deleted in the destructor).
class CAccountUIManager : public IPTUIAccountManager {
public:
    CAccountUIManager();
    ~CAccountUIManager() override;
    CAccountUIManager(const CAccountUIManager&) = delete;
    CAccountUIManager& operator=(const CAccountUIManager&) = delete;

    IPTUIDeviceListManager* GetDeviceListManager() override { return devices_; }
    int PostPresenceState() override;
    int ShowSignInAgain() override;
    int OnSignInExpired() override;
    int SignOut(const Cmm::CStringT<wchar_t>& reason) override;
    int BringFirstRunWindowForward() override;
    int SignOutQuietly() override;
    int IsSignedIn() override;
    int ShowFirstRunWindow() override;
    int OnMessengerAccountState() override;
    int RequestAccountTextWithFlag() override;
    int RequestAccountTextPlain() override;
    int QueryAccountOption() override;
    int QueryAccountOptionEx() override;
    int CheckMessengerState() override;
    bool IsCustomGroupsEnabled() override;
    int CheckForUpdates() override;
    int SwitchAccount() override;
    int ShowMyProfile() override;
    int OpenHelpCenter() override;

private:
    IPTUIDeviceListManager* devices_ = nullptr;
};

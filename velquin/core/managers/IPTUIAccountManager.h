#pragma once

class IPTUIDeviceListManager;

// The account UI manager: sign-in state and the device-list manager it owns.
class IPTUIAccountManager {
public:
    virtual ~IPTUIAccountManager() = default;
    // The owned device-list manager, or null.
    virtual IPTUIDeviceListManager* GetDeviceListManager() = 0;
    // Non-zero while a user is signed in.
    virtual int IsSignedIn() = 0;
};

#pragma once

#include "managers/IPTUIAccountManager.h"

// Account UI manager; no device-list manager and no user signed in yet.
class CAccountUIManager : public IPTUIAccountManager {
public:
    IPTUIDeviceListManager* GetDeviceListManager() override { return nullptr; }
    int IsSignedIn() override { return 0; }
};

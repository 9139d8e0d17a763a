#pragma once

// The phone UI manager held by the UI-manager registry.
class IPTUIPhoneManager {
public:
    virtual ~IPTUIPhoneManager() = default;
};

#pragma once

// The contacts UI manager held by the UI-manager registry.
class IPTUIContactsManager {
public:
    virtual ~IPTUIContactsManager() = default;
};

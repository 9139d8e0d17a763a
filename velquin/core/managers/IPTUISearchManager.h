#pragma once

// The search UI manager held by the UI-manager registry.
class IPTUISearchManager {
public:
    virtual ~IPTUISearchManager() = default;
};

#pragma once
#include <cstdint>
#include <map>
#include <vector>

#include "Cmm/CmmString.h"
#include "Cmm/MoravikApi.h"

namespace qpref {

// Told when policy values change; entries are (policy id, value), ordered by id.
class IPolicyUpdateObserver {
public:
    virtual void PolicyOperation1() {}
    virtual void OnPolicyUpdated(const std::map<int32_t, Cmm::CStringT<wchar_t>>& /*changed*/) {}
    virtual ~IPolicyUpdateObserver() = default;
};

// Keeps the observers of policy ids. A user setting written through
// Cmm::UpdateUserSettingAs* tells every observer of its id except the one the
// writer names (the writer already knows).
class IPolicyProvider {
public:
    virtual ~IPolicyProvider() {}
    // Registers `observer` (not owned) for `ids`; registering again adds ids.
    // False for a null observer.
    virtual bool RegisterObserver(IPolicyUpdateObserver* observer, const std::vector<int32_t>& ids) = 0;
    // Forgets the observer; nothing when it is not registered.
    virtual void UnregisterObserver(IPolicyUpdateObserver* observer) = 0;
    // Tells the observers of `ids` (one call each, with the ids they watch)
    // that those values changed; `skip` is not told.
    virtual void NotifyChanged(const std::vector<int32_t>& ids, IPolicyUpdateObserver* skip) = 0;
    virtual bool IsRegistered(IPolicyUpdateObserver* observer) = 0;
};

// The process's provider (never null).
MORAVIK_API IPolicyProvider* GetPolicyProvider();

}  // namespace qpref

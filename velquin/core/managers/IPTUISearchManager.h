#pragma once

#include <vector>

#include "Cmm/CmmString.h"

// The search UI manager held by the UI-manager registry.
class IPTUISearchManager {
public:
    virtual ~IPTUISearchManager() = default;
    // Keeps the ids a directory search found for its text.
    virtual void StoreSearchResult(const Cmm::CStringT<wchar_t>& /*text*/,
                                   const std::vector<Cmm::CStringT<wchar_t>>& /*ids*/) {}
};

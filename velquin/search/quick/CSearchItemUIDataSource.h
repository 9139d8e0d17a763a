#pragma once

#include "Cmm/CmmString.h"

// What the quick-search rows read of the account and of a buddy.
class CSearchItemUIDataSource {
public:
    virtual ~CSearchItemUIDataSource() = default;
    // 1, 2, 3 or 4 by the account's type and option; 0 when unknown.
    virtual int GetAccountKind() = 0;
    // The presence text of the buddy `id`; false when it cannot be told.
    virtual bool GetPresenceText(const Cmm::CStringT<wchar_t>& id, Cmm::CStringT<wchar_t>& text) = 0;
};

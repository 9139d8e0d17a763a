#pragma once

#include <cstdint>

#include "Cmm/CmmString.h"
#include "contacts/invite/BuddyDisplayRecord.h"

// A tile of the invite lists was checked or unchecked (kind 0 contact,
// 1 room).
class IInviteBuddyItemSink {
public:
    virtual ~IInviteBuddyItemSink() {}
    virtual void OnInviteItemChecked(const Cmm::CStringT<wchar_t>& id, bool checked, const BuddyDisplayRecord& display,
                                     int32_t kind) = 0;
};

// The close button of a chosen entry's chip was clicked; an empty id means
// the last chosen entry.
class IInviteBuddyNameItemSink {
public:
    virtual ~IInviteBuddyNameItemSink() {}
    virtual void OnInviteChipRemoved(const Cmm::CStringT<wchar_t>& id, int32_t kind) = 0;
};

#pragma once

#include <cstdint>

#include "Cmm/CmmString.h"

class IHostBuddy;

// The instant-messaging presence manager as the module core reads it. It
// comes with the chat services.
class IPTUIIMPresenceManager {
public:
    virtual ~IPTUIIMPresenceManager() = default;
    // The presence state (0-12) of a contact or device by its presence key.
    virtual int GetPresenceState(const int32_t (&key)[2]) = 0;
    // The text shown for a presence state.
    virtual Cmm::CStringT<wchar_t> GetPresenceText(int state) = 0;
    // The presence state of a buddy; -1 when unknown.
    virtual int GetBuddyPresence(IHostBuddy* /*buddy*/) { return -1; }
};

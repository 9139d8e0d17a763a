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
    // Ends a running do-not-disturb snooze and an automatic state before the
    // user's presence is set by hand; 0 when nothing was done.
    virtual int PrepareManualPresence() { return 0; }
    // Asks the messenger to set the user's presence (1 away, 3 available);
    // the messenger's result. The messenger's setter comes with the chat
    // services' presence share; until then nothing changes.
    virtual int SetMyPresence(int /*state*/) { return 0; }
};

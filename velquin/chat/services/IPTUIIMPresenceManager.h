#pragma once

#include <cstdint>

#include "Cmm/CmmString.h"

class IHostBuddy;

// Presence as the user interface shows it: badges, texts and colours of
// contacts, the user's own presence, do-not-disturb and snooze. Badge
// states (PresenceState): -1 none, 0 offline, 1 away, 2 in a meeting, 3 busy
// for another reason, 4 available, 5 do not disturb, 6 mobile, 8 blocked,
// 9 and 10 the contact's own kinds 1 and 2, 11 on a phone call, 12 the third
// busy detail. Every operation answers its neutral value (0, -1 for
// GetSnoozeHours, an empty text) when a host object it needs is missing.
class IPTUIIMPresenceManager {
public:
    using Text = Cmm::CStringT<wchar_t>;

    virtual ~IPTUIIMPresenceManager() = default;
    // Ends a running snooze and a do-not-disturb period that is active now;
    // the host's answer to ending the period, 0 when none was active.
    virtual int EndDoNotDisturb() = 0;
    // Snoozes notifications from now for `minutes`; the host's answer.
    virtual int Snooze(int minutes) = 0;
    // "hh:mm AM - hh:mm PM" of the do-not-disturb period; empty without one.
    virtual Text GetDndPeriodText() = 0;
    // The time left of the snooze (one minute added); empty when none runs.
    virtual Text GetSnoozeRemainingText() = 0;
    // The running snooze's length in whole hours; -1 when none runs now.
    virtual int GetSnoozeHours() = 0;
    // Sets the user's presence (messenger value: 1 away, 3 available, ...);
    // the messenger's answer, notification 103 posted when non-zero.
    virtual int SetMyPresence(int presence) = 0;
    // The badge state of a contact (the user's own included); 0 for null.
    virtual int GetPresenceState(IHostBuddy* contact) = 0;
    // The badge state of a messenger presence value and its busy detail.
    virtual int MapPresence(int presence, int busyDetail) = 0;
    // The short and the long text of a state into `text` (left as it was
    // for a state without text); whether `text` is not empty.
    virtual bool GetPresenceText(int state, Text& text) = 0;
    virtual bool GetPresenceTextLong(int state, Text& text) = 0;
    // The text colour of a state (0xRRGGBB).
    virtual uint32_t GetPresenceColor(int state) = 0;

    // What the module core asks beyond the operations above.
    // The state of a presence key pair: the messenger value and its busy
    // detail (devices carry their presence so).
    virtual int GetPresenceState(const int32_t (&key)[2]) { return MapPresence(key[0], key[1]); }
    // The short text of a state; empty when it has none.
    virtual Text GetPresenceText(int state) {
        Text text;
        GetPresenceText(state, text);
        return text;
    }
    virtual int GetBuddyPresence(IHostBuddy* buddy) { return GetPresenceState(buddy); }
    // Run before the user's presence is set by hand: ends do-not-disturb
    // and snooze; 0 when nothing was done.
    virtual int PrepareManualPresence() { return EndDoNotDisturb(); }
};

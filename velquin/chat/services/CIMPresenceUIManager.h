#pragma once

#include "chat/services/IPTUIIMPresenceManager.h"

// The presence UI manager. It keeps nothing: every answer is read from the
// host's messenger, the contact and the notification settings on the spot.
// The chat UI manager owns the one instance. UI thread only.
class CIMPresenceUIManager : public IPTUIIMPresenceManager {
public:
    using IPTUIIMPresenceManager::GetPresenceState;
    using IPTUIIMPresenceManager::GetPresenceText;

    int EndDoNotDisturb() override;
    int Snooze(int minutes) override;
    Text GetDndPeriodText() override;
    Text GetSnoozeRemainingText() override;
    int GetSnoozeHours() override;
    int SetMyPresence(int presence) override;
    int GetPresenceState(IHostBuddy* contact) override;
    int MapPresence(int presence, int busyDetail) override;
    bool GetPresenceText(int state, Text& text) override;
    bool GetPresenceTextLong(int state, Text& text) override;
    uint32_t GetPresenceColor(int state) override;
};

#pragma once

// Connects the client with the scheduling add-in of Outlook: a stored
// scheduling request becomes a scheduling action in the host, and the add-in
// gets the signed-in user's scheduling parameters. UI thread only.
class IOutlookPluginUIManager {
public:
    virtual ~IOutlookPluginUIManager() = default;
    // Schedules for the user named in the stored request, or opens the
    // schedule window when there is none.
    virtual void HandleScheduleRequest() = 0;
    // Hands the scheduling parameters to the host's add-in channel (kind 6).
    virtual void SendScheduleParameters() = 0;
    // Applies a scheduling request stored before sign-in, then clears it.
    virtual void ApplyStoredScheduleRequest() = 0;
};

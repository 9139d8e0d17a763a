#pragma once

// The Outlook plug-in UI manager held by the UI-manager registry.
class IOutlookPluginUIManager {
public:
    virtual ~IOutlookPluginUIManager() = default;
    // A scheduling request from the plug-in (comes with the Outlook subsystem).
    virtual void HandleScheduleRequest() {}
    // Hands the scheduling parameters to the plug-in.
    virtual void SendScheduleParameters() {}
    // Applies a scheduling request stored before sign-in, then clears it.
    virtual void ApplyStoredScheduleRequest() {}
};

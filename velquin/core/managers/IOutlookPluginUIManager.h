#pragma once

// The Outlook plug-in UI manager held by the UI-manager registry.
class IOutlookPluginUIManager {
public:
    virtual ~IOutlookPluginUIManager() = default;
};

#pragma once

// The direct-share manager as the dialog commands call it. Direct sharing
// comes with the meetings subsystem; until then these do nothing.
class IDirectShareUIManager {
public:
    virtual ~IDirectShareUIManager() = default;
    virtual void StopDirectShare() {}
    // Starts (1) or stops (0) sharing directly.
    virtual void ToggleDirectShare(int /*start*/) {}
};

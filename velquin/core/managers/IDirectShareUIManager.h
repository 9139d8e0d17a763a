#pragma once

// The direct-share manager as the dialog commands call it. Direct sharing
// comes with the meetings subsystem; until then these do nothing.
class IDirectShareUIManager {
public:
    virtual ~IDirectShareUIManager() = default;
    virtual void StopDirectShare() {}
    // Starts (1) or stops (0) sharing directly.
    virtual void ToggleDirectShare(int /*start*/) {}
    // Non-zero when direct sharing is restricted for the user.
    virtual int IsDirectShareAllowed() { return 0; }
    // Whether the direct-share toolbar stays shown (never hides itself).
    virtual int IsAlwaysShowToolbar() { return 0; }
};

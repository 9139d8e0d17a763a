#pragma once

// The direct-share manager: sharing the screen to a room system from the
// main window. Every operation answers 0 and does nothing when the host API
// or another object it needs is missing. UI thread only.
class IDirectShareUIManager {
public:
    // Unsubscribes the manager from the notification centre.
    virtual ~IDirectShareUIManager() = default;
    // Starts sharing when none is available or running, else stops it
    // (`flag` set: the request comes from a start action, which asks first
    // during a SIP call). 0 when something needed is missing.
    virtual int ToggleDirectShare(int flag) = 0;
    virtual void SetSharingFlag(int value) = 0;
    virtual int GetSharingFlag() = 0;
    // Passes "always show" to a visible direct-share toolbar; 0 when it is
    // not visible.
    virtual int UpdateToolbarAutoHide() = 0;
    // 1 when the toolbar is always shown, by the profile's option and the
    // common library's rule.
    virtual int IsAlwaysShowToolbar() = 0;
    // Stops a running share (host status neither 0 nor 50).
    virtual int StopDirectShare() = 0;
    // Non-zero means the direct share is restricted: the host's permission
    // when it is non-zero, else policy 42; 0 without host API.
    virtual int IsDirectShareAllowed() = 0;
    // Which input the user shared with from the direct-share window: 5 a
    // sharing key, 6 a meeting number (0 before either).
    virtual void SetMode(int mode) = 0;
    virtual int GetMode() = 0;
};

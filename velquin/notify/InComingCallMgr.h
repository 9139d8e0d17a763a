#pragma once

// The incoming-call manager (a module-wide singleton). No call host yet.
class InComingCallMgr {
public:
    // Creates the call-host object; false when it could not start.
    bool CreateCallHost() { return false; }
    // Releases the call-host object.
    void ReleaseCallHost() {}
    // Whether any call is being shown.
    bool HasCalls() const { return false; }
    // Whether the call window exists (comes with the call subsystem).
    bool HasCallWindow() const { return false; }
    // Hands the meeting process's default audio device to the call window.
    void SetDefaultAudioDevice(const wchar_t* /*device*/) {}
    // Lets the call window apply its echo-cancellation option again.
    void ReapplyEchoCancellation() {}
    // The meeting process's call-device values for the call window: a value
    // passed on (device event 3), the value the window keeps (event 10) and
    // the window's show step (its shown operation once created, else create
    // and then shown). They come with the call window.
    void PassToCallWindow(int /*value*/) {}
    void SetCallWindowValue(int /*value*/) {}
    void RunCallWindowShowStep() {}
    // The meeting process's device events (three values each); they come
    // with the call window.
    void OnDeviceEvent(int /*a*/, int /*b*/, int /*c*/) {}
    void OnDeviceEventSecond(int /*a*/, int /*b*/, int /*c*/) {}
};

// The manager, created on first use.
InComingCallMgr* GetInComingCallMgr();
// Deletes the manager and clears the singleton.
void DeleteInComingCallMgr();

#pragma once

class CSorvatForCallMgr;

// The incoming-call manager (a module-wide singleton). No call host yet.
class InComingCallMgr {
public:
    // Creates the device host; false when its library could not be bound.
    bool CreateDeviceHost() { return false; }
    // Releases the device host and its library.
    void DestroyDeviceHost() {}
    // Whether any call is being shown.
    bool HasCalls() const { return false; }
    // Whether the device host (headset library) was loaded.
    bool HasDeviceHost() const { return false; }
    // The device host (headset buttons and call state), or null.
    CSorvatForCallMgr* GetDeviceHost() const { return nullptr; }
    // Reads the selected audio devices and hands the device host's
    // recommended echo-cancellation option to the host.
    void SyncAudioDevices() {}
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

#pragma once

#include <windows.h>

#include <cstdint>

#include "Cmm/CmmString.h"

// A device record the meeting process hands over by value.
struct DeviceTextRecord {
    Cmm::CStringT<wchar_t> text;
};

// The meeting-process manager's device callbacks (registered with
// ICmmConfMgrAPI::SetDeviceSink). The bodies here do nothing; the main UI
// object overrides the two device events.
class ICmmDeviceUIAPI {
public:
    virtual int OnDeviceEvent(int32_t /*a*/, int32_t /*b*/, int32_t /*c*/) { return 1; }
    virtual int OnDeviceEventSecond(int32_t /*a*/, int32_t /*b*/, int32_t /*c*/) { return 1; }
    virtual int DeviceOperation3(INT_PTR /*p1*/, INT_PTR /*p2*/) { return 1; }
    // The copy is discarded.
    virtual void DeviceOperation4(DeviceTextRecord /*record*/) {}
    virtual void DeviceOperation5(INT_PTR /*p1*/, INT_PTR /*p2*/) {}
    // A sound's state changed (`flag` 0 and `state` 1: sound `soundId`
    // finished playing).
    virtual void OnSoundState(int32_t /*flag*/, int32_t /*state*/, int32_t /*soundId*/) {}
    virtual ~ICmmDeviceUIAPI() = default;
};

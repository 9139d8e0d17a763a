#pragma once

#include <windows.h>

#include <cstdint>

// The meeting-process manager's device callbacks (registered with
// ICmmConfMgrAPI::SetDeviceSink). Every body is empty here.
class ICmmDeviceUIAPI {
public:
    virtual int OnDeviceEvent(int32_t /*a*/, int32_t /*b*/, int32_t /*c*/) { return 1; }
    virtual int OnDeviceEventSecond(int32_t /*a*/, int32_t /*b*/, int32_t /*c*/) { return 1; }
    virtual int DeviceOperation3(INT_PTR /*p1*/, INT_PTR /*p2*/) { return 1; }
    virtual void DeviceOperation4(const void* /*recordWithText*/) {}
    virtual void DeviceOperation5(INT_PTR /*p1*/, INT_PTR /*p2*/) {}
    virtual ~ICmmDeviceUIAPI() = default;
};

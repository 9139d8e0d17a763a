#pragma once
#include <windows.h>

#include "Cmm/CmmMessageQueue.h"
#include "Cmm/CmmString.h"
#include "host/HostClientNames.h"
#include "host/HostSinks.h"

// The meeting process's handler of incoming calls.
class IHVIncomingCallHandler {
public:
    virtual ~IHVIncomingCallHandler() {}
    // A call-device value of the host (device event 10).
    virtual void OnCallDeviceValue(int value) = 0;
    // Its audio player (voice messages): plays a file (`playId` receives
    // the play's id; 0 when started), stops one play (non-zero when
    // stopped) and ends playing.
    virtual int PlayFile(const Cmm::CStringT<wchar_t>& path, int& playId) = 0;
    virtual int StopPlayback(int playId) = 0;
    virtual void EndPlayback() = 0;
    // Whether call-control devices are driven through the device host.
    virtual int IsDeviceHostEnabled() = 0;
};

// The meeting process's recording object.
class IHVConfRecording {
public:
    virtual ~IHVConfRecording() {}
    // Checks a local recording path; `out` receives the process's value.
    virtual int CheckRecordingPath(const Cmm::CStringT<wchar_t>& path, int& out) = 0;
};

// The host's meeting-process manager, registered with the message-queue
// service under HV_CLIENT_CONFAPP. UI thread only.
class ICmmConfMgrAPI : public Cmm::ICmmMessageQueueClient {
public:
    // Registers the UI module's device sink (not owned; null clears it).
    virtual void SetDeviceSink(ICmmDeviceUIAPI* sink) = 0;
    // Whether a meeting process is running.
    virtual int IsConfProcessRunning() = 0;
    // Sends a named message with a text payload to the meeting process.
    virtual int SendToConfProcess(const Cmm::CStringT<char>& name, const Cmm::CStringT<wchar_t>& payload) = 0;
    // The incoming-call handler, or null.
    virtual IHVIncomingCallHandler* GetIncomingCallHandler() = 0;
    // The recording object, or null.
    virtual IHVConfRecording* GetRecordingObject() = 0;
};

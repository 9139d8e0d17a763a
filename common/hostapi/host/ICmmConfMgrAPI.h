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

    // Ring sounds of incoming calls: plays `file` (empty: the ring) and
    // answers the sound's id (-1 when none plays); stops one sound. When a
    // sound ends the host calls the sound sink's OnSoundState (0, 1, id).
    virtual int PlayRingSound(const Cmm::CStringT<wchar_t>& file, int loop) = 0;
    virtual int StopSound(int soundId) = 0;
    virtual void SetSoundSink(ICmmDeviceUIAPI* sink) = 0;
    // The selected speaker and microphone (index and name); false when
    // none is selected.
    virtual bool GetSelectedSpeaker(int& index, Cmm::CStringT<wchar_t>& name) = 0;
    virtual bool GetSelectedMicrophone(int& index, Cmm::CStringT<wchar_t>& name) = 0;
    // The echo-cancellation option the device host recommends.
    virtual void SetRecommendedAecOption(int option) = 0;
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

#pragma once
#include <functional>
#include <string>
#include <vector>

#include "host/HostCallLog.h"
#include "host/ICmmConfMgrAPI.h"

// The host's meeting-process manager: there is no meeting process here, so
// it records what the module asks and keeps the device sink.
class HostConfMgr : public ICmmConfMgrAPI, public IHVIncomingCallHandler, public IHVConfRecording {
public:
    explicit HostConfMgr(HostCallLog* log) : m_log(log) {}

    int OnMessage(const char* name, UINT_PTR reserved1, const char* message, UINT_PTR reserved2) override;
    const char* GetName() override { return HV_CLIENT_CONFAPP; }

    void SetDeviceSink(ICmmDeviceUIAPI* sink) override;
    int IsConfProcessRunning() override { return m_running; }
    int SendToConfProcess(const Cmm::CStringT<char>& name, const Cmm::CStringT<wchar_t>& payload) override;
    IHVIncomingCallHandler* GetIncomingCallHandler() override { return m_hasCallHandler ? this : nullptr; }
    void OnCallDeviceValue(int value) override;
    int IsDeviceHostEnabled() override;
    int deviceHostEnabled = 1;
    // The audio player: plays get ids 1, 2, ...; `playAnswer` 0 starts them.
    int PlayFile(const Cmm::CStringT<wchar_t>& path, int& playId) override;
    int StopPlayback(int playId) override;
    void EndPlayback() override;
    int playAnswer = 0;
    int Playing() const { return m_playing; }
    void SetIncomingCallHandlerAvailable(bool available) { m_hasCallHandler = available; }
    IHVConfRecording* GetRecordingObject() override { return m_hasRecording ? this : nullptr; }
    int CheckRecordingPath(const Cmm::CStringT<wchar_t>& path, int& out) override;
    void SetRecordingObjectAvailable(bool available) { m_hasRecording = available; }
    // What CheckRecordingPath answers and writes back.
    int recordingAnswer = 1;
    int recordingValue = 7;

    ICmmDeviceUIAPI* DeviceSink() const { return m_sink; }
    void SetConfProcessRunning(bool running) { m_running = running ? 1 : 0; }
    // Calls into the module's device sink now, recording "Event.<name>";
    // false when none is registered.
    bool RaiseDeviceEvent(const char* name, const std::function<void(ICmmDeviceUIAPI&)>& fn);

private:
    HostCallLog* m_log;
    ICmmDeviceUIAPI* m_sink = nullptr;
    int m_running = 0;
    bool m_hasCallHandler = true;
    bool m_hasRecording = true;
    int m_nextPlay = 1;
    int m_playing = 0;  // the id of the play running, 0 when none
};

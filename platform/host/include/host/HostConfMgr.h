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
    // Ring sounds: ids 100, 101, ...; `ringAnswer` 0 refuses (-1).
    int PlayRingSound(const Cmm::CStringT<wchar_t>& file, int loop) override;
    int StopSound(int soundId) override;
    void SetSoundSink(ICmmDeviceUIAPI* sink) override;
    bool GetSelectedSpeaker(int& index, Cmm::CStringT<wchar_t>& name) override;
    bool GetSelectedMicrophone(int& index, Cmm::CStringT<wchar_t>& name) override;
    void SetRecommendedAecOption(int option) override;
    int ringAnswer = 1;
    Cmm::CStringT<wchar_t> speaker = L"Speakers (Wine)";
    Cmm::CStringT<wchar_t> microphone = L"Microphone (Wine)";
    int RingingSound() const { return m_ringing; }
    // The ring sound finished: tells the sound sink; false without one.
    bool FinishRingSound();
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
    ICmmDeviceUIAPI* m_soundSink = nullptr;
    int m_nextRing = 100;
    int m_ringing = -1;  // the ring sound playing, -1 when none
};

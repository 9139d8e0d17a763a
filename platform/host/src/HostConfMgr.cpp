#include "host/HostConfMgr.h"

#include "Cmm/CmmConvert.h"
#include "sinks/ICmmDeviceUIAPI.h"

int HostConfMgr::OnMessage(const char*, UINT_PTR, const char*, UINT_PTR) { return 0; }

void HostConfMgr::SetDeviceSink(ICmmDeviceUIAPI* sink) {
    m_log->Record("ConfMgr.SetDeviceSink", HostCallLog::PointerText(sink));
    m_sink = sink;
}

int HostConfMgr::SendToConfProcess(const Cmm::CStringT<char>& name, const Cmm::CStringT<wchar_t>& payload) {
    m_log->Record("ConfMgr.SendToConfProcess", (Cmm::UTF82W(name) + L"," + payload).c_str());
    return m_running;
}

bool HostConfMgr::RaiseDeviceEvent(const char* name, const std::function<void(ICmmDeviceUIAPI&)>& fn) {
    if (!m_sink || !fn) return false;
    m_log->Record((std::string("Event.") + name).c_str());
    fn(*m_sink);
    return true;
}

void HostConfMgr::OnCallDeviceValue(int value) {
    m_log->Record("ConfMgr.IncomingCall.OnCallDeviceValue", std::to_wstring(value));
}

int HostConfMgr::IsDeviceHostEnabled() {
    m_log->Record("ConfMgr.IncomingCall.IsDeviceHostEnabled");
    return deviceHostEnabled;
}

int HostConfMgr::CheckRecordingPath(const Cmm::CStringT<wchar_t>& path, int& out) {
    m_log->Record("ConfMgr.Recording.CheckRecordingPath", path.c_str());
    out = recordingValue;
    return recordingAnswer;
}

int HostConfMgr::PlayFile(const Cmm::CStringT<wchar_t>& path, int& playId) {
    m_log->Record("ConfMgr.AudioPlayer.PlayFile", path.c_str());
    if (playAnswer != 0) return playAnswer;
    playId = m_nextPlay++;
    m_playing = playId;
    return 0;
}

int HostConfMgr::StopPlayback(int playId) {
    m_log->Record("ConfMgr.AudioPlayer.StopPlayback", std::to_wstring(playId));
    if (playId <= 0 || playId != m_playing) return 0;
    m_playing = 0;
    return 1;
}

void HostConfMgr::EndPlayback() {
    m_log->Record("ConfMgr.AudioPlayer.EndPlayback");
    m_playing = 0;
}

int HostConfMgr::PlayRingSound(const Cmm::CStringT<wchar_t>& file, int loop) {
    m_log->Record("ConfMgr.IncomingCall.PlayRingSound", (std::wstring(file.c_str()) + L"," + std::to_wstring(loop)));
    if (!ringAnswer) return -1;
    m_ringing = m_nextRing++;
    return m_ringing;
}

int HostConfMgr::StopSound(int soundId) {
    m_log->Record("ConfMgr.IncomingCall.StopSound", std::to_wstring(soundId));
    if (soundId != m_ringing) return 0;
    m_ringing = -1;
    return 1;
}

void HostConfMgr::SetSoundSink(ICmmDeviceUIAPI* sink) {
    m_log->Record("ConfMgr.IncomingCall.SetSoundSink", HostCallLog::PointerText(sink));
    m_soundSink = sink;
}

bool HostConfMgr::GetSelectedSpeaker(int& index, Cmm::CStringT<wchar_t>& name) {
    m_log->Record("ConfMgr.IncomingCall.GetSelectedSpeaker");
    index = 0;
    name = speaker;
    return !speaker.IsEmpty();
}

bool HostConfMgr::GetSelectedMicrophone(int& index, Cmm::CStringT<wchar_t>& name) {
    m_log->Record("ConfMgr.IncomingCall.GetSelectedMicrophone");
    index = 0;
    name = microphone;
    return !microphone.IsEmpty();
}

void HostConfMgr::SetRecommendedAecOption(int option) {
    m_log->Record("ConfMgr.IncomingCall.SetRecommendedAecOption", std::to_wstring(option));
}

bool HostConfMgr::FinishRingSound() {
    if (!m_soundSink || m_ringing < 0) return false;
    const int id = m_ringing;
    m_ringing = -1;
    m_log->Record("Event.SoundFinished", std::to_wstring(id));
    m_soundSink->OnSoundState(0, 1, id);
    return true;
}

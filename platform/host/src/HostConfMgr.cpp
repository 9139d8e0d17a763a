#include "host/HostConfMgr.h"

#include "Cmm/CmmConvert.h"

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

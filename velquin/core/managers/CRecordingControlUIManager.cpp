#include "managers/CRecordingControlUIManager.h"

using WideText = Cmm::CStringT<wchar_t>;

bool CRecordingControlUIManager::LaunchTranscoder(int64_t, int) { return false; }
bool CRecordingControlUIManager::OpenRecordingAudio(int64_t) { return false; }
bool CRecordingControlUIManager::OpenPath(const WideText&) { return false; }
int CRecordingControlUIManager::OpenRecordingFolder(const WideText&) { return 0; }
int CRecordingControlUIManager::QueryRecording(int32_t, int32_t) { return 0; }
int CRecordingControlUIManager::CheckRecordingPathWithMeetingProcess(const WideText&) { return 0; }
int CRecordingControlUIManager::QueryRecordingPathWithMeetingProcess(const WideText&) { return 0; }
bool CRecordingControlUIManager::GetLastRecordItemId(WideText&) { return false; }
int CRecordingControlUIManager::SetLastRecordItemId(const WideText&) { return 0; }
bool CRecordingControlUIManager::IsUnconvertedRecording(int64_t) { return false; }
void CRecordingControlUIManager::GetRecordingPath(WideText& text, int64_t) { text = WideText(); }
WideText CRecordingControlUIManager::GetTranscodingIniPath() { return WideText(); }

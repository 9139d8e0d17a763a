#pragma once

#include "managers/IRecordControlUIManager.h"

// Local recordings: opening, playing, converting and the last recording
// item per user. Stateless.
class CRecordingControlUIManager : public IRecordControlUIManager {
public:
    using WideText = Cmm::CStringT<wchar_t>;

    bool LaunchTranscoder(int64_t id, int play) override;
    bool OpenRecordingAudio(int64_t id) override;
    bool OpenPath(const WideText& path) override;
    int OpenRecordingFolder(const WideText& text) override;
    int QueryRecording(int32_t a, int32_t b) override;
    int CheckRecordingPathWithMeetingProcess(const WideText& path) override;
    int QueryRecordingPathWithMeetingProcess(const WideText& path) override;
    bool GetLastRecordItemId(WideText& text) override;
    int SetLastRecordItemId(const WideText& text) override;
    bool IsUnconvertedRecording(int64_t id) override;
    void GetRecordingPath(WideText& text, int64_t id) override;
    bool HasPlayableFile(const WideText& location) override;
    bool HasAudioFile(const WideText& location) override;
    bool OpenCloudRecording(const WideText& link) override;
    int DeleteRecording(int64_t id) override;

    // The per-user settings file "transcoding.ini".
    static WideText GetTranscodingIniPath();
};

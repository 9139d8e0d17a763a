#pragma once

#include <windows.h>

#include <cstdint>

#include "Cmm/CmmString.h"

// Local meeting recordings: opening and playing them, the transcoder, and
// the last recording item per user (in "transcoding.ini"). Recordings are
// identified by 64-bit ids that the host's meeting service resolves. UI
// thread only.
class IRecordControlUIManager {
public:
    virtual ~IRecordControlUIManager() = default;
    // Starts the transcoder for recording `id` (`play`: " --play"); whether
    // it was started.
    virtual bool LaunchTranscoder(int64_t id, int play) = 0;
    // Opens the recording's first ".m4a" file; whether the shell did.
    virtual bool OpenRecordingAudio(int64_t id) = 0;
    // Opens an existing folder, or a file of a type that is safe to open.
    virtual bool OpenPath(const Cmm::CStringT<wchar_t>& path) = 0;
    // Opens the folder the meeting service makes of `text`; 0 without it.
    virtual int OpenRecordingFolder(const Cmm::CStringT<wchar_t>& text) = 0;
    virtual int QueryRecording(int32_t a, int32_t b) = 0;
    // Hands the decoded path to the meeting process's recording object;
    // its answer, or the value it writes back.
    virtual int CheckRecordingPathWithMeetingProcess(const Cmm::CStringT<wchar_t>& path) = 0;
    virtual int QueryRecordingPathWithMeetingProcess(const Cmm::CStringT<wchar_t>& path) = 0;
    // "RecordItemID" of the signed-in user; false without user id.
    virtual bool GetLastRecordItemId(Cmm::CStringT<wchar_t>& text) = 0;
    // Writes "RecordItemID"; the Windows result, 0 without user id.
    virtual int SetLastRecordItemId(const Cmm::CStringT<wchar_t>& text) = 0;
    // Whether every folder of the recording still holds both convert marks.
    virtual bool IsUnconvertedRecording(int64_t id) = 0;
    // The recording's decoded path; empty when the service does not know it.
    virtual void GetRecordingPath(Cmm::CStringT<wchar_t>& text, int64_t id) = 0;

    // The meetings page's recording rows. `location` is a decoded path text
    // (folders separated by ";"). Whether a folder holds a recording that
    // plays as it is (".mp4"), and whether one holds its audio (".m4a");
    // false for folders that do not exist.
    virtual bool HasPlayableFile(const Cmm::CStringT<wchar_t>& location) = 0;
    virtual bool HasAudioFile(const Cmm::CStringT<wchar_t>& location) = 0;
    // Opens a cloud recording's link (http or https only); whether it did.
    virtual bool OpenCloudRecording(const Cmm::CStringT<wchar_t>& link) = 0;
    // Asks the meeting service to delete local recording `id`; 0 when not.
    virtual int DeleteRecording(int64_t id) = 0;
};

// A recording path as the host keeps it carries %XX escapes of UTF-8 bytes;
// this is the text decoded as UTF-8 throughout (an escape that is not two
// hex digits stays as it is).
Cmm::CStringT<wchar_t> DecodeRecordingLocation(const Cmm::CStringT<wchar_t>& path);

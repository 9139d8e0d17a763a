#pragma once

// The recording-list manager: a placeholder held by the meeting UI manager.
class IRecordingListUIManager {
public:
    virtual ~IRecordingListUIManager() = default;
};

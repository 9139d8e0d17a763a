#pragma once

#include "managers/IPTUIMeetingManager.h"

// Meeting UI manager: owns the six meeting-side managers, created in the
// order direct share, meeting control, meeting list, recording list,
// meeting schedule, recording control and deleted in the same order.
class CMeetingUIManager : public IPTUIMeetingManager {
public:
    CMeetingUIManager();
    ~CMeetingUIManager() override;
    CMeetingUIManager(const CMeetingUIManager&) = delete;
    CMeetingUIManager& operator=(const CMeetingUIManager&) = delete;

    IDirectShareUIManager* GetDirectShareUIManager() override { return directShare_; }
    IMeetingControlUIManager* GetMeetingControlUIManager() override { return meetingControl_; }
    IMeetingListUIManager* GetMeetingListUIManager() override { return meetingList_; }
    IRecordingListUIManager* GetRecordingListUIManager() override { return recordingList_; }
    IMeetingScheduleUIManager* GetMeetingScheduleUIManager() override { return schedule_; }
    IRecordControlUIManager* GetRecordingControlUIManager() override { return recordingControl_; }

private:
    IDirectShareUIManager* directShare_ = nullptr;
    IMeetingControlUIManager* meetingControl_ = nullptr;
    IMeetingListUIManager* meetingList_ = nullptr;
    IRecordingListUIManager* recordingList_ = nullptr;
    IMeetingScheduleUIManager* schedule_ = nullptr;
    IRecordControlUIManager* recordingControl_ = nullptr;
};

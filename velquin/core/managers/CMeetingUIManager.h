#pragma once

#include "managers/IPTUIMeetingManager.h"

// Meeting UI manager. For now it owns no sub-managers: every getter returns
// null, so the accessors that walk through it end their walk here.
class CMeetingUIManager : public IPTUIMeetingManager {
public:
    IDirectShareUIManager* GetDirectShareUIManager() override { return nullptr; }
    IMeetingControlUIManager* GetMeetingControlUIManager() override { return nullptr; }
    IMeetingListUIManager* GetMeetingListUIManager() override { return nullptr; }
    IRecordingListUIManager* GetRecordingListUIManager() override { return nullptr; }
    IMeetingScheduleUIManager* GetMeetingScheduleUIManager() override { return nullptr; }
    IRecordControlUIManager* GetRecordingControlUIManager() override { return nullptr; }
};

#pragma once

class IDirectShareUIManager;
class IMeetingControlUIManager;
class IMeetingListUIManager;
class IRecordingListUIManager;
class IMeetingScheduleUIManager;
class IRecordControlUIManager;

// The meeting UI manager: hands out the six meeting-side managers it owns.
// Every getter may return null.
class IPTUIMeetingManager {
public:
    virtual ~IPTUIMeetingManager() = default;
    virtual IDirectShareUIManager* GetDirectShareUIManager() = 0;
    virtual IMeetingControlUIManager* GetMeetingControlUIManager() = 0;
    virtual IMeetingListUIManager* GetMeetingListUIManager() = 0;
    virtual IRecordingListUIManager* GetRecordingListUIManager() = 0;
    virtual IMeetingScheduleUIManager* GetMeetingScheduleUIManager() = 0;
    virtual IRecordControlUIManager* GetRecordingControlUIManager() = 0;
};
